/*
 * Opens the record sources, the view sets and the SQL link that the ship-orders screen works with,
 * and lets them go again. BindSources runs the steps in a fixed order; a missing right to change
 * shipments or an SQL link that will not open throws and ends it there. Invoice views are opened
 * once the right to change invoices is confirmed, and both sets take the post mode from the
 * settings file. CloseScreenViews drops the views and closes the link, while ReleaseScreen
 * destroys it.
 */
#include "platform/business/OrderEntryViewSets.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/TextBox.h"
#include "screens/shiporders/ApproverValidation.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"
#include "support/IniFile.h"

namespace qz {

namespace ui = platform::ui;
using platform::store::View;

namespace {

// Opens every member of the set on the link and composes them as the set says.
std::vector<std::unique_ptr<View>> OpenSet(const ui::ViewOpener& open,
                                           const platform::business::ViewSet& members) {
    std::vector<std::unique_ptr<View>> views;
    // Views are kept in member order, so views[i] belongs to members[i]; the lookup and the
    // composing loop rely on this.
    for (const auto& member : members) views.push_back(open(member.viewId));
    const auto find = [&](const std::string& id) -> View* {
        for (size_t i = 0; i < members.size(); ++i)
            if (id == members[i].viewId) return views[i].get();
        return nullptr;
    };
    // A second pass, because a member may be composed with one that is opened after it.
    for (size_t i = 0; i < members.size(); ++i) {
        // An empty id keeps its place as null, so the ids {"A", "", "B"} give A, null, B and the
        // later views stay in position.
        std::vector<View*> composed;
        for (const auto& id : members[i].composedWith)
            composed.push_back(id.empty() ? nullptr : find(id));
        views[i]->Compose(composed);
    }
    return views;
}

}  // namespace

// The order sources, the shipment views and, when the user may invoice, the invoice views; the
// SQL link last.
void ShipOrdersScreen::BindSources() {
    BindDataSource(*adsCSOPTFD_, false);
    BindOrderSources();
    BindShipmentSource();
    BindDataSource(*adsOEOFD_, false);
    OpenShipmentViews();
    BindDataSource(*adsOEINVH_, false);
    mayInvoice_ = Globals::CanChangeView(*adsOEINVH_);
    if (mayInvoice_) OpenInvoiceViews();
    OpenSqlLink();
}

void ShipOrdersScreen::OpenSqlLink() {
    bool opened = false;
    platform::GuardedStep(Constants().className, [&] {
        dbLink_ = std::make_unique<DBLink>();
        opened = dbLink_->OPEN_(Connection());
    });
    if (opened) return;
    Connection().ClearErrors();
    RaiseQueuedError(App(26021), App(26021));
}

void ShipOrdersScreen::BindOrderSources() {
    BindDataSource(*adsOEORDHro_, false);
    adsOEORDHro_->Compose({&adsOEORDDro_->View(), &adsOEORDHOro_->View()});
    adsOEORDDro_->Compose({&adsOEORDHro_->View()});
    adsOEORDHOro_->Compose({&adsOEORDHro_->View()});
    BindDataSource(*adsICITEM_, false);
    BindDataSource(*adsICLOC_, false);
}

void ShipOrdersScreen::BindShipmentSource() {
    BindDataSource(*adsOESHIH_, false);
    if (Globals::CanChangeView(*adsOESHIH_)) return;
    RaiseQueuedError(Globals::FormatStringEscaped(App(26238), UI(101)), App(26238));
}

// Queues the message as an error on the session and raises error 1 with the last queued text
// as its source.
void ShipOrdersScreen::RaiseQueuedError(const std::string& message,
                                        const std::string& description) {
    Connection().PutError(message);
    const auto& errors = Connection().Session()->Errors();
    // Texts count from 0: with three errors queued, Text(2) is the last one. An empty queue falls
    // back to the class name.
    const std::string source =
        errors.Count() > 0 ? errors.Text(errors.Count() - 1) : Constants().className;
    throw platform::PlatformError(1, source, description);
}

void ShipOrdersScreen::OpenShipmentViews() {
    const ui::ViewOpener open = Connection().CompanyDBLinkRW()->ViewOpener();
    // Opened on its own: it is not composed here and gets no post mode.
    orderView_ = open("OE0520");
    shipmentViews_ = OpenSet(open, platform::business::ShipmentViewSet());
    if (IsPostMode()) SetPostMode(shipmentViews_);
}

void ShipOrdersScreen::OpenInvoiceViews() {
    invoiceViews_ =
        OpenSet(Connection().CompanyDBLinkRW()->ViewOpener(), platform::business::InvoiceViewSet());
    if (IsPostMode()) SetPostMode(invoiceViews_);
}

bool ShipOrdersScreen::IsPostMode() {
    IniFile& settings = Connection().ini();
    // settings refers to the connection's own IniFile, so path, section and key are set before the
    // read and stay set after it.
    settings.Path = Connection().Paths().SettingsFilePath();
    settings.Section = "ShipOrders";
    settings.key = "PostMode";
    return settings.BooleanValue();
}

void ShipOrdersScreen::SetPostMode(const std::vector<std::unique_ptr<View>>& views) {
    constexpr int kPostMode = 10;
    for (const auto& view : views) view->SetPostMode(kPostMode);
}

bool ShipOrdersScreen::CanOpen() {
    auto link = Connection().CompanyDBLinkRW();
    // Without a platform the screen counts as not openable, and the null is never dereferenced.
    if (link->Platform() != nullptr &&
        Globals::IsAppActive(*link->Platform(), "OE", std::string("56A")))
        return true;
    PutErrorAndShow(App(26135));
    return false;
}

void ShipOrdersScreen::PrepareOpening() {
    txtPassword_->SetMaxLength(64);
    Surface().Get("lblPassword").SetCaption(App(22346));
    SetVisibleFlag("lblPassword", IsSecurityEnabled());
    SetVisibleFlag("txtPassword", IsSecurityEnabled());
}

void ShipOrdersScreen::CloseScreenViews() {
    orderView_.reset();
    shipmentViews_.clear();
    invoiceViews_.clear();
    prepaymentKeys_.reset();
    // The link is null when opening stopped before OpenSqlLink.
    if (dbLink_) dbLink_->CLOSE_();
}

void ShipOrdersScreen::ReleaseScreen() {
    // itemList_ is null from here on; SaveSettings and WriteLogHeader therefore test it first.
    itemList_.reset();
    dbLink_.reset();
    approval_.reset();
}

}  // namespace qz
