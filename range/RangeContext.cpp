/*
 * Holds the lookups and control calls that the parts of a range engine share, and lets them run
 * without a connection, data source, grid or user interface service. Texts come from the
 * connection's resources and setting keywords from the grid's name. Visibility and enabling go to
 * the registered control wrapper, or to the control itself when none is registered.
 */
#include "range/RangeContext.h"

#include "frame/AccpacConnection.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiServices.h"
#include "range/RangeTexts.h"
#include "support/GlobalsControls.h"

namespace qz {

std::string RangeContext::ResApp(long number) const {
    if (connection == nullptr || !connection->ResApp()) return {};
    return connection->ResApp()->LoadString(number);
}

// Without resources the None text is empty, so an empty text then counts as the None entry.
bool RangeContext::IsNoneEntry(const std::string& text) const {
    return platform::os::EqualsNoCase(text, ResApp(RangeTexts::kNone));
}

std::string RangeContext::Description() const {
    if (description.empty() && setup.ds != nullptr) return setup.ds->Description();
    return description;
}

std::string RangeContext::SalespersonFieldPrefix() const {
    if (setup.ds == nullptr || setup.ds->ViewID().size() < 2) return {};
    // The first two letters of the view id name the application: OE0520 gives OE and so SALESPER.
    const std::string application = platform::os::AsciiUpper(setup.ds->ViewID().substr(0, 2));
    if (application == "OE") return "SALESPER";
    if (application == "AR") return "CODESLSP";
    return {};
}

std::string RangeContext::SettingKeyWord(const std::string& setting) const {
    // For the grid agOrders the setting MNP becomes agOrders.MNP, and PropertyKeyWord with index 0
    // makes it agOrders.MNP.0.
    return setup.ag != nullptr ? setup.ag->Name() + "." + setting : setting;
}

std::string RangeContext::PropertyKeyWord(const std::string& setting, int index) const {
    return SettingKeyWord(setting) + "." + std::to_string(index);
}

platform::erp::DatabaseLink* RangeContext::CompanyLink() const {
    if (connection == nullptr) return nullptr;
    auto link = connection->CompanyDBLinkRW();
    return link ? link->Platform() : nullptr;
}

void RangeContext::ClearSessionErrors() const {
    if (connection != nullptr && connection->Session()) connection->Session()->Errors().Clear();
}

void RangeContext::SetControlVisible(platform::ui::Control& control, bool visible) const {
    // The key is built from the control and its index, while SetControlEnabled looks up the plain
    // name.
    const std::string key = Globals::IndexedControlName(control, control.Index());
    if (appControls != nullptr && appControls->Exists(key)) {
        appControls->Item(key)->SetUIVisibleFlag(visible);
    } else {
        control.SetVisible(visible);
    }
}

void RangeContext::SetControlEnabled(platform::ui::Control& control, bool enabled) const {
    const std::string key = control.Name();
    if (appControls != nullptr && appControls->Exists(key)) {
        appControls->Item(key)->SetUIEnabledFlag(enabled);
    } else {
        control.SetEnabled(enabled);
    }
}

// Without a message box service the text is dropped silently, so a caller cannot take it as seen.
void RangeContext::ShowErrorBox(const std::string& text) const {
    if (services.ui == nullptr || services.ui->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest box;
    box.text = text;
    box.title = "Error";
    box.icon = platform::ui::MsgIcon::Exclamation;
    services.ui->messageBoxes->Show(box);
}

void RangeContext::DoEvents() const {
    if (services.ui != nullptr && services.ui->messageLoop != nullptr)
        services.ui->messageLoop->DoEvents();
}

}  // namespace qz
