#pragma once

#include <string>

namespace platform::erp {

// Where the platform keeps its files under one root folder:
//   <root>/SharedData/SYSTEM.db              system database (users, sign-ons, saved properties)
//   <root>/SharedData/Company/<ID>/<ID>.db   company database of company <ID>
//   <root>/Programs/QZ61A/Resources          string resource modules
//   <root>/Programs/QZ61A/Help               help folder
// Paths are joined with the native separator. Company ids are 1 to 6 letters or digits; any
// other id is refused (PlatformError kInvalidCall), so an id never changes what a path names.
class Installation {
  public:
    explicit Installation(std::string root);

    const std::string& Root() const { return root_; }
    std::string SharedDataFolder() const;
    std::string ProgramsFolder() const;
    std::string SystemDatabasePath() const;
    std::string CompanyFolder(const std::string& companyId) const;
    std::string CompanyDatabasePath(const std::string& companyId) const;
    std::string ResourcesFolder() const;
    std::string HelpFolder() const;

    static bool IsValidCompanyId(const std::string& companyId);

  private:
    std::string root_;
};

// a joined with b by one native separator.
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace platform::erp
