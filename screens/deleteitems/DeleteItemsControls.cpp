#include "frame/ScreenRequests.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "range/ConnectionRunLog.h"
#include "range/RangeScreenSurface.h"
#include "screens/deleteitems/DeleteItemsScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSelectByRows = 7;
constexpr double kRowHeight = 315;
constexpr long kImportHelpContext = 110;

// In binding order.
const std::vector<RangeScreenSurface::DataSourceSpec> kSources = {
    {"adsCSOPTFD", "CS0012", "CSOPTFD_", nullptr},
    {"adsICITEMro", "IC0310", "ICITEM_", nullptr},
    {"adsICITEMOro", "IC0313", "ICICTEMO_", "adsICITEMro"},
    {"adsICOFD", "IC0377", "ICOFD_", nullptr},
};

struct Placement {
    const char* key;
    double left;
    double top;
    double width;
};

// Design positions in twips of the controls the layout resource leaves out; the controls of
// frmRange are placed relative to their frame.
const Placement kPlacements[] = {
    {"cmdCriteria", 7950, 3150, 1740},
    {"cmdLoad", 9765, 3150, 1740},
    {"cmdOpenLog", 7710, 9210, 1740},
};

}  // namespace

DeleteItemsScreen::DeleteItemsScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreenControl(std::move(constants), std::move(services)) {}

DeleteItemsScreen::~DeleteItemsScreen() = default;

void DeleteItemsScreen::InitializeControlsHook() {
    AddRangeControls();
    AddRunControls();
    AddDataSources();
    WireHandlers();
    PlaceControls();
}

void DeleteItemsScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    selectBy_.Add(Surface(), frame, kSelectByRows);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame);
}

void DeleteItemsScreen::AddRunControls() {
    const RangeScreenSurface::Results results =
        RangeScreenSurface::AddResults(Surface(), "agItems");
    agItems_ = results.grid;
    lblRecordsSelected_ = results.recordsLabel;
    Surface().Add<ui::CommandButton>("cmdOpenLog").SetTag("FFTT");
}

void DeleteItemsScreen::AddDataSources() {
    sources_ = RangeScreenSurface::AddDataSources(Surface(), kSources);
}

ui::AccpacDataSource* DeleteItemsScreen::Source(const std::string& name) const {
    return RangeScreenSurface::FindDataSource(sources_, name);
}

void DeleteItemsScreen::WireHandlers() {
    const auto on = [this](const std::string& name, void (DeleteItemsScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &DeleteItemsScreen::cmdLoad_Click);
    on("cmdProcess", &DeleteItemsScreen::cmdProcess_Click);
    on("cmdSelectAll", &DeleteItemsScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &DeleteItemsScreen::cmdSelectNone_Click);
    on("cmdCriteria", &DeleteItemsScreen::cmdCriteria_Click);
    on("cmdOpenLog", &DeleteItemsScreen::cmdOpenLog_Click);
    selectBy_.Wire({.range = [this] { return RangeActive() ? range_.get() : nullptr; },
                    .validate = [this](ui::AccpacFieldEditControl& edit,
                                       int row) { ItemRange_Validate(edit, row); }});
    // No cell of the grid is ever edited: a run deletes the items the rows were loaded with.
    agItems_->OnBeforeEdit = [](int, int) { return false; };
    agItems_->OnCellClick = [this](int column, int row) {
        if (!RangeActive() || row < 0 || column != RangeModule::ColumnInclude()) return;
        platform::GuardedStep(Constants().className, [&] { range_->ToggleYN(column, row); });
    };
}

bool DeleteItemsScreen::RangeActive() const { return range_ && UserMode() && UIAppIsOpen(); }

void DeleteItemsScreen::PlaceControls() {
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : kPlacements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

void DeleteItemsScreen::SetCaptions() {
    SetMenuCaptions({{"Help_Contents", 22638},
                     {"File_LogFiles", 22285},
                     {"File_ResetDefaults", 22459},
                     {"Help_Web", 22212}});
    SetAppCaptions({{"cmdOpenLog", 22286},
                    {"frmRange", 22255},
                    {"lblSelectBy", 22498},
                    {"lblSelectFrom", 22198},
                    {"lblSelectTo", 22572},
                    {"cmdCriteria", 22034},
                    {"cmdLoad", 21011},
                    {"cmdSelectAll", 22482},
                    {"cmdSelectNone", 22501},
                    {"cmdProcess", 21021},
                    {"cmdCancel", 21002}});
    SetCaption("mnuFile_Import", Tmpl(1007));
    SetCaption("popmnuFile_Import", Tmpl(1019));
}

void DeleteItemsScreen::SetScreenMenuHelpIDs() {
    for (const char* key : {"mnuFile_Import", "popmnuFile_Import"}) {
        platform::GuardedStep(Constants().className, [&] {
            if (ui::Control* menu = Child(key)) menu->SetHelpContextID(kImportHelpContext);
        });
    }
}

void DeleteItemsScreen::DisableForProcessing() {
    SetRunActive(true);
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "agItems", "cmdSelectAll",
                            "cmdSelectNone", "cmdOpenLog"})
        SetEnabledFlag(key, false);
    for (const char* key : {"cmdProcess", "APP_Close_Button"}) SetVisibleFlag(key, false);
    RefreshControl();
}

void DeleteItemsScreen::EnableAfterProcessing() {
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "cmdOpenLog"})
        SetEnabledFlag(key, true);
    const bool rows = range_ != nullptr && range_->RowsCount() > 0;
    SetEnabledFlag("agItems", rows);
    if (range_)
        platform::GuardedStep(Constants().className, [&] { range_->DisplayRecordsIncluded(); });
    SetEnabledFlag("cmdSelectAll", ScreenRequests::EnabledFlag(*this, "agItems"));
    const bool selectable = ScreenRequests::EnabledFlag(*this, "cmdSelectAll");
    SetEnabledFlag("cmdSelectNone", selectable);
    SetEnabledFlag("cmdProcess", selectable);
    for (const char* key : {"APP_Close_Button", "cmdProcess"}) SetVisibleFlag(key, true);
    SetRunActive(false);
    RefreshControl();
}

}  // namespace qz
