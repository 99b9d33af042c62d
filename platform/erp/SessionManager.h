#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/erp/Installation.h"
#include "platform/erp/ResourceModule.h"
#include "platform/erp/SessionServices.h"

namespace platform::store {
class RuleRegistry;
}

namespace platform::erp {

class Session;

// The session manager ("Accpac.SessionMgr"): creates the session of a screen from the object
// handle and sign-on id the desktop issued, and loads the screen's string resource modules.
class SessionManager {
  public:
    static constexpr const char* kProgId = "Accpac.SessionMgr";
    static constexpr const char* kTemplateModule = "ACCPACTmplRes";

    // The rules (when given) and the services' objects must outlive the sessions made.
    explicit SessionManager(Installation installation, const store::RuleRegistry* rules = nullptr,
                            SessionServices services = {});

    const std::string& AppID() const { return appId_; }
    void SetAppID(std::string appId) { appId_ = std::move(appId); }
    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    const std::string& ProgramName() const { return programName_; }
    void SetProgramName(std::string programName) { programName_ = std::move(programName); }
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(std::string serverName) { serverName_ = std::move(serverName); }
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::string& ResourcesFolder() const { return resourcesFolder_; }
    void SetResourcesFolder(std::string folder) { resourcesFolder_ = std::move(folder); }

    // An open session for a pair the desktop issued to a signed-on user. A pair never issued,
    // signed off, or mixing two sign-ons fails with PlatformError(errors::kPermission).
    // signonId is passed by reference as the platform does; it is left unchanged.
    std::shared_ptr<Session> CreateSession(const std::string& objectHandle, std::int32_t& signonId);

    // The three string resource modules in the manager's language; a missing one fails with
    // PlatformError 5.
    ResourceModule OpenScreenResources(const std::string& module) const;
    // "<application code><version>", for example "QZ61A".
    ResourceModule OpenProductResources() const;
    ResourceModule OpenTemplateResources() const;

  private:
    Installation installation_;
    const store::RuleRegistry* rules_;
    SessionServices services_;
    std::string appId_;
    std::string appVersion_;
    std::string programName_;
    std::string serverName_;
    std::string language_ = "ENG";
    std::string resourcesFolder_;
};

}  // namespace platform::erp
