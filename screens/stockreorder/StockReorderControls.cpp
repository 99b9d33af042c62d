/*
 * Declares the make-up of the reorder screen and builds its own controls. The declaration goes to
 * RangeScreen at construction, and the Add methods later create controls on the surface and keep
 * plain pointers to them. WireScreen then attaches the handlers and creates the grid editing
 * object, so it has to run after AddScreenControls, whose document type control it uses.
 * Drill-downs from the grid are passed on to that editing object.
 */
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Frame.h"
#include "screens/stockreorder/ReorderGridEditing.h"
#include "screens/stockreorder/StockReorderScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// The fourth entry of a source names its parent, or is null. ComposeWithChildren later composes
// parent and child with each other, so adsICUNITro is tied to adsICITEMro. A child stands after
// its parent in the list.
RangeScreenDeclaration StockReorderDeclaration() {
    RangeScreenDeclaration d;
    // In binding order.
    d.sources = {
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsICITEMro", "IC0310", "ICITEM_", nullptr},
        {"adsICITEMOro", "IC0313", "ICICTEMO_", "adsICITEMro"},
        {"adsICITMVro", "IC0340", "", "adsICITEMro"},
        {"adsICUNITro", "IC0750", "", "adsICITEMro"},
        {"adsICITEM", "IC0310", "ICITEM_", nullptr},
        {"adsICITEMO", "IC0313", "ICITEMO_", "adsICITEM"},
        {"adsICITMV", "IC0340", "", "adsICITEM"},
        {"adsICOFD", "IC0377", "ICOFD_", nullptr},
        {"adsPORQNH", "PO0760", "PORQNH_", nullptr},
        {"adsPORQNL", "PO0770", "PORQNL_", nullptr},
        {"adsPORQNC", "PO0750", "PORQNC_", nullptr},
        {"adsPORQNG", "PO0759", "PORQNG_", nullptr},
        {"adsPORQNHO", "PO0763", "PORQNHO_", nullptr},
        {"adsPORQNLO", "PO0773", "PORQNLO_", nullptr},
        {"adsPORQNLV", "PO0777", "PORQNLV_", nullptr},
        {"adsPOPORH", "PO0620", "POPORH_", nullptr},
        {"adsPOPORL", "PO0630", "POPORL_", nullptr},
        {"adsPOPORC", "PO0610", "POPORC_", nullptr},
        {"adsPOPORR", "PO0632", "POPORR_", nullptr},
        {"adsPOPORG", "PO0619", "POPORG_", nullptr},
        {"adsPOPORHO", "PO0623", "POPORHO_", nullptr},
        {"adsPOPORLO", "PO0633", "POPORLO_", nullptr},
        {"adsICREOR", "IC0599", "ICREOR_", nullptr},
        {"adsICREORD", "IC0600", "ICREORD_", "adsICREOR"},
        {"adsICREORO", "IC0601", "", "adsICREOR"},
        {"adsICLOC", "IC0370", "ICLOC_", nullptr},
        {"adsICILOC", "IC0290", "ICILOC_", nullptr},
        {"adsICLOCQT", "IC0374", "ICLOCQT_", nullptr},
        {"adsAPVEN", "AP0015", "APVEN_", nullptr},
    };
    // This differs from the binding order: the requisition and purchase order sets close last,
    // although they stand before the ICREOR and location sources above.
    d.closingOrder = {"adsCSOPTFD", "adsICITEMro", "adsICITEMOro", "adsICITMVro", "adsICUNITro",
                      "adsICITEM",  "adsICITEMO",  "adsICITMV",    "adsICREOR",   "adsICREORD",
                      "adsICREORO", "adsICLOC",    "adsICILOC",    "adsICLOCQT",  "adsAPVEN",
                      "adsPORQNH",  "adsPORQNL",   "adsPORQNC",    "adsPORQNG",   "adsPORQNHO",
                      "adsPORQNLO", "adsPORQNLV",  "adsPOPORH",    "adsPOPORL",   "adsPOPORC",
                      "adsPOPORR",  "adsPOPORG",   "adsPOPORHO",   "adsPOPORLO"};
    // CreateRangeFields takes its item fields from this same source, so the two must change
    // together. adsICITEM is a second source over the same view, and ItemFormatStrip writes into
    // that one instead.
    d.rangeSource = "adsICITEMro";
    d.optionalSource = "adsICITEMOro";
    d.applicationOptionalSource = "adsICOFD";
    d.optionalDefinitionSource = "adsCSOPTFD";
    d.grid = "agItems";
    // The grid's keys are the editing's own (Insert, Delete, then Space, Y and N).
    d.includeKeys = false;
    // The controls of frmRange and frmOptions are placed relative to their frame.
    d.placements = {
        {"afecIncludeItems", 75, 3150, 5400},  {"cmdCriteria", 7950, 3150, 1740},
        {"cmdLoad", 9765, 3150, 1740},         {"afecVendorType", 75, 300, 5400},
        {"afecDocumentType", 5700, 300, 4200}, {"afecRunDate", 75, 660, 3600},
        {"chkCreateSepRqns", 5700, 660, 5700},
    };
    d.uiCaptions = {{"chkCreateSepRqns", 1000}};
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_Settings", 22522},
                      {"File_ResetDefaults", 22459},
                      {"File_Open", 21015},
                      {"Help_Web", 22212}};
    d.appCaptions = {{"frmRange", 22255}, {"frmOptions", 22319}, {"lblSelectBy", 22498}};
    d.helpContext = 6102;
    d.applicationId = "IC";
    d.applicationNameText = 22230;
    // cmdProcess stands in two of these lists and DocumentTypeChanged also looks it up by name, so
    // a rename must reach all of them.
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "frmOptions", "agItems"},
        .needRows = {"cmdSelectAll", "cmdSelectNone", "cmdProcess"},
        .hidden = {"cmdProcess", "APP_Close_Button"},
    };
    return d;
}

}  // namespace

StockReorderScreen::StockReorderScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), StockReorderDeclaration()) {}

// Defined here because ReorderGridEditing is a complete type in this place, which the owning
// pointer editing_ needs in order to delete it.
StockReorderScreen::~StockReorderScreen() = default;

// The control goes into the frame the caller passes in. It has no field until CreateOptionFields
// binds one.
void StockReorderScreen::AddSelectionControls(ui::Control& frame) {
    afecIncludeItems_ = &Surface().Add<ui::AccpacFieldEditControl>("afecIncludeItems", -1, &frame);
}

// The frame is created first because the four controls take it as their parent. The edit controls
// get their fields and start values later, in CreateOptionFields.
void StockReorderScreen::AddScreenControls() {
    auto& frame = Surface().Add<ui::Frame>("frmOptions");
    afecVendorType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecVendorType", -1, &frame);
    afecDocumentType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecDocumentType", -1, &frame);
    afecRunDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecRunDate", -1, &frame);
    chkCreateSepRqns_ = &Surface().Add<ui::CheckBox>("chkCreateSepRqns", -1, &frame);
}

void StockReorderScreen::WireScreen() {
    // LoadOptions and ResetDefaults call DocumentTypeChanged directly, since this handler does
    // nothing unless both conditions hold. The bool argument is left as it came.
    afecDocumentType_->OnValidate = [this](bool&) {
        if (UserMode() && UIAppIsOpen()) DocumentTypeChanged();
    };
    // Each command exists twice, for example as mnuFile_Save and popmnuFile_Save, and both run the
    // same handler.
    for (const std::string prefix : {"mnu", "popmnu"}) {
        Surface().Get(prefix + "File_Save").OnClick = [this] { mnuFile_Save_Click(); };
        Surface().Get(prefix + "File_Open").OnClick = [this] { mnuFile_Open_Click(); };
    }
    editing_ = std::make_unique<ReorderGridEditing>(*this);
    editing_->Wire(*Grid());
}

// Relies on the object made in WireScreen, so it must not be called before that.
void StockReorderScreen::GridLink(int column, int row) { editing_->DrillDown(column, row); }

}  // namespace qz
