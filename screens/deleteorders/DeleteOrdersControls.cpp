/*
 * Describes the screen as one value of sources, columns, layout, texts and filter, which the
 * constructor hands to RangeScreen, and adds the controls and menu texts that go beyond it. The
 * parts are tied together by string keys alone, so a renamed control has to be renamed in each
 * list that mentions it and where it is added.
 */
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/CommandButton.h"
#include "range/OrderRangeDeclaration.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kLeft = 0;
constexpr long kImportHelpContext = 110;

// The column entry for field 2 must stay first: kOrderNumberColumn is index 0, and the delete
// question, the run log and the drill-down all read the order number through it. The source
// adsOEORDHOro names adsOEORDHro in its last value, so these two keys change together.
RangeScreenDeclaration DeleteOrdersDeclaration() {
    RangeScreenDeclaration d;
    // In binding order.
    d.sources = {
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsOEORDHro", "OE0520", "ICITEM_", nullptr},
        {"adsOEORDHOro", "OE0522", "ICICTEMO_", "adsOEORDHro"},
        {"adsOEOFD", "OE0470", "ICOFD_", nullptr},
    };
    d.closingOrder = {"adsCSOPTFD", "adsOEORDHro", "adsOEORDHOro"};
    DeclareOrderRange(d);
    // In grid order from column 3; the order uniquifier follows, hidden.
    d.columns = {
        {2, 111, 0, kLeft, ""}, {39, 67, 0, kLeft, ""},
        {40, 67, 0, kLeft, ""}, {53, 123, 0, kLeft, ""},
        {3, 103, 0, kLeft, ""}, {5, 115, 0, kLeft, ""},
        {4, 120, 0, kLeft, ""}, {394, 124, 0, kLeft, ""},
        {38, 93, 0, kLeft, ""}, {78, 101, 22699, kLeft, "SALESPEOPL"},
    };
    // The controls of frmRange are placed relative to their frame.
    d.placements = {
        {"cmdFieldSettings", 6135, 3150, 1740},
        {"cmdCriteria", 7950, 3150, 1740},
        {"cmdLoad", 9765, 3150, 1740},
        {"cmdOpenLog", 7710, 9210, 1740},
    };
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_LogFiles", 22285},
                      {"File_Settings", 22522},
                      {"File_ResetDefaults", 22459},
                      {"Help_Web", 22212}};
    d.appCaptions = {
        {"cmdOpenLog", 22286},    {"frmRange", 22331},     {"lblSelectBy", 22503},
        {"lblSelectFrom", 22198}, {"lblSelectTo", 22572},  {"cmdCriteria", 22034},
        {"cmdLoad", 21011},       {"cmdSelectAll", 22482}, {"cmdSelectNone", 22501},
        {"cmdProcess", 21021},    {"cmdCancel", 21002},    {"cmdFieldSettings", 21038}};
    // The screen prints nothing: no Print Setup.
    d.hiddenAtOpening = {"mnuFile_PrintSetup", "mnuFile_s1", "popmnuFile_PrintSetup",
                         "popmnuFile_s1"};
    d.helpContext = 6107;
    d.logPrefix = "DeleteOrders";
    // Quotes and orders with shipments are never listed.
    d.staticFilter = [](ui::AccpacDataSource&) {
        // Both tests must hold: an order of type 1 with NUMSHPMENT 2 passes the first, fails the
        // second and is not listed. The 4 is the same value as kQuote, which keeps quotes out of
        // the type choices. A shipment made after the Load is caught later, by the delete itself.
        return std::string("(TYPE!=4) AND (NUMSHPMENT=0)");
    };
    // cmdProcess stands in two of these lists. cmdCancel stands in none, and the Load and Import
    // loops poll CheckCancel() while they run.
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdFieldSettings", "cmdLoad", "frmRange", "cmdOpenLog"},
        .needRows = {"agOrders", "cmdSelectAll", "cmdSelectNone", "cmdProcess"},
        .hidden = {"cmdProcess", "APP_Close_Button"},
    };
    return d;
}

}  // namespace

DeleteOrdersScreen::DeleteOrdersScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), DeleteOrdersDeclaration()) {}

DeleteOrdersScreen::~DeleteOrdersScreen() = default;

void DeleteOrdersScreen::AddSelectionControls(ui::Control& frame) { AddFieldSettingsButton(frame); }

void DeleteOrdersScreen::AddResultControls() {
    // The declaration places, captions and disables the button by this key.
    Surface().Add<ui::CommandButton>("cmdOpenLog").SetTag("FFTT");
}

void DeleteOrdersScreen::SetScreenCaptions() {
    SetCaption("mnuFile_Import", Tmpl(1007));
    SetCaption("popmnuFile_Import", Tmpl(1019));
}

void DeleteOrdersScreen::SetScreenMenuHelpIDs() {
    for (const char* key : {"mnuFile_Import", "popmnuFile_Import"}) {
        // Each menu has its own guarded step, so a failure on the first does not keep the second
        // from its help ID; a menu that is not found is passed over.
        platform::GuardedStep(Constants().className, [&] {
            if (ui::Control* menu = Child(key)) menu->SetHelpContextID(kImportHelpContext);
        });
    }
}

}  // namespace qz
