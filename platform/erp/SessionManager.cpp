/*
 * Turns an object handle and sign-on id into an open Session, and loads string resource modules
 * from one folder in the manager's language. CreateSession passes on the application, program,
 * version and server names the manager holds at that moment, so they must be set before it is
 * called.
 */
#include "platform/erp/SessionManager.h"

#include "platform/base/PlatformError.h"
#include "platform/erp/Session.h"
#include "platform/erp/SignOnRegistry.h"

namespace platform::erp {

// The folder is read from the member installation_, which is declared before resourcesFolder_ and
// so already holds the value moved out of the parameter.
SessionManager::SessionManager(Installation installation, const store::RuleRegistry* rules,
                               SessionServices services)
    : installation_(std::move(installation)),
      rules_(rules),
      services_(services),
      resourcesFolder_(installation_.ResourcesFolder()) {}

std::shared_ptr<Session> SessionManager::CreateSession(const std::string& objectHandle,
                                                       std::int32_t& signonId) {
    std::optional<SignOnRecord> signOn = SignOnRegistry(installation_).Find(objectHandle, signonId);
    // Checked before a Session exists, so a refused pair leaves nothing to undo.
    if (!signOn)
        throw PlatformError(errors::kPermission, kProgId,
                            "The object handle and sign-on ID were not issued to a signed-on "
                            "user.");
    auto session = std::make_shared<Session>(installation_, rules_);
    session->Init(objectHandle, appId_, programName_, appVersion_);
    session->SetServices(services_);
    session->Open(*signOn, serverName_);
    return session;
}

ResourceModule SessionManager::OpenScreenResources(const std::string& module) const {
    return ResourceModule::Load(resourcesFolder_, module, language_);
}

ResourceModule SessionManager::OpenProductResources() const {
    return ResourceModule::Load(resourcesFolder_, appId_ + appVersion_, language_);
}

ResourceModule SessionManager::OpenTemplateResources() const {
    return ResourceModule::Load(resourcesFolder_, kTemplateModule, language_);
}

}  // namespace platform::erp
