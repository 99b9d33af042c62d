/*
 * Provides demo installations for tests without paying for a full install each time. One template
 * is found or written per process, and each DemoCopy duplicates it into its own temporary folder,
 * so a test can change its copy freely. The remaining methods look into a copy's company database
 * and logs, or change its setup.
 */
#include "testsupport/DemoTemplate.h"

#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/os/FileSystem.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Uses the library's lowest cost settings, which keeps sign-on quick in tests. The hash text
// carries its own salt and settings, so verifying needs nothing else. sodium_init gives 1 when it
// has already run, hence only a negative result counts as failure.
std::string CheapHash(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 ||
        crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw std::runtime_error("a password could not be hashed");
    return hash;
}

// Every demo user holds the demo password.
void StoreCheapHashes(const std::string& root) {
    auto db = platform::erp::OpenSystemDatabase(platform::erp::Installation(root));
    // No WHERE clause: the hash is computed once and written to every user's row.
    auto update = db.Prepare("UPDATE SYUSER SET PWHASH = ?1");
    update.BindAll({CheapHash(demo::DemoPassword())});
    update.Run();
}

std::string NewTempFolder(const std::string& prefix) {
    const auto made = platform::os::CreateTempFolder(platform::os::TempFolder(), prefix);
    if (!made) throw std::runtime_error("no temporary folder could be made");
    return made->string();
}

// The template this process writes when the fixture's is not there.
class OwnTemplate {
  public:
    OwnTemplate() : folder_(NewTempFolder("qzdemo-template-")), root_(folder_ + "/demo") {
        WriteDemoTemplate(root_);
    }
    ~OwnTemplate() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    OwnTemplate(const OwnTemplate&) = delete;
    OwnTemplate& operator=(const OwnTemplate&) = delete;
    const std::string& Root() const { return root_; }

  private:
    // Must stay ahead of root_, which is built from it.
    std::string folder_;
    std::string root_;
};

}  // namespace

void WriteDemoTemplate(const std::string& root) {
    demo::DemoInstaller({root, kDemoTemplateOrders}).Install();
    // Has to follow the install, which creates the user rows this updates.
    StoreCheapHashes(root);
}

const std::string& DemoTemplateRoot() {
    // Worked out once per process. The marker file is required as well as the variable, so a
    // folder that holds no installation is not taken for a template.
    static const std::string fixture = [] {
        const char* root = std::getenv("QZ_DEMO_TEMPLATE");
        if (root == nullptr || !fs::exists(fs::path(root) / demo::DemoInstaller::kMarkerFile))
            return std::string();
        return std::string(root);
    }();
    if (!fixture.empty()) return fixture;
    // Constructed only when this line is first reached, so a process with a ready template never
    // installs one. It is removed when the process ends, and the returned reference is valid until
    // then.
    static const OwnTemplate own;
    return own.Root();
}

DemoCopy::DemoCopy() : folder_(NewTempFolder("qzdemo-copy-")), root_(folder_ + "/demo") {
    fs::copy(DemoTemplateRoot(), root_, fs::copy_options::recursive);
}

DemoCopy::~DemoCopy() {
    // The overload with an error code does not throw on a failed removal, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// Returns the first column of each row as text; further columns are ignored. The database is
// opened read-only, so a query cannot alter the copy.
std::vector<std::string> DemoCopy::Query(const std::string& sql) const {
    platform::store::Database db(
        platform::erp::Installation(root_).CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
        platform::store::OpenMode::ReadOnly);
    auto statement = db.Prepare(sql);
    std::vector<std::string> values;
    while (statement.Step()) values.push_back(statement.Column(0).ToText());
    return values;
}

// The table name goes straight into the SQL, so it must be a valid name as written.
int DemoCopy::Count(const std::string& table) const {
    return std::stoi(Query("SELECT COUNT(*) FROM " + table).at(0));
}

void DemoCopy::RunNotesApplication() const {
    auto db = platform::erp::OpenSystemDatabase(platform::erp::Installation(root_));
    // The active applications are read first and written back with the new one added, so those
    // already there stay active.
    auto applications = platform::erp::ReadActiveApplications(db, demo::DemoInstaller::kCompanyId);
    applications.push_back({"QN", "64A", "QN", true});
    platform::erp::SetActiveApplications(db, demo::DemoInstaller::kCompanyId, applications);
}

std::vector<std::string> DemoCopy::LogLines() const {
    std::vector<std::string> lines;
    const fs::path folder =
        platform::erp::Installation(root_).CompanyFolder(demo::DemoInstaller::kCompanyId);
    if (!fs::exists(folder)) return lines;
    // Lines keep their order within a file, but the order in which the files are visited is
    // unspecified.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".log") continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) lines.push_back(line);
    }
    return lines;
}

std::string DemoCopy::LogText() const {
    std::string text;
    for (const std::string& line : LogLines()) text += line + "\n";
    return text;
}

}  // namespace testsupport
