#pragma once

#include <string>

namespace platform::os {
class Registry;
}
namespace platform::ui {
struct UiServices;
}

namespace qz {

class Session;

// The platform's install folders, read once from its configuration key in the registry.
// A missing key leaves every folder empty; a missing value leaves its folder empty and the
// derived folder relative ("Runtime", "COMPANY"). A relative value is taken under the folder
// of the registry file.
class AccpacPaths {
  public:
    static constexpr const char* kConfigurationKey =
        "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";
    static constexpr const char* kProductFamily = "Vantrell Productivity Tools";
    static constexpr const char* kSettingsFileName = "VantrellProductivityTools.ini";
    static constexpr const char* kProductIniName = "QZ.ini";
    static constexpr const char* kPlatformIniName = "a4w.ini";
    static constexpr const char* kRuntimeFolderName = "Runtime";

    // Without a registry every folder is empty. A failure to read is shown in a critical box
    // when ui offers message boxes; the folders found so far stay.
    explicit AccpacPaths(platform::os::Registry* registry, platform::ui::UiServices* ui = nullptr);

    const std::string& ProgramsPath() const { return programsPath_; }
    const std::string& RuntimePath() const { return runtimePath_; }
    const std::string& SharedDataPath() const { return sharedDataPath_; }
    const std::string& CompanyPath() const { return companyPath_; }
    // ProgramsPath joined with the session's application code and version ("QZ61A").
    std::string ApplicationPath(const Session& session) const;

    // The three settings files: the shared one in CompanyPath, the product family's in its
    // program folder, the platform's in RuntimePath.
    std::string SettingsFilePath() const;
    std::string ProductIniPath(const std::string& appId, const std::string& appVersion) const;
    std::string PlatformIniPath() const;

  private:
    void ReadFolders(platform::os::Registry& registry);

    std::string programsPath_;
    std::string runtimePath_;
    std::string sharedDataPath_;
    std::string companyPath_;
};

}  // namespace qz
