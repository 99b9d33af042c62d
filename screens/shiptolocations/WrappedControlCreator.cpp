/*
 * Creates a hosted control from its roto ID in fixed steps: look up the class in the session,
 * install the control, register a temporary ProgID, create the control by that name and remove the
 * name again. Each failing step queues its own error and yields null, leaving the display to the
 * caller. AccpacSpy contexts trace the steps.
 */
#include "screens/shiptolocations/WrappedControlCreator.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Session.h"
#include "platform/os/ClassRegistry.h"
#include "platform/os/RegistryTypes.h"
#include "platform/sdk/ControlClasses.h"
#include "platform/sdk/ControlInstaller.h"
#include "screens/shiptolocations/AccpacSpy.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace os = platform::os;

WrappedControlCreator::WrappedControlCreator(AccpacConnection& connection, os::Registry& registry)
    : connection_(connection),
      registry_(registry),
      spy_(std::make_unique<AccpacSpy>("a4wContainerCtrl", "OcxRegHelper")) {}

WrappedControlCreator::~WrappedControlCreator() = default;

std::string WrappedControlCreator::TempProgId(const std::string& progId, std::int32_t signonId) {
    // For example, "Lib.Screen" with sign-on 7 gives "Lib.Screen.7", which keeps the names of
    // different sign-ons apart.
    return progId + "." + std::to_string(signonId);
}

std::unique_ptr<platform::sdk::HostedUI> WrappedControlCreator::Create(
    const std::string& rotoId, std::int32_t signonId, platform::ui::Container& host,
    platform::ui::Control& extender) {
    std::string classId;
    std::string codeBase;
    if (!GetClsId(rotoId, classId, codeBase)) {
        QueueError(26202, rotoId);
        return nullptr;
    }
    if (!InstallControl(classId, codeBase)) {
        QueueError(26203, rotoId);
        return nullptr;
    }
    std::string temp;
    // The root is both the success flag and the place of the alias: 0 means none was written, any
    // other value must go back to ClearTempProgId.
    const std::int32_t root = SetTempProgId(signonId, classId, temp);
    if (root == 0) {
        QueueError(26204, rotoId);
        return nullptr;
    }
    std::unique_ptr<platform::sdk::HostedUI> created;
    platform::GuardedStep("WrappedControlCreator", [&] {
        created = platform::sdk::ControlClasses::CreateByProgId(registry_, temp, host, extender);
    });
    // Runs before the result is tested, so the temporary name is also removed when no control was
    // created.
    ClearTempProgId(root, temp);
    if (created == nullptr) {
        QueueError(26201, rotoId, temp);
        return nullptr;
    }
    created->SetRotoId(rotoId);
    return created;
}

// Fills both outputs only when the class is found. A missing session counts as not found, so
// Create reports it with the same error as an unknown roto ID.
bool WrappedControlCreator::GetClsId(const std::string& rotoId, std::string& classId,
                                     std::string& codeBase) {
    AccpacSpy::Context context(*spy_, "GetClsID");
    bool found = false;
    platform::GuardedStep("WrappedControlCreator", [&] {
        platform::erp::Session* session =
            connection_.Session() ? connection_.Session()->Platform() : nullptr;
        if (session == nullptr) return;
        if (const auto item = session->LookupUIClass(rotoId)) {
            classId = item->classId;
            codeBase = item->CodeBase();
            found = true;
        }
    });
    spy_->ReportEvent("sClsID: " + classId);
    spy_->ReportEvent("sCodeBase: " + codeBase);
    return found;
}

bool WrappedControlCreator::InstallControl(const std::string& classId,
                                           const std::string& codeBase) {
    AccpacSpy::Context context(*spy_, "InstallControl");
    // Without a code base there is nothing to install, which counts as success. The class must
    // then already be registered, or SetTempProgId finds no ProgID for it.
    if (codeBase.empty()) {
        spy_->ReportEvent("sCodeBase is empty");
        return true;
    }
    platform::sdk::ControlInstaller installer(registry_);
    if (installer.Install(classId, codeBase, 0)) return true;
    spy_->ReportEvent("InstallControl failed: " + installer.Error());
    return false;
}

std::int32_t WrappedControlCreator::SetTempProgId(std::int32_t signonId, const std::string& classId,
                                                  std::string& temp) {
    AccpacSpy::Context context(*spy_, "SetTempProgID");
    os::ClassRegistry classes(registry_);
    const std::string progId = classes.ProgIdOf(classId);
    // A class without a ProgID has nothing to alias; temp stays empty and Create stops with its
    // own error.
    if (progId.empty()) return 0;
    temp = TempProgId(progId, signonId);
    std::int32_t root = 0;
    {
        AccpacSpy::Context entry(*spy_, "CreateRegEntry");
        // The machine-wide root is tried first and the user's root serves when the alias cannot be
        // written there. The first success ends the loop, so the alias exists under one root only.
        for (const std::int32_t candidate : {os::HKEY_LOCAL_MACHINE, os::HKEY_CURRENT_USER}) {
            if (!classes.AddProgIdAlias(candidate, temp, progId, classId)) continue;
            spy_->ReportEvent(os::ClassRegistry::AliasKey(temp) + ": " + progId);
            root = candidate;
            break;
        }
    }
    spy_->ReportEvent("ProgID:" + temp);
    return root;
}

void WrappedControlCreator::ClearTempProgId(std::int32_t root, const std::string& temp) {
    AccpacSpy::Context context(*spy_, "ClearTempProgID");
    spy_->ReportEvent("DeleteTempRegEntry: " + temp);
    // Needs the same root that SetTempProgId returned, or the alias would stay behind. The two
    // results, for the Clsid subkey and the key itself, are only reported and do not change the
    // outcome of Create.
    const auto [subKey, key] = os::ClassRegistry(registry_).RemoveProgIdAlias(root, temp);
    spy_->ReportEvent("RegDeleteKey: " + os::ClassRegistry::AliasKey(temp) + "\\Clsid," +
                      std::to_string(subKey));
    spy_->ReportEvent("RegDeleteKey: " + os::ClassRegistry::AliasKey(temp) + "," +
                      std::to_string(key));
}

void WrappedControlCreator::QueueError(long textNumber, const std::string& first,
                                       const std::string& second) {
    platform::GuardedStep("WrappedControlCreator", [&] {
        // Without a resource object the text is empty, but an error is still put on the
        // connection.
        const std::string text =
            connection_.ResApp() ? connection_.ResApp()->LoadString(textNumber) : std::string();
        // An empty second value selects the form with one insert; Create passes two only when the
        // creation itself failed.
        connection_.PutError(second.empty() ? Globals::FormatString(text, first)
                                            : Globals::FormatString(text, first, second));
    });
}

}  // namespace qz
