#include "frame/AccpacConnection.h"
#include "frame/ScreenRequests.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "range/RangeScreenSurface.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSelectByRows = 3;
constexpr double kRowHeight = 315;

// In binding order; they sit in the invisible frame dsFrame.
const std::vector<RangeScreenSurface::DataSourceSpec> kSources = {
    {"adsAROBL", "AR0036", "AROBL_", nullptr},     {"adsAROBLO", "AR0403", "AROBLO_", nullptr},
    {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr}, {"adsAROFD", "AR0500", "AROFD_", nullptr},
    {"adsARBTA", "AR0041", "CSOPTFD_", nullptr},
};

struct Placement {
    const char* key;
    double left;
    double top;
    double width;
};

// Design positions in twips of the controls inside frmRange besides the Select-By rows,
// relative to the frame.
const Placement kPlacements[] = {
    {"chkPrepayments", 75, 1740, 1800},     {"chkReceipts", 1950, 1740, 1500},
    {"chkUnappliedCash", 3525, 1740, 2000}, {"chkCreditNotes", 5600, 1740, 1800},
    {"cmdCriteria", 7950, 1740, 1740},      {"cmdLoad", 9765, 1740, 1740},
};

}  // namespace

ApplyDocumentsScreen::ApplyDocumentsScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreenControl(std::move(constants), std::move(services)) {}

ApplyDocumentsScreen::~ApplyDocumentsScreen() = default;

void ApplyDocumentsScreen::InitializeControlsHook() {
    AddRangeControls();
    AddGridControls();
    AddRunControls();
    AddDataSources();
    WireHandlers();
    PlaceControls();
}

void ApplyDocumentsScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    frame.SetTag("TFTF");
    selectBy_.Add(Surface(), frame, kSelectByRows);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame).SetEnabled(false);
    choices_.Add(Surface(), frame);
}

void ApplyDocumentsScreen::AddGridControls() {
    ag100017_ = &Surface().Add<ui::AccpacGrid>("ag100017");
    ag100017_->SetTag("TTTT");
    lblNumApplyFrom_ = &Surface().Add<ui::Label>("lblNumApplyFrom");
    lblNumApplyFrom_->SetTag("FFFT");
    Surface().Add<ui::CommandButton>("cmdAutoApply").SetTag("FFTF");
    agDocuments_ = &Surface().Add<ui::AccpacGrid>("agDocuments");
    agDocuments_->SetTag("FTTT");
    applyTo_ = std::make_unique<ApplyToGrid>(*agDocuments_, model_, ApplyToHooks());
    applyTo_->DefineColumns();
    lblNumApplyTo_ = &Surface().Add<ui::Label>("lblNumApplyTo");
    lblNumApplyTo_->SetTag("FFFT");
}

void ApplyDocumentsScreen::AddRunControls() {
    for (const char* button : {"cmdSelectAll", "cmdSelectNone", "cmdProcess", "cmdOpenLog"})
        Surface().Add<ui::CommandButton>(button).SetTag("FFFT");
    Surface().Get("cmdCancel").SetTag("FFFT");
    Surface().Get("APP_Close_Button").SetTag("FFTT");
}

void ApplyDocumentsScreen::AddDataSources() {
    auto& frame = Surface().Add<ui::Frame>("dsFrame");
    sources_ = RangeScreenSurface::AddDataSources(Surface(), kSources, &frame);
}

ui::AccpacDataSource* ApplyDocumentsScreen::Source(const std::string& name) const {
    return RangeScreenSurface::FindDataSource(sources_, name);
}

void ApplyDocumentsScreen::WireHandlers() {
    const auto on = [this](const std::string& name, void (ApplyDocumentsScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &ApplyDocumentsScreen::cmdLoad_Click);
    on("cmdAutoApply", &ApplyDocumentsScreen::cmdAutoApply_Click);
    on("cmdProcess", &ApplyDocumentsScreen::cmdProcess_Click);
    on("cmdCriteria", &ApplyDocumentsScreen::cmdCriteria_Click);
    on("cmdOpenLog", &ApplyDocumentsScreen::cmdOpenLog_Click);
    Surface().Get("cmdSelectAll").OnClick = [this] { SetAllIncluded(true); };
    Surface().Get("cmdSelectNone").OnClick = [this] { SetAllIncluded(false); };
    WireSelectByRows();
    WireApplyFromGrid();
    applyTo_->Wire([this] { return RangeActive(); },
                   [this](const std::function<void()>& action) { Guarded(action); });
}

// Clicks and finders run guarded; the combos and the document finder offer only unpaid
// documents of the ticked types.
void ApplyDocumentsScreen::WireSelectByRows() {
    selectBy_.Wire(
        {.range = [this] { return RangeActive() ? range_.get() : nullptr; },
         .beforeClick = [this] { range_->StaticFilter = choices_.TypeFilter(); },
         .afterFinder = [this](ui::AccpacFieldEditControl& edit, const RangeField* field,
                               int eventCode) { FilterDocumentFinder(edit, field, eventCode); },
         .guard = [this](const std::function<void()>& work) { Guarded(work); }});
}

void ApplyDocumentsScreen::FilterDocumentFinder(ui::AccpacFieldEditControl& edit,
                                                const RangeField* field, int eventCode) {
    if (eventCode != 4 || (field && field->optfield())) return;
    if (edit.Finder().ViewID == Source("adsAROBL")->ViewID()) {
        range_->StaticFilter = choices_.TypeFilter();
        edit.Finder().Filter = range_->StaticFilter;
    }
}

bool ApplyDocumentsScreen::RangeActive() const { return range_ && UserMode() && UIAppIsOpen(); }

void ApplyDocumentsScreen::PlaceControls() {
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : kPlacements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

void ApplyDocumentsScreen::SetCaptions() {
    SetCaption("frmRange", UI(1027));
    SetCaption("lblSelectBy", UI(1026));
    SetCaption("cmdAutoApply", UI(1020));
    SetMenuCaptions({{"Help_Contents", 22638},
                     {"File_LogFiles", 22285},
                     {"File_ResetDefaults", 22459},
                     {"Help_Web", 22212}});
    SetAppCaptions({{"cmdOpenLog", 22286},
                    {"lblSelectFrom", 22198},
                    {"lblSelectTo", 22572},
                    {"cmdCriteria", 22034},
                    {"cmdLoad", 21011},
                    {"lblDocumentOrder", 22797},
                    {"cmdSelectAll", 22482},
                    {"cmdSelectNone", 22501},
                    {"cmdProcess", 21021},
                    {"cmdCancel", 21002},
                    {"chkReceipts", 22445},
                    {"chkPrepayments", 22380},
                    {"chkUnappliedCash", 22595},
                    {"chkCreditNotes", 22140}});
    TitleApplyToColumns();
}

void ApplyDocumentsScreen::DisableForProcessing() {
    SetRunActive(true);
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "ag100017", "cmdAutoApply",
                            "agDocuments", "cmdSelectAll", "cmdSelectNone"})
        SetEnabledFlag(key, false);
    for (const char* key : {"cmdProcess", "APP_Close_Button"}) SetVisibleFlag(key, false);
    SetEnabledFlag("cmdOpenLog", false);
    RefreshControl();
}

void ApplyDocumentsScreen::EnableAfterProcessing() {
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange"}) SetEnabledFlag(key, true);
    const bool rows = range_ != nullptr && range_->RowsCount() > 0;
    SetEnabledFlag("ag100017", rows);
    SetEnabledFlag("cmdAutoApply", rows);
    const bool gridEnabled = ScreenRequests::EnabledFlag(*this, "ag100017");
    for (const char* key : {"agDocuments", "cmdSelectAll", "cmdSelectNone", "cmdProcess"})
        SetEnabledFlag(key, gridEnabled);
    for (const char* key : {"APP_Close_Button", "cmdProcess"}) SetVisibleFlag(key, true);
    SetRunActive(false);
    SetEnabledFlag("cmdOpenLog", true);
    RefreshControl();
}

SelectionLoadScreen ApplyDocumentsScreen::LoadScreen() {
    return BindSelectionLoadScreen(
        *this, [this] { return range_.get(); }, [this] { DisableForProcessing(); },
        [this] { EnableAfterProcessing(); });
}

void ApplyDocumentsScreen::SetAllIncluded(bool include) {
    if (range_) SelectionLoad::SetAllIncluded(LoadScreen(), *range_, include);
}

void ApplyDocumentsScreen::PutMessageAndShow(const std::string& text) {
    Connection().PutMessage(text);
    Connection().ShowErrors();
}

std::string ApplyDocumentsScreen::YesNo(bool yes) const { return App(yes ? 20006 : 20002); }

}  // namespace qz
