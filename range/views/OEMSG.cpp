/*
 * Sets up a finder on e-mail messages and runs the message screen for picking one. A pick packs
 * the type and id into parameters, launches the screen and unpacks its answer, which counts only
 * if its type matches the one asked for. The container is told before and after, and a failure in
 * between ends as an empty id.
 */
#include "range/views/OEMSG.h"

#include <string>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/views/ViewCatalogue.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz::OEMSG {

namespace {

// Passed as the finder's InitKeyType in place of SetupFinder's default of 1.
constexpr int kStartAtKey = 3;
constexpr const char* kControlName = "LaunchEmailMessages";
constexpr const char* kMessageScreen = "OE4700";

// The message id the screen returned, when it names a message of the type asked for.
std::string ChosenMessage(const std::string& returned, const std::string& type) {
    using platform::sdk::ACCPACSystemManager;
    std::string returnedType;
    std::string returnedId;
    if (returned.empty() ||
        !ACCPACSystemManager::GetPackedParameter(returned, "MSGTYPE", returnedType) ||
        !ACCPACSystemManager::GetPackedParameter(returned, "MSGID", returnedId)) {
        return {};
    }
    // The type is compared as text, so padding has to go first: "2 " would not equal "2". The id
    // is trimmed only for the blank test and returned as the screen gave it.
    returnedType = std::string(platform::os::TrimBlanks(returnedType));
    if (returnedType.empty() || platform::os::TrimBlanks(returnedId).empty() ||
        returnedType != type)
        return {};
    return returnedId;
}

}  // namespace

void SetupMessageFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                        std::int16_t msgType) {
    auto& finder = control.Finder();
    finder.Filter = Globals::FormatStringEscaped("(MSGTYPE=%s) AND (ACTIVESW=1)", msgType);
    // The key values stand in the order of the returned fields 1 and 2, type before id.
    // SetupFinder leaves both the filter and these values alone.
    finder.InitKeyValue = {platform::Variant(std::to_string(msgType)), control.Value()};
    finder.HideSearch = false;
    ViewCatalogue::SetupFinder(control, "OE0465", viewOrder, 0,
                               {{1, 2, 3, 7, 30}, {3, 7, 30}, {1, 2}}, kStartAtKey);
}

std::string PickEmailMessage(AccpacConnection& connection, std::int16_t msgType,
                             const std::string& msgID, Globals::LaunchTarget& launcher) {
    ScreenControl* control = connection.UserControl();
    const std::string formName = control != nullptr ? control->ProgramID() : std::string();
    std::int32_t status = 0;
    if (control != nullptr) control->FireBeforeCtlClick(formName, kControlName, status);
    // Status 1 is the container's refusal; the screen is not launched and AfterCtlClick is not
    // fired.
    if (status == 1) return {};
    const std::string type = std::to_string(msgType);
    std::string chosen;
    // The guard keeps a failure from leaving the function, so AfterCtlClick still follows
    // BeforeCtlClick and chosen stays empty.
    const bool done = platform::GuardedStep("OEMSG", [&] {
        const std::string parameters =
            platform::sdk::ACCPACSystemManager::PackParameters({"MSGTYPE", "MSGID"}, {type, msgID});
        chosen =
            ChosenMessage(Globals::LaunchUI(kMessageScreen, parameters, launcher, true, 0), type);
    });
    // The failure is answered with an empty id, so its messages must not stay in the session for a
    // later error display to show.
    if (!done && connection.Session()) connection.Session()->Errors().Clear();
    if (control != nullptr) control->FireAfterCtlClick(formName, kControlName);
    return chosen;
}

}  // namespace qz::OEMSG
