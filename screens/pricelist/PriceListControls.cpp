/*
 * Declares the price list screen's data sources, layout and texts, then creates its own controls
 * and connects their events. The declaration goes to the RangeScreen base once, at construction.
 * The two add methods keep pointers to the edits, which WireScreen and AfterBusyHook use later, so
 * the controls must exist before they are wired. Grid edits are passed on to the cell editor,
 * while AfterBusyHook decides from the rows, the customer and the workbook setting which commands
 * are shown and enabled.
 */
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "screens/pricelist/PriceListCellEditor.h"
#include "screens/pricelist/PriceListPricing.h"
#include "screens/pricelist/PriceListScreen.h"
#include "screens/pricelist/PriceListWorkbook.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// A free function, because its result is an argument of the base constructor and no member of the
// screen exists at that point.
RangeScreenDeclaration PriceListDeclaration() {
    // The last entry of a source row is null or names another source, which must stand in an
    // earlier row: adxOEORDDDL names adxOEORDDD, that one adxOEORDD, and that one adxOEORDH.
    RangeScreenDeclaration d;
    // In binding order; the scratch order set and the look-ups are activated by the screen.
    d.sources = {
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsICITEMro", "IC0310", "ICITEM_", nullptr},
        {"adsICITEMOro", "IC0313", "ICICTEMO_", "adsICITEMro"},
        {"adsICUNITro", "IC0750", "", "adsICITEMro"},
        {"adsICOFD", "IC0377", "ICOFD_", nullptr},
        {"adxOEORDH", "OE0520", "", nullptr},
        {"adxOEORDD", "OE0500", "", "adxOEORDH"},
        {"adxOEORDDS", "OE0508", "", "adxOEORDD"},
        {"adxOEORDDL", "OE0507", "", "adxOEORDD"},
        {"adxOETERMO", "OE0740", "", "adxOEORDH"},
        {"adxOECOINO", "OE0180", "", "adxOEORDH"},
        {"adxOEORDQ", "OE0526", "", "adxOEORDH"},
        {"adxOEORDHO", "OE0522", "", "adxOEORDH"},
        {"adxOEORDDO", "OE0501", "", "adxOEORDD"},
        {"adxOEORDDB", "OE0503", "", "adxOEORDD"},
        {"adxOEORDDD", "OE0502", "", "adxOEORDD"},
        {"adxOEORDDDS", "OE0504", "", "adxOEORDDD"},
        {"adxOEORDDDL", "OE0506", "", "adxOEORDDD"},
        {"adsICITMCro", "IC0319", "", nullptr},
        {"adsARCUSro", "AR0024", "", nullptr},
        {"adsICPCODro", "IC0390", "", nullptr},
        {"adsICCUPRro", "IC0274", "", nullptr},
    };
    d.sourcesInFrame = true;
    d.closingOrder = {"adsCSOPTFD",  "adsICITEMro", "adsICITEMOro", "adxOEORDH",   "adxOEORDD",
                      "adxOEORDDS",  "adxOEORDDL",  "adxOETERMO",   "adxOECOINO",  "adxOEORDQ",
                      "adxOEORDHO",  "adxOEORDDO",  "adxOEORDDB",   "adxOEORDDD",  "adxOEORDDDS",
                      "adxOEORDDDL", "adsICITMCro", "adsARCUSro",   "adsICPCODro", "adsICCUPRro"};
    d.rangeSource = "adsICITEMro";
    d.optionalSource = "adsICITEMOro";
    d.applicationOptionalSource = "adsICOFD";
    d.optionalDefinitionSource = "adsCSOPTFD";
    d.grid = "agItems";
    d.resultButtons = {"cmdRefresh"};
    // The tick column is hidden; its keys belong to the contract column here.
    d.includeKeys = false;
    // The controls of frmRange and frmCustomer are placed relative to their frame.
    d.placements = {
        {"afecIncludeUnits", 75, 3150, 4200},  {"APP_Save_Button", 6135, 3150, 1740},
        {"cmdOpen", 4335, 3150, 1740},         {"cmdCriteria", 7950, 3150, 1740},
        {"cmdLoad", 9765, 3150, 1740},         {"afecCustomer", 75, 300, 4200},
        {"afecCustomerName", 4350, 300, 4500}, {"afecCurrency", 8925, 300, 2580},
        {"afecPriceListCode", 75, 690, 4200},  {"afecPriceListCodeDesc", 4350, 690, 7155},
        {"afecStartDate", 75, 1080, 4200},
    };
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_Settings", 22522},
                      {"File_ResetDefaults", 22459},
                      {"Help_Web", 22212},
                      {"File_Open", 21015}};
    d.appCaptions = {
        {"frmRange", 22255}, {"lblSelectBy", 22498}, {"cmdOpen", 21015}, {"cmdRefresh", 21024}};
    d.uiCaptions = {{"frmCustomer", 1015}};
    d.helpContext = 6103;
    d.applicationId = "IC";
    d.applicationNameText = 22230;
    d.logPrefix = "";
    // The condition is a fixed text, so the source handed in is not used; inactive items and items
    // not for sale stay out of the list.
    d.staticFilter = [](ui::AccpacDataSource&) {
        return std::string("INACTIVE=0 AND SELLABLE!=0");
    };
    // AfterBusyHook also sets cmdOpen, agItems, APP_Save_Button and cmdRefresh, so a change to
    // when one of these is enabled concerns both places.
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdOpen", "cmdLoad", "frmCustomer", "cmdCriteria",
                     "frmRange", "agItems", "APP_Close_Button"},
        .needRows = {"cmdRefresh", "APP_Save_Button"},
        .hidden = {"cmdRefresh"},
    };
    return d;
}

}  // namespace

PriceListScreen::PriceListScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), PriceListDeclaration()) {}

PriceListScreen::~PriceListScreen() = default;

// Both buttons start disabled; AfterBusyHook enables Open whenever it runs, and Save once there
// are rows.
void PriceListScreen::AddSelectionControls(ui::Control& frame) {
    afecIncludeUnits_ = &Surface().Add<ui::AccpacFieldEditControl>("afecIncludeUnits", -1, &frame);
    Surface().Add<ui::CommandButton>("APP_Save_Button", -1, &frame).SetEnabled(false);
    Surface().Add<ui::CommandButton>("cmdOpen", -1, &frame).SetEnabled(false);
}

void PriceListScreen::AddScreenControls() {
    auto& frame = Surface().Add<ui::Frame>("frmCustomer");
    const auto edit = [&](const char* name) {
        return &Surface().Add<ui::AccpacFieldEditControl>(name, -1, &frame);
    };
    afecCustomer_ = edit("afecCustomer");
    afecCustomerName_ = edit("afecCustomerName");
    afecCurrency_ = edit("afecCurrency");
    afecPriceListCode_ = edit("afecPriceListCode");
    afecPriceListCodeDesc_ = edit("afecPriceListCodeDesc");
    afecStartDate_ = edit("afecStartDate");
    // These three are for display; the user types only the customer, the price list code and the
    // start date.
    afecCustomerName_->SetEnabled(false);
    afecCurrency_->SetEnabled(false);
    afecPriceListCodeDesc_->SetEnabled(false);
}

// Needs the controls in place: the customer edit, the price list edit and the grid are used
// directly, whereas a button or menu key that is not found is passed over.
void PriceListScreen::WireScreen() {
    const auto on = [this](const std::string& key, void (PriceListScreen::*handler)()) {
        // The click handler copies the member pointer, since the parameter is gone by the time a
        // click arrives.
        if (ui::Control* control = Surface().Find(key))
            control->OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdRefresh", &PriceListScreen::cmdRefresh_Click);
    on("cmdOpen", &PriceListScreen::mnuFile_Open_Click);
    on("APP_Save_Button", &PriceListScreen::mnuFile_Save_Click);
    // The menu bar and the popup menu carry the same commands, such as mnuFile_Open and
    // popmnuFile_Open, and both run one handler.
    for (const std::string prefix : {"mnu", "popmnu"}) {
        on(prefix + "File_Open", &PriceListScreen::mnuFile_Open_Click);
        on(prefix + "File_Save", &PriceListScreen::mnuFile_Save_Click);
    }
    afecCustomer_->OnValidate = [this](bool& cancel) {
        // Outside user mode, or while the application is not open, the value is left unchecked and
        // cancel unchanged.
        if (!UserMode() || !UIAppIsOpen()) return;
        cancel = !ValidateCustomer(false);
        // Runs whether or not the customer was accepted, because the grid and Refresh depend on
        // the customer field having a value.
        AfterBusyHook();
    };
    afecPriceListCode_->OnValidate = [this](bool& cancel) {
        if (!UserMode() || !UIAppIsOpen()) return;
        cancel = !ValidatePriceList(false);
        AfterBusyHook();
    };
    ui::AccpacGrid& grid = *Grid();
    grid.OnGotFocus = [this] { GridFocusReceived(); };
    grid.OnLostFocus = [this] { GridFocusLost(); };
    grid.OnBeforeEdit = [this](int column, int row) {
        // EditingReady comes first, so the cell editor is not touched before it may be used.
        // MayEdit also stores the cell's text, which EditEnded later compares with the new text
        // and puts back on a refusal.
        return EditingReady() && cellEditor_->MayEdit(column, row);
    };
    grid.OnEditorSetup = [this](int column, int row, ui::AccpacFieldEditControl& editor) {
        if (EditingReady()) cellEditor_->SetUp(column, row, editor);
    };
    grid.OnFinderOpening = [this](int column, int row, ui::AccpacFieldEditControl& editor) {
        // Set up again at each opening, so the unit finder follows the item now in the row.
        if (EditingReady()) cellEditor_->SetUpFinder(column, row, editor);
    };
    grid.OnEditEnded = [this](int column, int row, ui::AccpacFieldEditControl& editor,
                              bool committed) {
        if (EditingReady()) cellEditor_->EditEnded(column, row, editor, committed);
    };
    grid.OnRowLeft = [this](int row) { RowLeft(row); };
    grid.OnActiveRowChanged = [this](int reason) { ActiveRowChanged(reason); };
    grid.OnCellClick = [this](int column, int row) { ContractClicked(column, row); };
    grid.OnCustomButtonClick = [this](int column, int row) {
        if (column == columns_.item) DrillDownItem(row);
    };
    // This event gives the row before the column, unlike the other grid events here; the text
    // argument is dropped.
    grid.OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift, bool ctrl,
                        bool alt) { GridKey(keyCode, row, column, shift, ctrl, alt); };
}

void PriceListScreen::SetScreenCaptions() {
    SetCaption("APP_Save_Button", Tmpl(1028));
    for (const std::string prefix : {"mnu", "popmnu"}) SetCaption(prefix + "File_Save", Tmpl(1028));
    SetCaption("cmdCancel", App(21002));
}

// Also false while there is no range, so callers need no test of their own.
bool PriceListScreen::HasRows() const { return Range() != nullptr && Range()->RowsCount() > 0; }

// After a run, a header change or a setting: the workbook commands show as the setting and the
// spreadsheet application allow, the grid takes edits only for a customer, the label is empty.
void PriceListScreen::AfterBusyHook() {
    const bool workbook = WorkbookCommandsShown();
    for (const char* key : {"mnuFile_Open", "popmnuFile_Open", "mnuFile_Save", "popmnuFile_Save",
                            "cmdOpen", "APP_Save_Button"})
        SetVisibleFlag(key, workbook);
    // Opening a workbook needs neither rows nor a customer, so the button is limited here by its
    // visibility alone.
    SetEnabledFlag("cmdOpen", true);
    const bool customer = afecCustomer_ != nullptr && !afecCustomer_->Value().ToText().empty();
    SetEnabledFlag("agItems", customer);
    SetEnabledFlag("APP_Save_Button", HasRows());
    // With 12 rows and an empty customer, Save is enabled but Refresh is not, as it needs both.
    SetEnabledFlag("cmdRefresh", HasRows() && customer);
    if (RecordsLabel() != nullptr) RecordsLabel()->SetCaption("");
}

}  // namespace qz
