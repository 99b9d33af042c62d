/*
 * Builds a whole demo installation in a temporary folder next to the requested one and renames it
 * into place once it is complete. Install drives the steps: check the target, make the staging
 * folder, write folders, settings, resources and the two databases into it, then swap it in. The
 * company database is filled by a chain of writers that share one table object, and the first of
 * them also share one random generator, so their order decides the data. Errors found by the
 * checks here go through Fail; exceptions from the library calls pass on unchanged after the
 * staging folder is removed.
 */
#include "demo/DemoInstaller.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "demo/DemoContacts.h"
#include "demo/DemoCreditNotes.h"
#include "demo/DemoDeleteItems.h"
#include "demo/DemoDeleteOrders.h"
#include "demo/DemoMasterData.h"
#include "demo/DemoOrders.h"
#include "demo/DemoPricing.h"
#include "demo/DemoReceivables.h"
#include "demo/DemoSettings.h"
#include "demo/DemoStocking.h"
#include "demo/DemoTables.h"
#include "demo/SplitMix64.h"
#include "demo/SystemSeed.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Schema.h"
#include "platform/store/Transaction.h"

namespace demo {

namespace fs = std::filesystem;
using platform::PlatformError;
using platform::store::Catalogue;
using platform::store::Database;
using platform::store::OpenMode;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw PlatformError(platform::errors::kInvalidCall, "qzdemo", message);
}

// Works on the text of the path alone, so it can be used in messages about folders that do not
// exist.
std::string FolderPath(const fs::path& path) { return path.lexically_normal().string(); }

}  // namespace

// Reports nothing itself: an unusable root or scale is kept as it is, and CheckTarget rejects it
// when Install runs. A scale of 0 is replaced here and so passes that check, while a negative one
// does not.
DemoInstaller::DemoInstaller(DemoOptions options) : options_(std::move(options)) {
    if (options_.scale == 0) options_.scale = kDefaultOrders;
    std::error_code error;
    if (!options_.root.empty())
        root_ = fs::absolute(fs::path(options_.root), error).lexically_normal();
    // "DIR/" names DIR.
    if (!root_.empty() && !root_.has_filename()) root_ = root_.parent_path();
}

// The target is checked before the staging folder is created, so a refused root leaves the disk
// untouched.
DemoSummary DemoInstaller::Install() {
    CheckTarget();
    const std::string staging = MakeStagingFolder();
    try {
        DemoSummary summary = WriteInto(staging);
        MoveIntoPlace(staging);
        return summary;
    } catch (...) {
        // The error code overload keeps a failed clean-up from throwing, which would hide the
        // exception that is being passed on.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
}

// The tests build on each other: the root must have a name before its parent is examined, and must
// exist before its contents are.
void DemoInstaller::CheckTarget() const {
    if (options_.root.empty()) Fail("No installation folder was given.");
    if (options_.scale < 1 || options_.scale > kMaxOrders) {
        Fail("The scale must be a number of orders from 1 to " + std::to_string(kMaxOrders) + ".");
    }
    // The constructor strips a trailing separator, so what still has no name here is a path such
    // as the file system's root, which has no folder beside it to build in.
    if (!root_.has_filename()) Fail("No installation can be written to " + options_.root + ".");
    if (!fs::is_directory(root_.parent_path())) {
        Fail("The folder " + FolderPath(root_.parent_path()) + " does not exist.");
    }
    // A root that does not exist yet is fine, because the final rename creates it. The parent must
    // exist already, since the staging folder is made there.
    if (!fs::exists(root_)) return;
    if (!fs::is_directory(root_)) Fail(FolderPath(root_) + " exists and is not a folder.");
    // The marker file is what allows a folder with contents to be replaced; without it the user's
    // own files could be deleted.
    if (fs::is_empty(root_) || fs::is_regular_file(root_ / kMarkerFile)) return;
    Fail("The folder " + FolderPath(root_) +
         " is not empty and holds no demo installation; nothing was written.");
}

// The staging folder has to share the root's parent, because a rename does not work across file
// systems. For a root named demo the pattern is .demo.qzdemo-XXXXXX, and the leading dot keeps it
// out of ordinary listings.
std::string DemoInstaller::MakeStagingFolder() const {
    const fs::path& root = root_;
    std::string pattern =
        (root.parent_path() / ("." + root.filename().string() + ".qzdemo-XXXXXX")).string();
    // mkdtemp replaces the X characters inside the string's own buffer, so afterwards pattern
    // holds the real folder name. That is why it is not const and can be returned below.
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("Could not create a working folder beside " + FolderPath(root) + ".");
    // mkdtemp makes the folder private; the installation is an ordinary folder.
    std::error_code ignored;
    fs::permissions(pattern,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ignored);
    return pattern;
}

// Two Installation objects are used: staged gives the paths to write to now, and installed,
// further down, the paths that will be valid after the move.
DemoSummary DemoInstaller::WriteInto(const std::string& folder) {
    const platform::erp::Installation staged(folder);
    // These folders must exist before the database files are created in them.
    for (const std::string& sub :
         {staged.ProgramsFolder() + "/Runtime", staged.ProgramsFolder() + "/QZ61A",
          staged.SharedDataFolder() + "/COMPANY", staged.CompanyFolder(kCompanyId)}) {
        fs::create_directories(sub);
    }
    CreateDemoSettingsFiles(folder);
    CopyResources(staged.ResourcesFolder());
    CopyDeleteItemsRules(staged.ProgramsFolder() + "/QZ61A/DeleteItemsXML");
    DemoSummary summary;
    summary.orders = options_.scale;
    summary.companyRows = WriteCompany(staged.CompanyDatabasePath(kCompanyId));
    summary.systemRows = WriteSystem(staged.SystemDatabasePath());
    // Written after everything else, so a folder that has the marker also had its databases
    // filled.
    std::ofstream marker(fs::path(folder) / kMarkerFile);
    marker << "Demo installation written by qzdemo: company " << kCompanyId << ", "
           << summary.orders << " orders.\n";
    if (!marker) Fail("Could not write " + std::string(kMarkerFile) + ".");

    // The summary must not mention the staging folder, whose name is gone once Install has moved
    // it.
    const platform::erp::Installation installed(root_.string());
    summary.root = installed.Root();
    summary.systemDatabase = installed.SystemDatabasePath();
    summary.companyDatabase = installed.CompanyDatabasePath(kCompanyId);
    return summary;
}

// Later writers read what earlier ones left: orders need customers and items, and DemoDeleteOrders
// queries items on existing orders. Customers, items and orders draw from the same generator in
// this sequence, so swapping two of them changes the data even with the same seed. The writers
// after them get no generator and can change without disturbing it.
DemoInstaller::RowCounts DemoInstaller::WriteCompany(const std::string& path) {
    Database db(path, OpenMode::Create);
    platform::store::CreateSchema(db, Catalogue::Instance());
    platform::store::Transaction transaction(db);
    DemoTables tables(db);
    SplitMix64 random(kSeed);
    DemoMasterData master(tables, random);
    master.WriteSetup();
    // Customers and items grow with the scale but have a minimum. The default of 200 orders gives
    // 200 / 8 = 25 customers, while 200 / 20 = 10 items is raised to 24.
    master.WriteCustomers(std::max(12, options_.scale / 8));
    master.WriteItems(std::max(24, options_.scale / 20));
    DemoOrders orders(tables, random, master);
    orders.WriteOrders(options_.scale);
    DemoStocking(tables, master.Items()).Write();
    DemoReceivables(tables).Write();
    DemoDeleteItems(tables).Write();
    DemoCreditNotes(tables, master).Write();
    DemoContacts(tables, master).Write();
    DemoDeleteOrders(tables).Write();
    DemoPricing(tables, master.Items(), master.Customers()).Write();
    // The rows of all the writers are committed together, and the counts are taken afterwards.
    transaction.Commit();
    return CountRows(db);
}

DemoInstaller::RowCounts DemoInstaller::WriteSystem(const std::string& path) {
    Database db(path, OpenMode::Create);
    SeedSystemDatabase(db, kCompanyId, kCompanyName, DemoPassword());
    return CountRows(db);
}

// The recursive copy puts the contents of the source folder, with its subfolders, into the target.
// An existing file would make it throw, which cannot happen in a freshly made staging folder.
void DemoInstaller::CopyResources(const std::string& folder) const {
    const fs::path from = QZ_DEMO_RESOURCES;
    if (!fs::is_directory(from))
        Fail("The resources folder " + FolderPath(from) + " does not exist.");
    fs::create_directories(folder);
    fs::copy(from, folder, fs::copy_options::recursive);
}

void DemoInstaller::CopyDeleteItemsRules(const std::string& folder) const {
    const fs::path from = QZ_DEMO_DELETE_ITEMS_RULES;
    if (!fs::is_directory(from)) Fail("The rules folder " + FolderPath(from) + " does not exist.");
    fs::create_directories(folder);
    fs::copy(from, folder, fs::copy_options::recursive);
}

// Uses renames within one parent folder, so the time the root is absent is short however large the
// installation is.
void DemoInstaller::MoveIntoPlace(const std::string& staging) const {
    if (fs::exists(root_)) {
        // An empty folder or a previous demo installation (checked before anything was written).
        const fs::path old = staging + "-old";
        // The old folder is moved aside first because a folder cannot be renamed onto one that has
        // contents. It is deleted after the new one has taken its place.
        fs::rename(root_, old);
        fs::rename(staging, root_);
        fs::remove_all(old);
        return;
    }
    fs::rename(staging, root_);
}

// Collects the names first and counts afterwards. Names beginning with sqlite are left out because
// they belong to the database engine.
std::vector<std::pair<std::string, std::int64_t>> CountRows(Database& db) {
    std::vector<std::string> tables;
    platform::store::Statement list = db.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY "
        "name");
    while (list.Step()) tables.push_back(list.Column(0).ToText());
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const std::string& table : tables) {
        // A table name cannot be bound as a parameter, so it is quoted and joined into the text.
        platform::store::Statement count =
            db.Prepare("SELECT COUNT(*) FROM " + platform::store::QuoteName(table));
        // A COUNT query without grouping yields exactly one row, even for an empty table, so one
        // step is enough.
        count.Step();
        counts.emplace_back(table, count.Column(0).ToInt64());
    }
    return counts;
}

}  // namespace demo
