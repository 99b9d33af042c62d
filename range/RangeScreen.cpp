/*
 * Runs a screen that selects records by range: it builds the controls from a declaration, binds
 * the data sources, sets up a RangeModule engine over them and turns clicks and keys into engine
 * calls. InitializeControlsHook must run before InitScreen, which creates the settings, the
 * optional run log and then the engine that is handed pointers to both. Grid handlers test
 * RangeActive first, and most engine work runs in guarded steps so that one failure does not stop
 * the steps after it. What differs between screens comes from the declaration and from calls such
 * as LoadRows and GridLink.
 */
#include "range/RangeScreen.h"

#include "frame/DesktopServices.h"
#include "frame/HelpIDs.h"
#include "frame/NotesLauncher.h"
#include "frame/ScreenProperties.h"
#include "frame/ScreenRequests.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "range/RangeTexts.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsPaths.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr double kRowHeight = 315;
// Key codes compared in IncludeKey: the space bar and the letter keys Y (89) and N (78).
constexpr int kKeySpace = 32;
constexpr int kKeyYes = 89;
constexpr int kKeyNo = 78;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;

}  // namespace

// The busy controls are read from the member, not from the parameter, whose content has already
// been moved away.
RangeScreen::RangeScreen(ScreenConstants constants, ScreenServices services,
                         RangeScreenDeclaration declaration)
    : CommandScreen(std::move(constants), std::move(services)),
      declaration_(std::move(declaration)) {
    DeclareBusyControls(declaration_.busy);
}

RangeScreen::~RangeScreen() = default;

// ---- Controls ----

void RangeScreen::InitializeControlsHook() {
    // Controls are added before they are wired, because WireStandard finds them by name and
    // WireGrid uses the grid_ that AddResults sets. Placement comes last, when everything it may
    // move exists.
    AddRangeControls();
    AddScreenControls();
    AddResults();
    AddResultControls();
    // Without sourcesInFrame the parent is null and no frame is added for the data sources.
    ui::Control* frame =
        declaration_.sourcesInFrame ? &Surface().Add<ui::Frame>("dsFrame") : nullptr;
    sources_ = RangeScreenSurface::AddDataSources(Surface(), declaration_.sources, frame);
    WireStandard();
    WireScreen();
    PlaceControls();
}

void RangeScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    selectBy_.Add(Surface(), frame, declaration_.selectByRows);
    AddSelectionControls(frame);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    auto& load = Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame);
    if (declaration_.loadStartsDisabled) load.SetEnabled(false);
}

void RangeScreen::AddFieldSettingsButton(ui::Control& frame) {
    Surface().Add<ui::CommandButton>("cmdFieldSettings", -1, &frame);
}

void RangeScreen::AddResults() {
    const RangeScreenSurface::Results results = RangeScreenSurface::AddResults(
        Surface(), declaration_.grid, declaration_.resultButtons, declaration_.recordsLabel);
    grid_ = results.grid;
    recordsLabel_ = results.recordsLabel;
}

void RangeScreen::WireStandard() {
    // A name with no control on this screen is passed over, so a screen may leave out any of these
    // buttons without further change here.
    const auto on = [this](const std::string& name, void (RangeScreen::*handler)()) {
        if (ui::Control* control = Child(name))
            control->OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &RangeScreen::cmdLoad_Click);
    on("cmdProcess", &RangeScreen::cmdProcess_Click);
    on("cmdSelectAll", &RangeScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &RangeScreen::cmdSelectNone_Click);
    on("cmdCriteria", &RangeScreen::cmdCriteria_Click);
    on("cmdOpenLog", &RangeScreen::cmdOpenLog_Click);
    on("cmdFieldSettings", &RangeScreen::cmdFieldSettings_Click);
    selectBy_.Wire(*this);
    WireGrid();
}

void RangeScreen::WireGrid() {
    // Without includeKeys no key handler is set, and rows are then ticked by clicking the Include
    // cell or through the select buttons.
    if (declaration_.includeKeys)
        grid_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                              bool ctrl,
                              bool alt) { IncludeKey(keyCode, row, column, shift, ctrl, alt); };
    grid_->OnCellClick = [this](int column, int row) { CellClick(column, row); };
    grid_->OnCustomButtonClick = [this](int column, int row) { ShowLink(column, row); };
}

void RangeScreen::PlaceControls() {
    // The declared placements run after the standard ones, so a placement for a Select-By control
    // overrides its standard position. Each placed control gets the common row height.
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : declaration_.placements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

namespace {

// The captions every range screen's standard controls show; a screen's own table may override them.
const RangeScreenDeclaration::Captions& StandardRangeCaptions() {
    // Built on the first call and kept for the life of the program, which makes it valid to return
    // a reference.
    static const RangeScreenDeclaration::Captions captions = {
        {"lblSelectFrom", RangeTexts::kFrom},
        {"lblSelectTo", RangeTexts::kTo},
        {"cmdCriteria", RangeTexts::kCriteriaCaption},
        {"cmdLoad", RangeTexts::kLoadCaption},
        {"cmdSelectAll", RangeTexts::kSelectAllCaption},
        {"cmdSelectNone", RangeTexts::kSelectNoneCaption},
        {"cmdProcess", RangeTexts::kProcessCaption},
        {"cmdCancel", RangeTexts::kCancelCaption}};
    return captions;
}

}  // namespace

// Later steps win over earlier ones. A screen whose appCaptions name cmdLoad shows its own text
// instead of the standard Load caption, and SetScreenCaptions has the last word.
void RangeScreen::SetCaptions() {
    SetAppCaptions(StandardRangeCaptions());
    for (const auto& [key, number] : declaration_.uiCaptions) SetCaption(key, UI(number));
    SetMenuCaptions(declaration_.menuCaptions);
    SetAppCaptions(declaration_.appCaptions);
    SetScreenCaptions();
}

ui::AccpacDataSource* RangeScreen::Source(const std::string& name) const {
    return RangeScreenSurface::FindDataSource(sources_, name);
}

// The declaration's rangeSource must name one of the added sources, since the pointer is
// dereferenced untested.
ui::AccpacDataSource& RangeScreen::RangeSource() const { return *Source(declaration_.rangeSource); }

// The engine exists only between InitRangeModule and ReleaseScreenObjects, so events arriving
// outside that time are turned away here.
bool RangeScreen::RangeActive() const { return range_ && UserMode() && UIAppIsOpen(); }

// Here nothingTicked is the number of an application text, shown when no row is included. Without
// an engine the answer is false and no message appears.
bool RangeScreen::RowsTicked(long nothingTicked) {
    if (!range_) return false;
    if (range_->RecordsIncluded() > 0) return true;
    PutErrorAndShow(App(nothingTicked));
    return false;
}

void RangeScreen::ShowActiveRowItemNotes(int itemColumn) {
    if (!RangeActive() || !grid_->EffectivelyEnabled()) return;
    platform::GuardedStep(Constants().className, [&] {
        const int row = range_->ActiveRow();
        // The active row can lie outside the loaded rows, for instance when the grid is empty, so
        // it is checked before the cell is read.
        if (row < 0 || row >= range_->RowsCount()) return;
        const std::string item(platform::os::TrimBlanks(range_->GetCellData(itemColumn, row)));
        if (item.empty()) return;
        NotesLauncher::ForThisProcess().ShowNotes(Connection(), Properties().ObjectHandle(),
                                                  NotesLauncher::kItem, item);
    });
}

bool RangeScreen::HasRows() const { return range_ != nullptr && range_->RowsCount() > 0; }

void RangeScreen::AfterBusyHook() {
    if (range_) range_->DisplayRecordsIncluded();
}

// ---- Opening and closing ----

void RangeScreen::OpenDataSources() {
    try {
        BindSources();
        OpenScreenViews();
    } catch (...) {
        // The failure is captured before the cleanup and rethrown after it. Each cleanup step is
        // guarded, so an error while clearing or closing cannot replace the one that explains why
        // opening failed.
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        platform::GuardedStep(Constants().className, [&] { ClearScreenHook(); });
        platform::GuardedStep(Constants().className, [&] { CloseDataSources(); });
        throw failure;
    }
}

void RangeScreen::BindSources() {
    // readOnly runs parallel to the sources and may be shorter: with three sources and a single
    // true, the first is bound read-only and the other two are not.
    for (size_t i = 0; i < sources_.size(); ++i)
        BindDataSource(*sources_[i], i < declaration_.readOnly.size() && declaration_.readOnly[i]);
}

// Returns true only when every step has finished. A failed INICreate shows its own text, a refusal
// by CanOpen returns without a message here, and an exception is shown from the catch block.
bool RangeScreen::InitScreen() {
    bool ready = false;
    try {
        if (!Connection().INICreate()) {
            PutErrorAndShow(Globals::FormatStringEscaped(App(26022), Connection().ProductName()));
            return false;
        }
        for (const std::string& key : declaration_.hiddenAtOpening) SetVisibleFlag(key, false);
        if (!CanOpen()) return false;
        HelpIDs::SetHelpContextIDs(Surface(), declaration_.helpContext);
        // Settings and run log come before InitRangeModule, which passes their raw pointers to the
        // engine. With an empty logPrefix runLog_ stays null and the engine gets no run log.
        settings_ = std::make_unique<SessionRangeSettings>(Connection());
        if (!declaration_.logPrefix.empty())
            runLog_ = std::make_unique<ConnectionRunLog>(Connection());
        PrepareOpening();
        InitRangeModule();
        // The lists and combo boxes are set up here before LoadOptions restores the saved choices,
        // which are matched against the combo box entries.
        RefreshScreen();
        LoadOptions();
        if (declaration_.cancelAtProcess) PlaceCancelAtProcess();
        AfterOpening();
        ready = true;
    } catch (...) {
        // Messages already waiting on the connection are discarded, so only the description of
        // this exception is shown.
        Connection().ClearErrors();
        Connection().PutError(platform::CurrentError(Constants().className).Description());
        Connection().ShowErrors();
    }
    return ready;
}

// A closingOrder replaces the order of declaration completely, so a source it leaves out is not
// deactivated here. Each source is closed in its own guarded step, so one that fails does not keep
// the others open.
void RangeScreen::CloseDataSources() {
    std::vector<ui::AccpacDataSource*> closing = sources_;
    if (!declaration_.closingOrder.empty()) {
        closing.clear();
        for (const std::string& name : declaration_.closingOrder) closing.push_back(Source(name));
    }
    for (ui::AccpacDataSource* source : closing) {
        if (source != nullptr)
            platform::GuardedStep(Constants().className, [&] { source->SetActive(false); });
    }
    CloseScreenViews();
}

void RangeScreen::ReleaseScreenObjects() {
    platform::GuardedStep(Constants().className, [&] { ReleaseScreen(); });
    // The engine goes before settings_ and runLog_ because it was given raw pointers to them; the
    // reverse order would leave it holding dangling pointers while it is destroyed.
    platform::GuardedStep(Constants().className, [&] { range_.reset(); });
    platform::GuardedStep(Constants().className, [&] { settings_.reset(); });
    platform::GuardedStep(Constants().className, [&] { runLog_.reset(); });
}

// Gives cmdCancel the exact position and size of cmdProcess, so it must run after the controls
// have been placed.
void RangeScreen::PlaceCancelAtProcess() {
    const ui::Control& process = Surface().Get("cmdProcess");
    Surface()
        .Get("cmdCancel")
        .Move(process.Left(), process.Top(), process.Width(), process.Height());
}

// ---- The engine and its grid ----

void RangeScreen::InitRangeModule() {
    range_ =
        std::make_unique<RangeModule>(RangeServices{settings_.get(), runLog_.get(), Services().ui});
    // When the range fields are not available the engine is still initialized, but without
    // Select-By rows, range fields or columns, so the rest of the opening has an engine to call.
    const bool available = RangeFieldsAvailable();
    range_->Initialize(&Connection(), UIAppControls().get(), declaration_.logPrefix, "",
                       EngineSetup(available));
    // Column and row are passed on by reference, as the engine's event hands them over.
    range_->Events().OnFormatCell = [this](std::int16_t& column, std::int16_t& row) {
        FormatCell(column, row);
    };
    ConnectEngine(*range_);
    if (!available) return;
    CreateRangeFields();
    CreateColumns();
    CreateScreenFields();
}

// Without rows the three control lists stay empty, so loops over them, such as those in
// RangeSavedChoices, have nothing to do. StaticFilter is evaluated once, here, from the range
// source.
RangeModuleSetup RangeScreen::EngineSetup(bool withRows) const {
    RangeModuleSetup setup;
    setup.ds = Source(declaration_.rangeSource);
    setup.dsOpt = Source(declaration_.optionalSource);
    setup.dsApplOpt = Source(declaration_.applicationOptionalSource);
    setup.dsCSOPTFD = Source(declaration_.optionalDefinitionSource);
    setup.OptionalFieldLocation = declaration_.optionalFieldLocation;
    setup.bUserDefinedRangeFields = declaration_.userDefinedRangeFields;
    setup.ag = grid_;
    setup.lblRecordsIncluded = recordsLabel_;
    setup.cmdCriteria = Child("cmdCriteria");
    setup.AppID = declaration_.applicationId;
    setup.AppName = App(declaration_.applicationNameText);
    if (declaration_.staticFilter) setup.StaticFilter = declaration_.staticFilter(RangeSource());
    if (withRows) {
        setup.cbo = selectBy_.cbo;
        setup.afeFrom = selectBy_.afeFrom;
        setup.afeTo = selectBy_.afeTo;
        setup.Selections = static_cast<int>(selectBy_.cbo.size());
    }
    return setup;
}

void RangeScreen::CreateColumns() {
    // Emptied first so that a repeated call does not add to the columns of an earlier one.
    columns_.clear();
    ui::AccpacDataSource& source = RangeSource();
    for (const RangeScreenDeclaration::Column& column : declaration_.columns) {
        const std::string caption = column.caption != 0 ? App(column.caption) : std::string();
        // A column is declared by field number while FieldRef wants the index, so the number is
        // looked up in the source first. A caption number of 0 gives an empty caption instead of
        // looking up a text.
        const FieldRef field =
            FieldRef::OfDataSource(source, source.Fields().ByNumber(column.field).Index());
        columns_.push_back(range_->CreateDisplayField(field, caption, column.width,
                                                      column.alignment, false, column.name,
                                                      kFieldDecimals, true));
    }
}

// Only the engine's part is guarded: when it fails, SetupScreenGrid still runs, and an exception
// from that one reaches the caller.
void RangeScreen::SetupGrid() {
    platform::GuardedStep(Constants().className, [&] { range_->SetupGrid(); });
    SetupScreenGrid();
}

void RangeScreen::RefreshScreen() {
    // Each step has its own guard, so combo boxes that cannot be filled do not keep the grid from
    // being set up.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->ResetLists(); });
    step([&] { range_->SetComboBoxes(); });
    SetupGrid();
    LeaveBusy();
}

void RangeScreen::LoadOptions() {
    platform::GuardedStep(Constants().className, [&] { range_->GetDefaults(); });
}

// ---- The standard commands ----

// When the Select-By rows are valid (else the engine has shown why), the per-row Load runs
// inside the busy state; a step that fails is dropped and the next one runs.
void RangeScreen::cmdLoad_Click() {
    RunCommand(
        "cmdLoad_Click",
        [this] {
            if (!range_ || !range_->RangesValid()) return;
            platform::GuardedStep(Constants().className, [&] { EnterBusy(); });
            LoadStep();
            // Reached even after a failed load, because LoadStep catches the failure itself;
            // otherwise the screen would stay busy.
            platform::GuardedStep(Constants().className, [&] { LeaveBusy(); });
        },
        false);
}

// The rows loaded before a failure stay; the user learns why the load stopped.
void RangeScreen::LoadStep() {
    // GuardedStep returns false when the work throws and puts the error into failure, which is how
    // the reason gets out to be shown.
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className, [&] { LoadRows(); }, &failure))
        ScreenRequests::ShowFailureOnce(*this, failure);
}

void RangeScreen::cmdCriteria_Click() {
    if (!BeforeClick("cmdCriteria_Click")) return;
    if (RangeActive()) {
        // Stays false when CriteriaClick throws, so AfterCriteria runs either way and then hears
        // of no change.
        bool changed = false;
        platform::GuardedStep(Constants().className, [&] { changed = range_->CriteriaClick(); });
        platform::GuardedStep(Constants().className, [&] { AfterCriteria(changed); });
    }
    AfterClick("cmdCriteria_Click");
}

void RangeScreen::cmdOpenLog_Click() {
    const std::string handler = "cmdOpenLog_Click";
    if (!BeforeClick(handler)) return;
    platform::PlatformError failure;
    // The failure is caught here so that AfterClick still runs and closes what BeforeClick began.
    if (!platform::GuardedStep(
            Constants().className, [&] { OpenLog(); }, &failure))
        PutErrorAndShow(failure.Description());
    AfterClick(handler);
}

// The run log of this opened screen in the text editor; application text 26154 when there is
// none yet.
void RangeScreen::OpenLog() {
    const std::string log = range_ ? range_->LogFile() : std::string();
    // The same text also answers when there is no desktop service to start the editor with.
    if (log.empty() || !Connection().LogExists(log) || !Services().desktop) {
        PutErrorAndShow(App(26154));
        return;
    }
    Globals::OpenInNotepad(Services().desktop->Shell(),
                           AccpacConnection::appendPath(Connection().getLogPath(), log));
}

void RangeScreen::cmdSelectAll_Click() { SetAllIncluded(true); }

void RangeScreen::cmdSelectNone_Click() { SetAllIncluded(false); }

void RangeScreen::cmdFieldSettings_Click() {
    if (RangeActive()) range_->RangeFieldSettingsClick();
}

// Both select buttons come through here and differ only in the handler name and in the value
// written to the Include column.
void RangeScreen::SetAllIncluded(bool include) {
    RunCommand(
        include ? "cmdSelectAll_Click" : "cmdSelectNone_Click",
        [&] { range_->SetIncludedAll(RangeModule::ColumnInclude(), include); }, range_ != nullptr);
}

// The engine forgets the saved Select-By rows and grid layout, the screen its options; the grid
// is set up again and the screen leaves its busy state.
void RangeScreen::mnuFile_ResetDefaults_Click() {
    const std::string handler = "mnuFile_ResetDefaults_Click";
    if (!BeforeClick(handler)) return;
    platform::GuardedStep(Constants().className, [&] {
        if (range_) range_->ResetDefaults();
    });
    ResetScreenOptions();
    // Follows the engine's reset, so the grid is set up after its saved layout has been cleared.
    SetupGrid();
    LeaveBusy();
    AfterClick(handler);
}

// ---- The grid ----

void RangeScreen::IncludeKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    // Only a plain key press in the Include column counts; with Shift, Ctrl or Alt held the key
    // does nothing here.
    if (!RangeActive() || row < 0 || column != RangeModule::ColumnInclude() || shift || ctrl || alt)
        return;
    platform::GuardedStep(Constants().className, [&] {
        // Space reverses the row, while Y and N set a fixed value: Y (89) passes true, so a row
        // already ticked stays ticked, and N (78) passes false. Other keys change nothing.
        if (!RowTickable(row)) return;
        if (keyCode == kKeySpace) range_->ToggleYN(column, row);
        if (keyCode == kKeyYes || keyCode == kKeyNo)
            range_->SetIncluded(column, row, keyCode == kKeyYes);
    });
}

void RangeScreen::CellClick(int column, int row) {
    if (!RangeActive() || row < 0) return;
    // A click in the Include column ends here even when the row may not be ticked, so it never
    // opens a drill-down.
    if (column == RangeModule::ColumnInclude()) {
        platform::GuardedStep(Constants().className, [&] {
            if (RowTickable(row)) range_->ToggleYN(column, row);
        });
        return;
    }
    ShowLink(column, row);
}

// A drill-down that fails (a target that cannot start, a failing lookup) is shown; the screen
// stays as it was.
void RangeScreen::ShowLink(int column, int row) {
    // Repeats the checks of CellClick because the grid's custom button calls this method directly.
    if (!RangeActive() || row < 0) return;
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className, [&] { GridLink(column, row); }, &failure))
        PutErrorAndShow(failure.Description());
}

}  // namespace qz
