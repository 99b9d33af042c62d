/*
 * Reads the install folders in the constructor and afterwards builds file paths from the stored
 * strings without going back to the registry. ReadFolders takes two values from one key, puts
 * relative ones under the registry file's folder and derives the runtime and company folders from
 * them. Exceptions of the two caught kinds end in a message box, so construction succeeds and the
 * caller may hold empty folders.
 */
#include "frame/AccpacPaths.h"

#include <exception>
#include <filesystem>

#include "frame/ScreenServices.h"
#include "platform/base/PlatformError.h"
#include "platform/os/Registry.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "support/GlobalsPaths.h"
#include "support/cRegistry.h"

namespace qz {

namespace {

constexpr const char* kPathFailure =
    "A critical error occured in determining Sage 300 ERP (Accpac) path information. Error=";

void ShowFailure(platform::ui::UiServices* ui, const std::string& description) {
    // Without message boxes the failure passes silently, and the caller can notice it only by the
    // folders that stayed empty.
    if (ui == nullptr || ui->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest request;
    request.text = kPathFailure + description;
    request.title = AccpacPaths::kProductFamily;
    request.icon = platform::ui::MsgIcon::Critical;
    ui->messageBoxes->Show(request);
}

// A folder the registry names relative to itself lies under the registry file's folder (the
// installation root), so a copied installation keeps working.
std::string BesideRegistry(const platform::os::Registry& registry, const std::string& folder) {
    // With the registry file in C:\Sage, "Programs" becomes C:\Sage\Programs and D:\Programs stays
    // as it is. An empty value is returned unchanged, so a missing value is not mistaken for the
    // installation root.
    if (folder.empty() || std::filesystem::path(folder).is_absolute()) return folder;
    return Globals::JoinPath(registry.File().parent_path().string(), folder);
}

}  // namespace

AccpacPaths::AccpacPaths(platform::os::Registry* registry, platform::ui::UiServices* ui) {
    if (registry == nullptr) return;
    try {
        ReadFolders(*registry);
    } catch (const platform::PlatformError& e) {
        ShowFailure(ui, e.Description());
    } catch (const std::exception& e) {
        ShowFailure(ui, e.what());
    }
}

void AccpacPaths::ReadFolders(platform::os::Registry& registry) {
    cRegistry configuration(registry);
    configuration.ClassKey = platform::os::HKEY_LOCAL_MACHINE;
    configuration.SectionKey = kConfigurationKey;
    configuration.Default = std::string();
    if (configuration.KeyExists()) {
        configuration.ValueKey = "Programs";
        // The programs folder must be set first, since the runtime folder is built from it. Both
        // are stored before SharedData is read, so a failure there does not lose them.
        programsPath_ = BesideRegistry(registry, configuration.Value().ToText());
        runtimePath_ = Globals::JoinPath(programsPath_, kRuntimeFolderName);
    }
    if (configuration.KeyExists()) {
        configuration.ValueKey = "SharedData";
        sharedDataPath_ = BesideRegistry(registry, configuration.Value().ToText());
        companyPath_ = Globals::JoinPath(sharedDataPath_, "COMPANY");
    }
}

std::string AccpacPaths::ApplicationPath(const Session& session) const {
    return Globals::JoinPath(programsPath_, session.AppID() + session.AppVersion());
}

std::string AccpacPaths::SettingsFilePath() const {
    return Globals::JoinPath(companyPath_, kSettingsFileName);
}

std::string AccpacPaths::ProductIniPath(const std::string& appId,
                                        const std::string& appVersion) const {
    // For "QZ" and "61A" this is QZ.ini in the folder QZ61A under the programs folder.
    return Globals::JoinPath(Globals::JoinPath(programsPath_, appId + appVersion), kProductIniName);
}

std::string AccpacPaths::PlatformIniPath() const {
    return Globals::JoinPath(runtimePath_, kPlatformIniName);
}

}  // namespace qz
