/*
 * Describes the ship orders screen to its RangeScreen base and adds the controls, handlers and
 * captions that are this screen's own. The declaration is plain data handed over by the
 * constructor: sources, placements, captions, static filter and busy lists. The Add methods create
 * controls and keep pointers to them; WireScreen then fetches the sources and the grid and binds
 * the events, so it must run after the selection controls exist. Controls are tied to their
 * placements, captions and busy lists by name, so renaming one means changing its entries in the
 * declaration too.
 */
#include "platform/erp/FreeField.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "range/OrderRangeDeclaration.h"
#include "screens/shiporders/ApproverValidation.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// Positions in the order header's field list, not values. The static filter uses them to look up
// the field names.
constexpr int kFieldOrderStatus = 39;
constexpr int kFieldCompletion = 129;
constexpr int kFieldOnHold = 52;

// Collects what the base needs to know before a control exists. DeclareOrderRange adds to the same
// object after the sources and closing order are set; the assignments that follow it have the last
// word on the members they name.
RangeScreenDeclaration ShipOrdersDeclaration() {
    RangeScreenDeclaration d;
    // In creation order; the header's lines and optional fields hang under it.
    d.sources = {
        {"adsOEORDHro", "OE0520", "ICITEM_", nullptr},
        {"adsOEORDDro", "OE0500", "", "adsOEORDHro"},
        {"adsOEORDHOro", "OE0522", "ICICTEMO_", "adsOEORDHro"},
        {"adsICITEM", "IC0310", "ICITEM_", nullptr},
        {"adsICLOC", "IC0370", "ICLOC_", nullptr},
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsOEOFD", "OE0470", "ICOFD_", nullptr},
        {"adsOESHIH", "OE0692", "OESHIH_", nullptr},
        {"adsOEINVH", "OE0420", "OEINVH_", nullptr},
    };
    d.closingOrder = {"adsCSOPTFD", "adsOEORDHro", "adsOEORDDro", "adsOEORDHOro",
                      "adsICITEM",  "adsICLOC",    "adsOESHIH",   "adsOEINVH"};
    DeclareOrderRange(d);
    d.resultButtons = {"cmdSelectAll", "cmdSelectNone", "cmdInvoiceAll", "cmdInvoiceNone",
                       "cmdProcess",   "cmdOpenLog",    "cmdOEForms"};
    // The screen's own clicks and keys tick the invoice column with the ship column.
    d.includeKeys = false;
    // Design positions in twips; controls inside frmRange are placed relative to it.
    d.placements = {{"cboLocation", 75, 3150, 3405},
                    {"afecLocation", 3600, 3150, 2940},
                    {"cmdCriteria", 75, 3525, 2100},
                    {"optAllItems", 2325, 3525, 2100},
                    {"optSepecificItems", 4500, 3525, 1950},
                    {"afecItemZoom", 6525, 3525, 2940},
                    {"chkOnlyShipOrdersThatHaveBeenPrepaid", 75, 3900, 9390},
                    {"lblOrderDetailQuantities", 75, 4275, 2010},
                    {"cboOrderDetailQuantities", 2160, 4275, 4155},
                    {"cmdFieldSettings", 6375, 4275, 2085},
                    {"cmdLoad", 8535, 4275, 990},
                    {"afecShipmentDate", 75, 4875, 3075},
                    {"afecInvoiceDate", 3225, 4875, 3075},
                    {"afecApprovedBy", 75, 5250, 3675},
                    {"lblPassword", 3825, 5250, 1005},
                    {"txtPassword", 4875, 5250, 1800},
                    {"cmdSelectAll", 75, 9525, 1740},
                    {"cmdSelectNone", 1875, 9525, 1740},
                    {"cmdInvoiceAll", 3675, 9525, 1740},
                    {"cmdInvoiceNone", 5475, 9525, 1740},
                    {"cmdProcess", 75, 9900, 1740},
                    {"cmdCancel", 75, 9900, 1740},
                    {"cmdOpenLog", 1875, 9900, 1740},
                    {"lblRecordsSelected", 3750, 9945, 2400},
                    {"cmdOEForms", 6225, 9900, 1650},
                    {"APP_Close_Button", 7950, 9900, 1740}};
    d.appCaptions = {{"cmdOpenLog", 22286},
                     {"frmRange", 22331},
                     {"lblSelectBy", 22503},
                     {"cmdInvoiceAll", 22233},
                     {"cmdInvoiceNone", 22239},
                     {"cmdOEForms", 22310},
                     {"cmdFieldSettings", 21038},
                     {"optAllItems", 22047},
                     {"optSepecificItems", 22544},
                     {"chkOnlyShipOrdersThatHaveBeenPrepaid", 22841},
                     {"lblOrderDetailQuantities", 22524}};
    d.menuCaptions = {
        {"File_Settings", 22522}, {"File_ResetDefaults", 22459}, {"File_LogFiles", 22285}};
    d.helpContext = 6101;
    d.logPrefix = "ShipOrders";
    // Keeps the browse to orders that may be shipped, whatever range the user enters. With field
    // names A, B and C the text becomes "(A=1) AND (B<3) AND (C=0)". The names are read from the
    // source when the filter is asked for, so the source must be open by then.
    d.staticFilter = [](ui::AccpacDataSource& orders) {
        auto& fields = orders.Fields();
        return Globals::FormatString(
            "(%s=%s) AND (%s<%s) AND (%s=0)", fields[kFieldOrderStatus].Name(), 1,
            fields[kFieldCompletion].Name(), 3, fields[kFieldOnHold].Name());
    };
    // cmdProcess stands in both needRows and hidden. It shares its place (75, 9900) with
    // cmdCancel, which is in none of these lists, so hiding cmdProcess during a run leaves that
    // spot to cmdCancel.
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdFieldSettings", "cmdLoad", "frmRange", "cboLocation",
                     "afecLocation", "afecShipmentDate", "afecInvoiceDate", "cmdOpenLog"},
        .needRows = {"agOrders", "cmdSelectAll", "cmdSelectNone", "cmdInvoiceAll", "cmdInvoiceNone",
                     "cmdProcess", "cmdOEForms"},
        .hidden = {"cmdProcess", "cmdOEForms", "APP_Close_Button"},
    };
    return d;
}

}  // namespace

ShipOrdersScreen::ShipOrdersScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), ShipOrdersDeclaration()) {}

// Defined here, where ApproverValidation is a complete type, because the unique_ptr in approval_
// needs that to delete its object.
ShipOrdersScreen::~ShipOrdersScreen() = default;

// Creates the controls inside the range frame; passing the frame as parent is what makes their
// declared positions relative to it. All Items starts chosen, so the item button starts hidden to
// match. No click handler is bound yet at this point, so setting the option here does not run
// ItemOption_Click.
void ShipOrdersScreen::AddSelectionControls(ui::Control& frame) {
    frame.SetCaption("Order Range");
    cboLocation_ = &Surface().Add<ui::ComboBox>("cboLocation", -1, &frame);
    cboLocation_->SetStyle(ui::ComboBox::kDropdownList);
    afecLocation_ = &Surface().Add<ui::AccpacFieldEditControl>("afecLocation", -1, &frame);
    afecLocation_->SetViewFinderButton(true);
    optAllItems_ = &Surface().Add<ui::OptionButton>("optAllItems", -1, &frame);
    optSepecificItems_ = &Surface().Add<ui::OptionButton>("optSepecificItems", -1, &frame);
    optAllItems_->SetValue(platform::Variant(true));
    auto& zoom = Surface().Add<ui::AccpacFieldEditControl>("afecItemZoom", -1, &frame);
    zoom.SetVisible(false);
    zoom.SetViewFinderButton(true);
    chkPrepaid_ = &Surface().Add<ui::CheckBox>("chkOnlyShipOrdersThatHaveBeenPrepaid", -1, &frame);
    lblQuantities_ = &Surface().Add<ui::Label>("lblOrderDetailQuantities", -1, &frame);
    cboQuantities_ = &Surface().Add<ui::ComboBox>("cboOrderDetailQuantities", -1, &frame);
    cboQuantities_->SetStyle(ui::ComboBox::kDropdownList);
    AddFieldSettingsButton(frame);
}

void ShipOrdersScreen::AddScreenControls() {
    afecShipmentDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecShipmentDate");
    afecInvoiceDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecInvoiceDate");
    afecApprovedBy_ = &Surface().Add<ui::AccpacFieldEditControl>("afecApprovedBy");
    Surface().Add<ui::Label>("lblPassword");
    txtPassword_ = &Surface().Add<ui::TextBox>("txtPassword");
    txtPassword_->SetPasswordChar("*");
}

void ShipOrdersScreen::AddResultControls() { Surface().Get("cmdOEForms").SetTag("FFTT"); }

// Caches the grid, the records label and the data sources under member names, then binds the
// events. The other methods use these pointers without a null test, so nothing may load rows or
// handle clicks before this has run.
void ShipOrdersScreen::WireScreen() {
    agOrders_ = Grid();
    lblRecordsSelected_ = RecordsLabel();
    adsOEORDHro_ = Source("adsOEORDHro");
    adsOEORDDro_ = Source("adsOEORDDro");
    adsOEORDHOro_ = Source("adsOEORDHOro");
    adsICITEM_ = Source("adsICITEM");
    adsICLOC_ = Source("adsICLOC");
    adsCSOPTFD_ = Source("adsCSOPTFD");
    adsOEOFD_ = Source("adsOEOFD");
    adsOESHIH_ = Source("adsOESHIH");
    adsOEINVH_ = Source("adsOEINVH");
    // Binds a parameterless click method to a control found by name. The inner lambda copies the
    // method pointer, since the parameter is gone by the time a click arrives.
    const auto on = [this](const std::string& name, void (ShipOrdersScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdSelectAll", &ShipOrdersScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &ShipOrdersScreen::cmdSelectNone_Click);
    on("cmdInvoiceAll", &ShipOrdersScreen::cmdInvoiceAll_Click);
    on("cmdInvoiceNone", &ShipOrdersScreen::cmdInvoiceNone_Click);
    on("cmdOEForms", &ShipOrdersScreen::cmdOEForms_Click);
    cboLocation_->OnClick = [this] { cboLocation_Click(); };
    Surface().GetAs<ui::AccpacFieldEditControl>("afecItemZoom").OnButton = [this](int, int) {
        afecItemZoom_Button();
    };
    // Both option buttons report the same thing, whether Specific Items is in force. This one
    // therefore passes its value negated: All Items on gives false.
    optAllItems_->OnClick = [this] { ItemOption_Click(!optAllItems_->Value().ToBool()); };
    optSepecificItems_->OnClick = [this] {
        ItemOption_Click(optSepecificItems_->Value().ToBool());
    };
    afecLocation_->OnValidate = [this](bool& cancel) { afecLocation_Validate(cancel); };
    agOrders_->OnCellClick = [this](int column, int row) { GridCellClick(column, row); };
    agOrders_->OnCustomButtonClick = [this](int column, int row) { GridCustomButton(column, row); };
    // The key event passes the row before the column, while the click events pass the column
    // first. The text argument is dropped because GridKey works from the key code.
    agOrders_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                              bool ctrl,
                              bool alt) { GridKey(keyCode, row, column, shift, ctrl, alt); };
}

// List index 1 is the choice of a single location. LinesFilter and ValidateLocation test the same
// index, so the order of the list entries matters to them too.
void ShipOrdersScreen::cboLocation_Click() {
    SetVisibleFlag("afecLocation", cboLocation_->ListIndex() == 1);
}

// The item list's button shows with Specific Items; either choice empties the grid.
void ShipOrdersScreen::ItemOption_Click(bool specificItems) {
    SetVisibleFlag("afecItemZoom", specificItems);
    // The loaded rows were picked under the former choice and may not fit the new one. Range() can
    // still be null here, hence the test.
    if (Range()) Range()->ClearGrid();
}

void ShipOrdersScreen::SetScreenCaptions() {
    // LinesFilter goes by position in this list: index 1 (22427) adds the back-order condition and
    // index 2 (22428) the committed one, while 0 and 3 add nothing. Reordering the numbers would
    // change which lines are loaded. Clearing first keeps a second call from doubling the entries.
    platform::GuardedStep(Constants().className, [&] {
        cboQuantities_->Clear();
        for (long number : {22050L, 22427L, 22428L, 22048L}) cboQuantities_->AddItem(App(number));
    });
}

void ShipOrdersScreen::SetScreenMenuHelpIDs() {
    const std::pair<const char*, long> entries[] = {{"mnuFile_PrintSetup", 130},
                                                    {"popmnuFile_PrintSetup", 130},
                                                    {"mnuFile_Import", 110},
                                                    {"popmnuFile_Import", 110}};
    for (const auto& [key, id] : entries) {
        // Each key has a guarded step of its own, so a menu entry that cannot be found does not
        // keep the following ones from getting their help number.
        platform::GuardedStep(Constants().className,
                              [&] { Surface().GetByKey(key).SetHelpContextID(id); });
    }
}

// Gives an empty text while there is no range or the order column has no position yet. LoadRows
// puts the result into its progress text.
std::string ShipOrdersScreen::OrderColumnDescription() const {
    if (!Range() || colOrder_ <= 0) return {};
    return Range()->DisplayField(colOrder_)->Description;
}

}  // namespace qz
