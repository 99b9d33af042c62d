/*
 * Fills the control and rule registries for the desk: screens register themselves, one business
 * rule is built from the installation root and company, and the screen host gets a function that
 * makes services for a given context.
 */
#include "desktop/deskcontrols/DeskControls.h"

#include "desktop/erpscreens/RecordScreen.h"
#include "desktop/erpscreens/ShipToLocationsScreen.h"
#include "desktop/printscreens/OrderEntryPrintScreen.h"
#include "desktop/screens/ScreenControlHost.h"
#include "desktop/testing/TestScreenControl.h"
#include "frame/CreditApproverCheck.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"

namespace qz::desktop {

void RegisterDeskControls(ControlRegistry& controls, platform::store::RuleRegistry& rules,
                          const std::string& root, const std::string& company) {
    TestScreenControl::Register(controls);
    OrderEntryPrintScreen::Register(controls);
    RecordScreen::Register(controls);
    ShipToLocationsScreen::Register();
    platform::business::RegisterBusinessRules(
        rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(root), company)});
    // Holds rules by reference, so the registry must outlive every call of this function. The
    // inner lambda copies the context instead, as it may run after the outer call has returned.
    ScreenControlHost::RegisterScreens(controls, [&rules](const DeskContext& context) {
        // A screen launched modally opens as the stand-in of its class.
        return ScreenControlHost::DeskServices(
            context, &rules, [context](const qz::Globals::ModalScreenRequest& request) {
                // RecordScreen is asked first; only when its result is empty does the request go
                // on to OrderEntryPrintScreen, whose result stands either way.
                if (auto shown = RecordScreen::RunModal(request, context)) return shown;
                return OrderEntryPrintScreen::RunModal(request, context);
            });
    });
}

}  // namespace qz::desktop
