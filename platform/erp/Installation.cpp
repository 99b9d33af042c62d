/*
 * Builds the paths of the platform's folders and databases from one root, by joining text only;
 * nothing here checks that a path exists or creates it. Company paths all go through
 * CompanyFolder, which checks the id and brings it to upper case.
 */
#include "platform/erp/Installation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace platform::erp {

namespace {
constexpr const char* kProductFolder = "QZ61A";
constexpr size_t kMaxCompanyIdLength = 6;
}  // namespace

Installation::Installation(std::string root) : root_(std::move(root)) {
    // An empty root would make every path relative to the current directory.
    if (root_.empty())
        throw PlatformError(errors::kInvalidCall, "Installation", "No installation folder given.");
}

std::string JoinPath(const std::string& a, const std::string& b) {
    return (std::filesystem::path(a) / b).string();
}

std::string Installation::SharedDataFolder() const { return JoinPath(root_, "SharedData"); }

std::string Installation::ProgramsFolder() const { return JoinPath(root_, "Programs"); }

std::string Installation::SystemDatabasePath() const {
    return JoinPath(SharedDataFolder(), "SYSTEM.db");
}

bool Installation::IsValidCompanyId(const std::string& companyId) {
    // Letters and digits only means no dot or separator can get into a path. The lambda takes
    // unsigned char because isalnum is undefined for negative values.
    return !companyId.empty() && companyId.size() <= kMaxCompanyIdLength &&
           std::all_of(companyId.begin(), companyId.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string Installation::CompanyFolder(const std::string& companyId) const {
    if (!IsValidCompanyId(companyId))
        throw PlatformError(errors::kInvalidCall, "Installation",
                            "The company ID \"" + companyId + "\" is not valid.");
    return JoinPath(JoinPath(SharedDataFolder(), "Company"), os::AsciiUpper(companyId));
}

std::string Installation::CompanyDatabasePath(const std::string& companyId) const {
    std::string folder = CompanyFolder(companyId);
    // The file name is taken from the folder's last part, so it carries the same upper-case id:
    // "abc" gives Company/ABC/ABC.db under the shared data folder.
    return JoinPath(folder, std::filesystem::path(folder).filename().string() + ".db");
}

std::string Installation::ResourcesFolder() const {
    return JoinPath(JoinPath(ProgramsFolder(), kProductFolder), "Resources");
}

std::string Installation::HelpFolder() const {
    return JoinPath(JoinPath(ProgramsFolder(), kProductFolder), "Help");
}

}  // namespace platform::erp
