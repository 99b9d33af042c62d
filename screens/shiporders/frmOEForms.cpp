/*
 * Runs the modal dialog that prints the order confirmation, shipment picking slip or invoice of
 * one grid row. OpenForActiveRow builds the dialog and calls its setters in a needed order: the
 * customer goes in before the data source, because the finder filters are built from it, and the
 * numbers go in last, because binding the fields clears them. A print click takes the number from
 * its control, packs it into a parameter text and passes it to PrintForm. That launches the print
 * screen and, for confirmations and picking slips, then reads the shipment again. What fails on
 * the way is caught there and shown.
 */
#include "screens/shiporders/frmOEForms.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "frame/AccpacConnection.h"
#include "frame/FinderLinks.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLaunchTarget.h"
#include "frame/WindowsAPI.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/PopupProtocol.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"
#include "range/DisplayField.h"
#include "range/RangeModule.h"
#include "range/views/OEINVH.h"
#include "range/views/OEORDH.h"
#include "range/views/OESHIH.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::sdk::ACCPACSystemManager;

namespace {

constexpr const char* kMenuId = "QZ6101";
constexpr int kFieldShipmentNumber = 2;
constexpr int kFieldOrderNumber = 3;
constexpr int kFieldInvoiceNumber = 52;
constexpr int kFieldLocation = 56;
// The invoice control is shaped after field 52 but captioned from this field's description; the
// other two controls use one field for both.
constexpr int kFieldInvoiceCaption = 458;
constexpr int kOrderFieldCustomer = 3;

// The grid column of the order data source's customer number; -1 when there is none.
int CustomerColumn(const RangeModule& engine) {
    for (int column = 0; column < engine.DisplayFields(); ++column) {
        const auto field = engine.DisplayField(column);
        // Both the source and the index have to match: in the shipment source, field 3 is the
        // order number, so the index alone would not identify the customer.
        if (field && field->dsField.DataSource() == engine.Setup().ds &&
            field->dsField.Index() == kOrderFieldCustomer)
            return column;
    }
    return -1;
}

std::string MissingModule(const char* module) {
    return QZ::MissingTranslations("frmOEForms", module);
}

}  // namespace

// Controls and menus are created before any connection is known, so they start without captions;
// SetConAccpac supplies those later.
frmOEForms::frmOEForms(ui::UiServices* services) : Form("frmOEForms") {
    SetServices(services);
    Move(0, 0, 7500, 2000);
    AddControls();
    AddMenus();
    OnActivate = [this] { FirstActivation(); };
    // Closing from the window's control menu is turned into a hide, so the form still exists when
    // OpenForActiveRow saves its placement and unloads it. Other unload modes pass through
    // unchanged.
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Hide();
    };
    // Resetting the flag lets the next activation after an unload announce the popup again.
    OnUnload = [this](bool&) { activated_ = false; };
}

void frmOEForms::OpenForActiveRow(ShipOrdersScreen& screen, Globals::LaunchTarget* launcher) {
    RangeModule* engine = screen.ApplOE();
    if (engine == nullptr || engine->RowsCount() == 0) return;
    AccpacConnection& connection = screen.Connection();
    auto dialog = std::make_unique<frmOEForms>(screen.Services().ui);
    if (!QZ::PrepareForm(&connection, *dialog, kStyle)) return;
    const int row = engine->ActiveRow();
    // A negative column gives an empty text, so a grid without a customer column leads to an empty
    // customer, not to a read outside the grid. Trailing spaces are cut so that they reach neither
    // the finder filters nor the number controls.
    const auto cell = [&](int column) {
        const std::string text = column < 0 ? std::string() : engine->GetCellData(column, row);
        return std::string(platform::TrimRight(text, platform::kSpaces));
    };
    dialog->SetConAccpac(&connection);
    // Must come before SetAdsOESHIH, which copies the customer into the filter texts; a customer
    // set afterwards would leave the filters unchanged.
    dialog->SetCustomer(cell(CustomerColumn(*engine)));
    dialog->SetAdsOESHIH(&screen.Surface().GetAs<ui::AccpacDataSource>("adsOESHIH"));
    dialog->SetLauncher(launcher);
    // Comes after SetAdsOESHIH because SetupField clears each control and would wipe numbers
    // entered earlier.
    dialog->SetNumbers(cell(screen.OrderColumn()), cell(screen.ShipmentColumn()),
                       cell(screen.InvoiceNumberColumn()));
    // Modal, so the lines below run only once the dialog has been hidden by its button, its menu
    // or the control menu.
    dialog->Show(true);
    // Ownership moves to a base class pointer because SaveFormAndUnload takes the form by that
    // type; dialog is empty from here on.
    std::unique_ptr<ui::Form> form = std::move(dialog);
    QZ::SaveFormAndUnload(&connection, form);
}

// The button raises no BeforeCtlClick or AfterCtlClick.
void ShipOrdersScreen::cmdOEForms_Click() {
    // A local object is enough although the dialog keeps only a raw pointer to it:
    // OpenForActiveRow does not return before the modal dialog is finished.
    ScreenLaunchTarget launcher(*this);
    frmOEForms::OpenForActiveRow(*this, &launcher);
}

void frmOEForms::AddControls() {
    afecOrderNumber_ = &Add<ui::AccpacFieldEditControl>("afecOrderNumber");
    afecShipmentNumber_ = &Add<ui::AccpacFieldEditControl>("afecShipmentNumber");
    afecInvoiceNumber_ = &Add<ui::AccpacFieldEditControl>("afecInvoiceNumber");
    int top = 120;
    // The controls stand 435 apart, at tops 120, 555 and 990.
    for (ui::AccpacFieldEditControl* control :
         {afecOrderNumber_, afecShipmentNumber_, afecInvoiceNumber_}) {
        control->Move(120, top, 4800, 315);
        control->SetViewFinderButton(true);
        top += 435;
    }
    // Uses the same start and spacing as the number controls, so rows 0 to 2 line up with the
    // order, shipment and invoice controls. Row 3 puts cmdClose at 120 + 435 * 3 = 1425, below
    // them.
    auto button = [this](const char* name, int row, std::function<void()> click) {
        auto& added = Add<ui::CommandButton>(name);
        added.Move(5040, 120 + 435 * row, 2250, 315);
        added.OnClick = std::move(click);
    };
    button("cmdPrintOrderConfirmation", 0, [this] { cmdPrintOrderConfirmation_Click(); });
    button("cmdPrintShipmentPickingSlip", 1, [this] { cmdPrintShipmentPickingSlip_Click(); });
    button("cmdPrintInvoice", 2, [this] { cmdPrintInvoice_Click(); });
    button("cmdClose", 3, [this] { Hide(); });
}

void frmOEForms::AddMenus() {
    auto& file = Add<ui::Menu>("mnuFile");
    Add<ui::Menu>("mnuFile_Close", -1, nullptr, &file).OnClick = [this] { Hide(); };
    auto& help = Add<ui::Menu>("mnuHelp");
    // The help handlers test the connection when clicked, not when created, because the
    // constructor adds the menus before SetConAccpac has run.
    Add<ui::Menu>("mnuHelp_Contents", -1, nullptr, &help).OnClick = [this] {
        if (conAccpac_ != nullptr) conAccpac_->HelpContents("");
    };
    Add<ui::Menu>("mnuHelp_Separator", -1, nullptr, &help).SetCaption("-");
    Add<ui::Menu>("mnuHelp_Web", -1, nullptr, &help).OnClick = [this] {
        if (conAccpac_ != nullptr) conAccpac_->HomePage();
    };
    Add<ui::Menu>("mnuHelp_About", -1, nullptr, &help).OnClick = [this] {
        if (conAccpac_ != nullptr) conAccpac_->ShowAboutBox();
    };
}

// Each of the three resource sets is checked separately: a missing one is reported in a message
// and the others are still applied. The saved layout is applied last, after the captions are in
// place. A null connection is stored and nothing else happens.
void frmOEForms::SetConAccpac(AccpacConnection* conAccpac) {
    conAccpac_ = conAccpac;
    if (conAccpac_ == nullptr) return;
    LinkFinders(*this, *conAccpac_);
    if (conAccpac_->ResTmpl()) {
        SetTemplateCaptions();
    } else {
        MessageBox(MissingModule("ResTmpl"));
    }
    if (conAccpac_->ResApp()) {
        SetApplicationCaptions();
    } else {
        MessageBox(MissingModule("ResApp"));
    }
    if (!conAccpac_->ResUI()) {
        MessageBox(MissingModule("ResUI"));
    } else {
        QZ::ApplyFormLayout(conAccpac_->ResUI().get(), *this);
    }
}

// Relies on the caller having checked that ResTmpl is present, since it is dereferenced at once.
void frmOEForms::SetTemplateCaptions() {
    const auto& texts = *conAccpac_->ResTmpl();
    Get("mnuFile").SetCaption(texts.LoadString(1003));
    Get("mnuFile_Close").SetCaption(texts.LoadString(1009));
    Get("mnuHelp").SetCaption(texts.LoadString(1010));
    Get("mnuHelp_About").SetCaption(texts.LoadString(1013));
    Get("cmdClose").SetCaption(texts.LoadString(1026));
    // The font is applied in its own guarded step after the captions, so a failure here does not
    // undo them or stop the rest of SetConAccpac.
    platform::GuardedStep("frmOEForms", [&] {
        ACCPACSystemManager::ApplyTemplateFont(texts.Platform(), *this, true);
    });
}

void frmOEForms::SetApplicationCaptions() {
    // Without a session the company part is empty and the caption begins with the separator; with
    // company ABC it begins with "ABC - ".
    const std::string company =
        conAccpac_->Session() ? conAccpac_->Session()->CompanyID() : std::string();
    SetCaption(company + " - " + App(22309));
    Get("mnuHelp_Contents").SetCaption(App(22638));
    Get("mnuHelp_Web").SetCaption(App(22212));
    Get("cmdPrintOrderConfirmation").SetCaption(App(22393));
    Get("cmdPrintShipmentPickingSlip").SetCaption(App(22394));
    Get("cmdPrintInvoice").SetCaption(App(22391));
}

void frmOEForms::SetAdsOESHIH(ui::AccpacDataSource* adsOESHIH) {
    adsOESHIH_ = adsOESHIH;
    if (adsOESHIH_ == nullptr) return;
    SetupField(*afecOrderNumber_, kFieldOrderNumber, kFieldOrderNumber);
    OEORDH::SetupOrderFinder(*afecOrderNumber_, 1);
    // For customer 1200 the filter reads (CUSTOMER="1200") AND (TYPE!=4), so orders of type 4 are
    // not offered. The shipment and invoice filters test the customer alone.
    afecOrderNumber_->Finder().Filter =
        Globals::FormatStringEscaped("(CUSTOMER=%s) AND (TYPE!=%s)", QuotedCustomer(), 4);
    SetupField(*afecShipmentNumber_, kFieldShipmentNumber, kFieldShipmentNumber);
    OESHIH::SetupShipmentFinder(*afecShipmentNumber_, 1);
    afecShipmentNumber_->Finder().Filter =
        Globals::FormatStringEscaped("CUSTOMER=%s", QuotedCustomer());
    SetupField(*afecInvoiceNumber_, kFieldInvoiceNumber, kFieldInvoiceCaption);
    OEINVH::SetupInvoiceFinder(*afecInvoiceNumber_, 6);
    afecInvoiceNumber_->Finder().Filter =
        Globals::FormatStringEscaped("CUSTOMER=%s", QuotedCustomer());
}

// A free-standing field shaped after the shipment field, left empty, bound to the control.
void frmOEForms::SetupField(ui::AccpacFieldEditControl& control, int fieldNumber,
                            int captionField) {
    auto field = std::make_shared<platform::erp::FreeField>();
    // Only the definition is copied. The control edits a separate field, so typing or picking
    // another number leaves the shipment record in the data source as it is.
    field->CopyDefinition(adsOESHIH_->Fields()[fieldNumber].Def());
    field->SetOption(6);
    control.SetField(std::make_shared<ui::FreeFieldBinding>(field));
    control.Clear();
    control.SetCaption(adsOESHIH_->Fields()[captionField].Description());
}

// The outer quotes are added here, after QuoteFilterValue has treated the value itself, so callers
// insert the result into a filter without quotes of their own.
std::string frmOEForms::QuotedCustomer() const {
    return "\"" + Globals::QuoteFilterValue(customer_) + "\"";
}

void frmOEForms::SetNumbers(const std::string& order, const std::string& shipment,
                            const std::string& invoice) {
    afecOrderNumber_->SetValue(Variant(order));
    afecShipmentNumber_->SetValue(Variant(shipment));
    afecInvoiceNumber_->SetValue(Variant(invoice));
}

// Names and values are matched by position, so both lists must change together. The number is
// passed as both ends of the sort range, which narrows the run to one order: for ORD1, SORTFROM
// and SORTTO are both ORD1.
std::string frmOEForms::ConfirmationParameters(const std::string& orderNumber) {
    return ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"MENUID", "RPTFORM", "SORTFROM", "SORTTO", "PRINTED", "LABELS"},
        std::vector<std::string>{kMenuId, "OECONF01", orderNumber, orderNumber, "1", "0"});
}

// The shipment range is one number wide, while the location range is left open: it runs from an
// empty text to Z repeated over the whole field width. A size of 6 gives ZZZZZZ. A negative size
// is raised to 0 first, because converting it to size_t would ask for an enormous string.
std::string frmOEForms::PickingSlipParameters(const std::string& shipmentNumber, int locationSize) {
    return ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"MENUID", "RPTFORM", "FROMSHIP", "TOSHIP", "FROMLOC", "TOLOC",
                                 "PRINTED", "COMPLETED"},
        std::vector<std::string>{
            kMenuId, "OEPICK01", shipmentNumber, shipmentNumber, "",
            std::string(static_cast<std::size_t>(std::max(locationSize, 0)), 'Z'), "1", "1"});
}

// Besides the one-number range, this passes the customer, which the other two parameter texts do
// not carry.
std::string frmOEForms::InvoiceParameters(const std::string& invoiceNumber,
                                          const std::string& customer) {
    return ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"MENUID", "RPTFORM", "SORTFROM", "SORTTO", "CUSTOMER", "PRINTED",
                                 "LABELS"},
        std::vector<std::string>{kMenuId, "OEINV01", invoiceNumber, invoiceNumber, customer, "1",
                                 "0"});
}

void frmOEForms::cmdPrintOrderConfirmation_Click() {
    std::string number;
    if (TakeNumber(*afecOrderNumber_, number))
        PrintForm("OE1200", ConfirmationParameters(number), true);
}

void frmOEForms::cmdPrintShipmentPickingSlip_Click() {
    std::string number;
    if (!TakeNumber(*afecShipmentNumber_, number)) return;
    // Without a data source the size is 0, which makes the upper location empty as well.
    const int locationSize =
        adsOESHIH_ != nullptr ? adsOESHIH_->Fields()[kFieldLocation].Size() : 0;
    PrintForm("OE1300", PickingSlipParameters(number, locationSize), true);
}

void frmOEForms::cmdPrintInvoice_Click() {
    std::string number;
    // Passes false because no shipment is read again after an invoice; the other two clicks pass
    // true.
    if (TakeNumber(*afecInvoiceNumber_, number))
        PrintForm("OE1400", InvoiceParameters(number, customer_), false);
}

// A control holding only spaces counts as empty. In that case the user sees the message and the
// caller must not print, so each click goes on only when this returns true.
bool frmOEForms::TakeNumber(const ui::AccpacFieldEditControl& control, std::string& number) {
    number = platform::TrimRight(control.Value().ToText(), platform::kSpaces);
    if (!number.empty()) return true;
    platform::GuardedStep("frmOEForms", [&] {
        conAccpac_->PutError(Globals::FormatStringEscaped(App(26222), control.Caption()));
        conAccpac_->ShowErrors();
    });
    return false;
}

// Opening and refreshing share one guarded step: if the print screen cannot be opened, the refresh
// is skipped, and an error from either one ends up in ShowFailure. As the screen runs modally, the
// refresh happens after it has closed.
void frmOEForms::PrintForm(const std::string& uiId, const std::string& parameters, bool refresh) {
    platform::PlatformError failure;
    const bool printed = platform::GuardedStep(
        "frmOEForms",
        [&] {
            OpenPrintScreen(uiId, parameters);
            if (refresh) RefreshShipment();
        },
        &failure);
    if (!printed) ShowFailure(failure);
}

// The platform's popup launcher, modal over the dialog: a new handle of the sign-on for the
// print screen, which gets the parameters.
void frmOEForms::OpenPrintScreen(const std::string& uiId, const std::string& parameters) {
    // The exception does not leave the dialog: the guarded step in PrintForm catches it and the
    // text is shown to the user.
    if (launcher_ == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, "frmOEForms",
                                      "No screen can be launched here.");
    // The new handle is prepared from the launcher's session, not from conAccpac_, and the request
    // is tied to the launcher's window and server name.
    platform::erp::Session& session = launcher_->UISession();
    platform::erp::LaunchTicket ticket = session.PrepareLaunch(uiId, parameters);
    Globals::ModalScreenRequest request{
        ticket.className, ticket.codeBase,   ticket.objectHandle, launcher_->ServerName(),
        parameters,       launcher_->hWnd(), session.SignonID()};
    launcher_->RunModalScreen(request);
}

void frmOEForms::RefreshShipment() {
    if (adsOESHIH_ == nullptr || !adsOESHIH_->Active()) return;
    // The number and the current order are saved first, because the next steps clear the record
    // and switch the key. With the source on order 3, the record is cleared, read by shipment
    // number under order 1, and the source then returns to order 3.
    const Variant shipment = adsOESHIH_->Fields()[kFieldShipmentNumber].Value();
    const int order = adsOESHIH_->Order();
    adsOESHIH_->RecordClear();
    adsOESHIH_->SetOrder(1);
    adsOESHIH_->Fields()[kFieldShipmentNumber].Put(shipment);
    adsOESHIH_->Read();
    adsOESHIH_->SetOrder(order);
}

// Reporting is guarded too, so an error while showing an error does not escape from the click.
// Session, template texts and message boxes are each filled in only when present; the handler is
// called with whatever is available.
void frmOEForms::ShowFailure(const platform::PlatformError& failure) {
    platform::GuardedStep("frmOEForms", [&] {
        platform::sdk::ErrorHandlerContext context;
        if (conAccpac_ != nullptr && conAccpac_->Session())
            context.session = conAccpac_->Session()->Platform();
        if (conAccpac_ != nullptr && conAccpac_->ResTmpl())
            context.templateTexts = conAccpac_->ResTmpl()->Platform();
        context.boxes = Services() != nullptr ? Services()->messageBoxes : nullptr;
        ACCPACSystemManager::StdACCPACErrorHandler(context, failure, true, true);
    });
}

// Activation can happen many times while the dialog is open, for instance on return from a print
// screen; the flag limits the announcement to the first one.
void frmOEForms::FirstActivation() {
    if (activated_) return;
    activated_ = true;
    QZ::AnnouncePopupOpened(conAccpac_, *this);
}

void frmOEForms::MessageBox(const std::string& text) { QZ::ShowPlainMessage(*this, text); }

// Gives an empty text when the connection or its application resources are absent, so callers can
// use the result without a check.
std::string frmOEForms::App(long number) const {
    return conAccpac_ != nullptr && conAccpac_->ResApp() ? conAccpac_->ResApp()->LoadString(number)
                                                         : std::string();
}

}  // namespace qz
