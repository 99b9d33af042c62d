/*
 * Sets up the screen in two parts: a declaration that the RangeScreen base works from, and
 * overrides that add what the declaration does not hold. AddResultControls makes the apply-to grid
 * object, so it has to run before WireScreen and SetScreenCaptions, which use it. Actions of both
 * grids run through Guarded, which turns a failure into a message for the user. The type choices
 * made in the selection frame also narrow the document finder.
 */
#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "range/RangeField.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// The event code at which a finder's filter is set; other codes leave the finder alone.
constexpr int kFinderOpening = 4;

// Controls and sources are tied together by name strings here, so a name changed in one list has
// to be changed in the others and where the screen looks it up, such as adsARBTA in CanOpen.
RangeScreenDeclaration ApplyDocumentsDeclaration() {
    RangeScreenDeclaration d;
    // In binding order; they sit in the invisible frame dsFrame.
    d.sources = {
        {"adsAROBL", "AR0036", "AROBL_", nullptr},     {"adsAROBLO", "AR0403", "AROBLO_", nullptr},
        {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr}, {"adsAROFD", "AR0500", "AROFD_", nullptr},
        {"adsARBTA", "AR0041", "CSOPTFD_", nullptr},
    };
    // Matched to the sources by position: adsAROBL and adsAROBLO are read-only, the other three
    // are not. A source inserted above needs its flag inserted at the same place.
    d.readOnly = {true, true, false, false, false};
    d.sourcesInFrame = true;
    d.rangeSource = "adsAROBL";
    d.optionalSource = "adsAROBLO";
    d.applicationOptionalSource = "adsAROFD";
    d.optionalDefinitionSource = "adsCSOPTFD";
    d.optionalFieldLocation = 4;
    d.selectByRows = 3;
    d.loadStartsDisabled = true;
    d.grid = "ag100017";
    d.resultButtons = {"cmdSelectAll", "cmdSelectNone", "cmdProcess", "cmdOpenLog"};
    // The grid counts its documents in lblNumApplyFrom; its Apply column applies (ApplyFromGrid).
    d.recordsLabel = false;
    // The Select-By rows come from the base; the type boxes and the two buttons below share the
    // line at 1740, placed from left to right.
    d.includeKeys = false;
    // The controls of frmRange besides the Select-By rows, relative to the frame.
    d.placements = {
        {"chkPrepayments", 75, 1740, 1800},     {"chkReceipts", 1950, 1740, 1500},
        {"chkUnappliedCash", 3525, 1740, 2000}, {"chkCreditNotes", 5600, 1740, 1800},
        {"cmdCriteria", 7950, 1740, 1740},      {"cmdLoad", 9765, 1740, 1740},
    };
    d.uiCaptions = {{"frmRange", 1027}, {"lblSelectBy", 1026}, {"cmdAutoApply", 1020}};
    d.menuCaptions = {{"Help_Contents", 22638},
                      {"File_LogFiles", 22285},
                      {"File_ResetDefaults", 22459},
                      {"Help_Web", 22212}};
    d.appCaptions = {{"cmdOpenLog", 22286},       {"lblDocumentOrder", 22797},
                     {"chkReceipts", 22445},      {"chkPrepayments", 22380},
                     {"chkUnappliedCash", 22595}, {"chkCreditNotes", 22140}};
    d.helpContext = 6104;
    d.applicationId = "AR";
    d.applicationNameText = 22025;
    d.logPrefix = "ApplyDocuments";
    d.busy = {
        .disabled = {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "cmdOpenLog"},
        .needRows = {"ag100017", "cmdAutoApply", "agDocuments", "cmdSelectAll", "cmdSelectNone",
                     "cmdProcess"},
        .hidden = {"cmdProcess", "APP_Close_Button"},
    };
    d.hiddenAtOpening = {"cmdCancel", "dsFrame", "cmdSelectAll", "cmdSelectNone"};
    d.cancelAtProcess = true;
    return d;
}

}  // namespace

// The hooks passed to applyFrom_ only capture the screen at this point. applyTo_ is still empty
// until AddResultControls, so a hook that uses it, such as shownRow, must not be called before
// then.
ApplyDocumentsScreen::ApplyDocumentsScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreen(std::move(constants), std::move(services), ApplyDocumentsDeclaration()),
      links_(*this),
      applyFrom_(model_, links_, ApplyFromHooks()) {}

ApplyDocumentsScreen::~ApplyDocumentsScreen() = default;

void ApplyDocumentsScreen::AddSelectionControls(ui::Control& frame) {
    frame.SetTag("TFTF");
    // The choice controls are added to the selection frame, while choices_ keeps them and later
    // answers for the order and the type filter.
    choices_.Add(Surface(), frame);
}

// Under the apply-from grid: its count and Auto Apply, then the apply-to grid and its count.
void ApplyDocumentsScreen::AddResultControls() {
    lblNumApplyFrom_ = &Surface().Add<ui::Label>("lblNumApplyFrom");
    lblNumApplyFrom_->SetTag("FFFT");
    Surface().Add<ui::CommandButton>("cmdAutoApply").SetTag("FFTF");
    agDocuments_ = &Surface().Add<ui::AccpacGrid>("agDocuments");
    agDocuments_->SetTag("FTTT");
    // The grid object works on the control just added and on the shared model. Its columns are
    // defined here without titles; those follow in SetScreenCaptions.
    applyTo_ = std::make_unique<ApplyToGrid>(*agDocuments_, model_, ApplyToHooks());
    applyTo_->DefineColumns();
    lblNumApplyTo_ = &Surface().Add<ui::Label>("lblNumApplyTo");
    lblNumApplyTo_->SetTag("FFFT");
}

void ApplyDocumentsScreen::WireScreen() {
    Surface().Get("cmdAutoApply").OnClick = [this] { cmdAutoApply_Click(); };
    applyFrom_.Wire(*Grid());
    // The grid asks for the range state at each call instead of keeping a copy, and its actions
    // get the same failure handling as those of the apply-from grid.
    applyTo_->Wire([this] { return RangeActive(); },
                   [this](const std::function<void()>& action) { Guarded(action); });
}

void ApplyDocumentsScreen::FilterDocumentFinder(ui::AccpacFieldEditControl& edit,
                                                const RangeField* field, int eventCode) {
    // An optional field's finder lists values and not documents, so the type filter would not fit
    // it.
    if (eventCode != kFinderOpening || (field && field->optfield())) return;
    if (edit.Finder().ViewID == RangeSource().ViewID()) {
        // The range and the finder get the same filter, the one LoadRows sets too, so the finder
        // offers the document types a load would take.
        Range()->SetStaticFilter(choices_.TypeFilter());
        edit.Finder().Filter = choices_.TypeFilter();
    }
}

void ApplyDocumentsScreen::SetScreenCaptions() { TitleApplyToColumns(); }

// A failure of a grid action is shown to the user; the model keeps what was done before it.
void ApplyDocumentsScreen::Guarded(const std::function<void()>& action) {
    // GuardedStep returns true when the action ran through; otherwise failure holds what stopped
    // it, and its description is shown.
    platform::PlatformError failure;
    if (platform::GuardedStep(Constants().className, action, &failure)) return;
    PutErrorAndShow(failure.Description());
}

void ApplyDocumentsScreen::PutMessageAndShow(const std::string& text) {
    Connection().PutMessage(text);
    Connection().ShowErrors();
}

std::string ApplyDocumentsScreen::YesNo(bool yes) const { return App(yes ? 20006 : 20002); }

}  // namespace qz
