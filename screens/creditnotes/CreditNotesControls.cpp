#include "frame/ScreenRequests.h"
#include "platform/erp/Session.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "range/RangeScreenSurface.h"
#include "screens/creditnotes/CreditNotesScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSelectByRows = 7;
constexpr double kRowHeight = 315;

// In binding order; the four sit in the invisible frame dsFrame.
const std::vector<RangeScreenSurface::DataSourceSpec> kSources = {
    {"adsOEINVH", "OE0420", "OEINVH_", nullptr},
    // The invoice headers' optional-field view of the catalogue.
    {"adsOEINVHO", "OE0422", "OEINVHO_", "adsOEINVH"},
    {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
    {"adsOEOFD", "OE0470", "OEOFD_", nullptr},
};

struct Placement {
    const char* key;
    double left;
    double top;
    double width;
};

// Design positions in twips of the controls the layout resource leaves out; the controls of
// frmRange are placed relative to their frame, the options below it.
const Placement kPlacements[] = {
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

// What a run disables and hides.
const CommandScreen::BusyControls kBusyControls = {
    .disabled = {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "afecReturnType",
                 "chkSetCreditNoteDate", "afecCreditNoteDate", "chkDiscountMiscellaneousCharges",
                 "afecDiscountPercentage", "cmdOpenLog"},
    .needRows = {"ag100017", "cmdSelectAll", "cmdSelectNone", "cmdProcess"},
    .hidden = {"cmdProcess", "APP_Close_Button"},
};

}  // namespace

CreditNotesScreen::CreditNotesScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreenControl(std::move(constants), std::move(services)) {
    DeclareBusyControls(kBusyControls);
}

CreditNotesScreen::~CreditNotesScreen() = default;

void CreditNotesScreen::InitializeControlsHook() {
    AddRangeControls();
    AddOptionControls();
    AddRunControls();
    AddDataSources();
    WireHandlers();
    PlaceControls();
}

void CreditNotesScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    selectBy_.Add(Surface(), frame, kSelectByRows);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame).SetEnabled(false);
}

void CreditNotesScreen::AddOptionControls() {
    afecReturnType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecReturnType");
    chkSetCreditNoteDate_ = &Surface().Add<ui::CheckBox>("chkSetCreditNoteDate");
    afecCreditNoteDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecCreditNoteDate");
    chkDiscountMiscellaneousCharges_ =
        &Surface().Add<ui::CheckBox>("chkDiscountMiscellaneousCharges");
    afecDiscountPercentage_ = &Surface().Add<ui::AccpacFieldEditControl>("afecDiscountPercentage");
}

void CreditNotesScreen::AddRunControls() {
    const RangeScreenSurface::Results results = RangeScreenSurface::AddResults(
        Surface(), "ag100017", {"cmdSelectAll", "cmdSelectNone", "cmdProcess", "cmdOpenLog"});
    ag100017_ = results.grid;
    lblRecordsSelected_ = results.recordsLabel;
}

void CreditNotesScreen::AddDataSources() {
    auto& frame = Surface().Add<ui::Frame>("dsFrame");
    const auto sources = RangeScreenSurface::AddDataSources(Surface(), kSources, &frame);
    adsOEINVH_ = sources[0];
    adsOEINVHO_ = sources[1];
    adsCSOPTFD_ = sources[2];
    adsOEOFD_ = sources[3];
}

void CreditNotesScreen::WireHandlers() {
    const auto on = [this](const std::string& name, void (CreditNotesScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &CreditNotesScreen::cmdLoad_Click);
    on("cmdProcess", &CreditNotesScreen::cmdProcess_Click);
    on("cmdSelectAll", &CreditNotesScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &CreditNotesScreen::cmdSelectNone_Click);
    on("cmdCriteria", &CreditNotesScreen::cmdCriteria_Click);
    on("cmdOpenLog", &CreditNotesScreen::cmdOpenLog_Click);
    on("chkSetCreditNoteDate", &CreditNotesScreen::SetDateOptionClicked);
    afecReturnType_->OnValidate = [this](bool&) {
        if (UserMode() && UIAppIsOpen()) ReturnTypeChanged();
    };
    selectBy_.Wire({.range = [this] { return RangeActive() ? range_.get() : nullptr; }});
    WireGrid();
}

bool CreditNotesScreen::RangeActive() const { return range_ && UserMode() && UIAppIsOpen(); }

void CreditNotesScreen::PlaceControls() {
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : kPlacements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

void CreditNotesScreen::SetCaptions() {
    SetCaption("frmRange", UI(1021));
    SetCaption("lblSelectBy", UI(1020));
    SetCaption("chkSetCreditNoteDate", UI(1022));
    SetMenuCaptions({{"Help_Contents", 22638},
                     {"File_LogFiles", 22285},
                     {"File_ResetDefaults", 22459},
                     {"Help_Web", 22212}});
    SetAppCaptions({{"cmdOpenLog", 22286},
                    {"lblSelectFrom", 22198},
                    {"lblSelectTo", 22572},
                    {"cmdCriteria", 22034},
                    {"cmdLoad", 21011},
                    {"cmdSelectAll", 22482},
                    {"cmdSelectNone", 22501},
                    {"cmdProcess", 21021},
                    {"cmdCancel", 21002},
                    {"chkDiscountMiscellaneousCharges", 22791}});
}

bool CreditNotesScreen::HasRows() const { return range_ != nullptr && range_->RowsCount() > 0; }

void CreditNotesScreen::AfterBusyHook() {
    if (range_) range_->DisplayRecordsIncluded();
}

platform::Date CreditNotesScreen::SessionDate() {
    auto session = Connection().Session();
    return session && session->Platform() != nullptr ? session->Platform()->SessionDate()
                                                     : platform::Date{0};
}

}  // namespace qz
