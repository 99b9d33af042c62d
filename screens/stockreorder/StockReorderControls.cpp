#include "frame/ScreenRequests.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "range/RangeScreenSurface.h"
#include "screens/stockreorder/StockReorderScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSelectByRows = 7;
constexpr double kRowHeight = 315;

// In binding order.
const std::vector<RangeScreenSurface::DataSourceSpec> kSources = {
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

struct Placement {
    const char* key;
    double left;
    double top;
    double width;
};

// Design positions in twips of the controls the layout resource leaves out; the controls of
// frmRange and frmOptions are placed relative to their frame.
const Placement kPlacements[] = {
    {"afecIncludeItems", 75, 3150, 5400},  {"cmdCriteria", 7950, 3150, 1740},
    {"cmdLoad", 9765, 3150, 1740},         {"afecVendorType", 75, 300, 5400},
    {"afecDocumentType", 5700, 300, 4200}, {"afecRunDate", 75, 660, 3600},
    {"chkCreateSepRqns", 5700, 660, 5700},
};

}  // namespace

StockReorderScreen::StockReorderScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreenControl(std::move(constants), std::move(services)) {}

StockReorderScreen::~StockReorderScreen() = default;

void StockReorderScreen::InitializeControlsHook() {
    AddRangeControls();
    AddOptionControls();
    AddRunControls();
    AddDataSources();
    WireHandlers();
    PlaceControls();
}

void StockReorderScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    selectBy_.Add(Surface(), frame, kSelectByRows);
    afecIncludeItems_ = &Surface().Add<ui::AccpacFieldEditControl>("afecIncludeItems", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame);
}

void StockReorderScreen::AddOptionControls() {
    auto& frame = Surface().Add<ui::Frame>("frmOptions");
    afecVendorType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecVendorType", -1, &frame);
    afecDocumentType_ = &Surface().Add<ui::AccpacFieldEditControl>("afecDocumentType", -1, &frame);
    afecRunDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecRunDate", -1, &frame);
    chkCreateSepRqns_ = &Surface().Add<ui::CheckBox>("chkCreateSepRqns", -1, &frame);
}

void StockReorderScreen::AddRunControls() {
    const RangeScreenSurface::Results results =
        RangeScreenSurface::AddResults(Surface(), "agItems");
    agItems_ = results.grid;
    lblRecordsSelected_ = results.recordsLabel;
}

void StockReorderScreen::AddDataSources() {
    sources_ = RangeScreenSurface::AddDataSources(Surface(), kSources);
}

ui::AccpacDataSource* StockReorderScreen::Source(const std::string& name) const {
    return RangeScreenSurface::FindDataSource(sources_, name);
}

void StockReorderScreen::WireHandlers() {
    const auto on = [this](const std::string& name, void (StockReorderScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &StockReorderScreen::cmdLoad_Click);
    on("cmdProcess", &StockReorderScreen::cmdProcess_Click);
    on("cmdSelectAll", &StockReorderScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &StockReorderScreen::cmdSelectNone_Click);
    on("cmdCriteria", &StockReorderScreen::cmdCriteria_Click);
    // The last Load leaves the static filter restricted to one item.
    selectBy_.Wire({.range = [this] { return RangeActive() ? range_.get() : nullptr; },
                    .validate = [this](ui::AccpacFieldEditControl& edit,
                                       int row) { ItemRange_Validate(edit, row); },
                    .beforeFinder = [this] { range_->StaticFilter.clear(); }});
    afecDocumentType_->OnValidate = [this](bool&) {
        if (UserMode() && UIAppIsOpen()) DocumentTypeChanged();
    };
    // Create works from the rows as loaded, so no cell takes an edit.
    agItems_->OnBeforeEdit = [](int, int) { return false; };
    agItems_->OnCellClick = [this](int column, int row) {
        if (!RangeActive() || row < 0 || column != RangeModule::ColumnInclude()) return;
        platform::GuardedStep(Constants().className, [&] {
            if (!RowProcessed(row)) range_->ToggleYN(column, row);
        });
    };
}

bool StockReorderScreen::RangeActive() const { return range_ && UserMode() && UIAppIsOpen(); }

void StockReorderScreen::PlaceControls() {
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : kPlacements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

void StockReorderScreen::SetCaptions() {
    SetCaption("chkCreateSepRqns", UI(1000));
    SetMenuCaptions({{"Help_Contents", 22638},
                     {"File_Settings", 22522},
                     {"File_ResetDefaults", 22459},
                     {"Help_Web", 22212}});
    SetAppCaptions({{"frmRange", 22255},
                    {"frmOptions", 22319},
                    {"lblSelectBy", 22498},
                    {"lblSelectFrom", 22198},
                    {"lblSelectTo", 22572},
                    {"cmdCriteria", 22034},
                    {"cmdLoad", 21011},
                    {"cmdSelectAll", 22482},
                    {"cmdSelectNone", 22501},
                    {"cmdProcess", 21021},
                    {"cmdCancel", 21002}});
}

void StockReorderScreen::DisableForProcessing() {
    SetRunActive(true);
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "frmOptions", "agItems",
                            "cmdSelectAll", "cmdSelectNone"})
        SetEnabledFlag(key, false);
    for (const char* key : {"cmdProcess", "APP_Close_Button"}) SetVisibleFlag(key, false);
    RefreshControl();
}

void StockReorderScreen::EnableAfterProcessing() {
    for (const char* key : {"mnuFile", "mnuHelp", "cmdLoad", "frmRange", "frmOptions", "agItems"})
        SetEnabledFlag(key, true);
    if (range_)
        platform::GuardedStep(Constants().className, [&] { range_->DisplayRecordsIncluded(); });
    SetEnabledFlag("cmdSelectAll", range_ != nullptr && range_->RowsCount() > 0);
    const bool rows = ScreenRequests::EnabledFlag(*this, "cmdSelectAll");
    SetEnabledFlag("cmdSelectNone", rows);
    SetEnabledFlag("cmdProcess", rows);
    for (const char* key : {"APP_Close_Button", "cmdProcess"}) SetVisibleFlag(key, true);
    SetRunActive(false);
    RefreshControl();
}

}  // namespace qz
