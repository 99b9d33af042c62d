/*
 * Describes the credit-note screen to the shared range screen and creates the controls it adds.
 * The declaration built here goes to the RangeScreen constructor and names data sources, grid
 * columns, control positions, captions and the controls to lock while busy. AddScreenControls then
 * creates the option controls and WireScreen connects their events, so it has to run second.
 * Controls are tied to the declaration by name only, so a renamed control must be changed in each
 * list that mentions it.
 */
#include "platform/erp/Session.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kFieldPostingStatus = 56;
constexpr int kPosted = 2;
constexpr int kLeft = 0;
constexpr int kRight = 1;

RangeScreenDeclaration CreditNotesDeclaration() {
    RangeScreenDeclaration d;
    // In binding order; the four sit in the invisible frame dsFrame.
    d.sources = {
        {"adsOEINVH", "OE0420", "OEINVH_", nullptr},
        // The invoice headers' optional-field view of the catalogue.
        {"adsOEINVHO", "OE0422", "OEINVHO_", "adsOEINVH"},
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
        {"adsOEOFD", "OE0470", "OEOFD_", nullptr},
    };
    // Matches the sources by position: the two invoice views are read-only, the two optional-field
    // sources are not.
    d.readOnly = {true, true, false, false};
    d.sourcesInFrame = true;
    // The source the screen loads its rows from; LoadRows browses it through RangeSource().
    d.rangeSource = "adsOEINVH";
    d.optionalSource = "adsOEINVHO";
    d.applicationOptionalSource = "adsOEOFD";
    d.optionalDefinitionSource = "adsCSOPTFD";
    d.optionalFieldLocation = 5;
    d.loadStartsDisabled = true;
    d.grid = "ag100017";
    d.resultButtons = {"cmdSelectAll", "cmdSelectNone", "cmdProcess", "cmdOpenLog"};
    // In grid order from column 3.
    d.columns = {
        {4, 118, 0, kLeft, ""},   {191, 111, 0, kLeft, ""},
        {44, 119, 0, kLeft, ""},  {47, 85, 0, kLeft, ""},
        {188, 143, 0, kLeft, ""}, {46, 85, 0, kLeft, ""},
        {2, 104, 0, kLeft, ""},   {38, 85, 0, kLeft, ""},
        {5, 140, 0, kLeft, ""},   {76, 58, 22141, kLeft, ""},
        {73, 127, 0, kRight, ""}, {32, 133, 0, kLeft, ""},
        {352, 123, 0, kLeft, ""}, {83, 101, 22699, kLeft, "SALESPEOPL"},
        {17, 119, 0, kLeft, ""},  {94, 66, 0, kLeft, ""},
        {34, 71, 0, kLeft, ""},
    };
    // The controls of frmRange are placed relative to their frame, the options below it.
    d.placements = {
        {"cmdCriteria", 7950, 3150, 1740},
        {"cmdLoad", 9765, 3150, 1740},
        {"afecReturnType", 75, 3720, 5400},
        {"chkSetCreditNoteDate", 75, 4140, 3600},
        {"afecCreditNoteDate", 3750, 4140, 3600},
        {"chkDiscountMiscellaneousCharges", 5550, 3720, 3375},
        {"afecDiscountPercentage", 9000, 3720, 2685},
        {"cmdSelectAll", 5475, 9690, 1740},
        {"cmdSelectNone", 7275, 9690, 1740},
    };
    d.uiCaptions = {{"frmRange", 1021}, {"lblSelectBy", 1020}, {"chkSetCreditNoteDate", 1022}};
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_LogFiles", 22285},
                      {"File_ResetDefaults", 22459},
                      {"Help_Web", 22212}};
    d.appCaptions = {{"cmdOpenLog", 22286}, {"chkDiscountMiscellaneousCharges", 22791}};
    d.helpContext = 6106;
    d.applicationId = "OE";
    d.applicationNameText = 22324;
    d.logPrefix = "CreateOECreditNotes";
    // Limits the list to posted invoices. The field name is taken from the view at run time, so
    // the result has the form (NAME=2), with the view's own name for the field.
    d.staticFilter = [](ui::AccpacDataSource& invoices) {
        return Globals::FormatString(
            "(%s=%s)", invoices.Fields().ByNumber(kFieldPostingStatus).Name(), kPosted);
    };
    // The option controls are locked while busy, so the choices cannot change under a running load
    // or process. The grid and its buttons are listed apart, as they also depend on there being
    // rows.
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "afecReturnType",
                     "chkSetCreditNoteDate", "afecCreditNoteDate",
                     "chkDiscountMiscellaneousCharges", "afecDiscountPercentage", "cmdOpenLog"},
        .needRows = {"ag100017", "cmdSelectAll", "cmdSelectNone", "cmdProcess"},
        .hidden = {"cmdProcess", "APP_Close_Button"},
    };
    // The select buttons start hidden, since there are no rows to tick before the first load.
    d.hiddenAtOpening = {"cmdCancel", "dsFrame", "cmdSelectAll", "cmdSelectNone"};
    d.cancelAtProcess = true;
    return d;
}

}  // namespace

CreditNotesScreen::CreditNotesScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), CreditNotesDeclaration()) {}

CreditNotesScreen::~CreditNotesScreen() = default;

// Keeps the address of each new control. The other methods use these pointers without a null
// check, so this must run before WireScreen and CreateOptionFields.
void CreditNotesScreen::AddScreenControls() {
    afecReturnType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecReturnType");
    chkSetCreditNoteDate_ = &Surface().Add<ui::CheckBox>("chkSetCreditNoteDate");
    afecCreditNoteDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecCreditNoteDate");
    chkDiscountMiscellaneousCharges_ =
        &Surface().Add<ui::CheckBox>("chkDiscountMiscellaneousCharges");
    afecDiscountPercentage_ = &Surface().Add<ui::AccpacFieldEditControl>("afecDiscountPercentage");
}

void CreditNotesScreen::WireScreen() {
    // Not guarded like the handler below, so the date field follows the box on every click event.
    chkSetCreditNoteDate_->OnClick = [this] { SetDateOptionClicked(); };
    // The flag argument is left unnamed because this handler does not reject a value; it only
    // shows or hides the discount options. Values set by code while the screen is opening are
    // passed over, which is why LoadOptions calls ReturnTypeChanged itself.
    afecReturnType_->OnValidate = [this](bool&) {
        if (UserMode() && UIAppIsOpen()) ReturnTypeChanged();
    };
}

// Gives the starting value of the credit-note date. Without a session it falls back to a date
// built from 0, so the caller needs no check of its own.
platform::Date CreditNotesScreen::SessionDate() {
    auto session = Connection().Session();
    return session && session->Platform() != nullptr ? session->Platform()->SessionDate()
                                                     : platform::Date{0};
}

}  // namespace qz
