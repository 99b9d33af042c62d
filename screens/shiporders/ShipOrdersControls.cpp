#include "frame/ScreenRequests.h"
#include "platform/erp/FreeField.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "range/RangeScreenSurface.h"
#include "screens/shiporders/ApproverValidation.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kSelectByRows = 7;

// Controls the screen disables while it works, and enables again afterwards.
const char* const kFormControls[] = {"mnuFile", "mnuHelp", "cmdFieldSettings", "cmdLoad",
                                     "frmRange"};
const char* const kOptionControls[] = {"cboLocation", "afecLocation", "afecShipmentDate",
                                       "afecInvoiceDate"};
const char* const kGridButtons[] = {"cmdSelectAll",   "cmdSelectNone", "cmdInvoiceAll",
                                    "cmdInvoiceNone", "cmdProcess",    "cmdOEForms"};

constexpr double kRowHeight = 315;

struct Placement {
    const char* key;
    double left;
    double top;
    double width;
};

// Design positions in twips; the Select-By rows are placed apart. Controls inside frmRange
// are placed relative to it.
const Placement kPlacements[] = {{"cboLocation", 75, 3150, 3405},
                                 {"afecLocation", 3600, 3150, 2940},
                                 {"cmdCriteria", 75, 3525, 2100},
                                 {"optAllItems", 2325, 3525, 2100},
                                 {"optSepecificItems", 4500, 3525, 1950},
                                 {"afecItemZoom", 6525, 3525, 2940},
                                 {"chkOnlyShipOrdersThatHaveBeenPrepaid", 75, 3900, 9390},
                                 {"lblOrderDetailQuantities", 75, 4275, 2010},
                                 {"cboOrderDetailQuantities", 2160, 4275, 4155},
                                 {"cmdFieldSettings", 6375, 4275, 2085},
                                 {"cmdLoad", 8535, 4275, 990},
                                 {"afecShipmentDate", 75, 4875, 3075},
                                 {"afecInvoiceDate", 3225, 4875, 3075},
                                 {"afecApprovedBy", 75, 5250, 3675},
                                 {"lblPassword", 3825, 5250, 1005},
                                 {"txtPassword", 4875, 5250, 1800},
                                 {"cmdSelectAll", 75, 9525, 1740},
                                 {"cmdSelectNone", 1875, 9525, 1740},
                                 {"cmdInvoiceAll", 3675, 9525, 1740},
                                 {"cmdInvoiceNone", 5475, 9525, 1740},
                                 {"cmdProcess", 75, 9900, 1740},
                                 {"cmdCancel", 75, 9900, 1740},
                                 {"cmdOpenLog", 1875, 9900, 1740},
                                 {"lblRecordsSelected", 3750, 9945, 2400},
                                 {"cmdOEForms", 6225, 9900, 1650},
                                 {"APP_Close_Button", 7950, 9900, 1740}};

}  // namespace

ShipOrdersScreen::ShipOrdersScreen(ScreenConstants constants, ScreenServices services)
    : RangeScreenControl(std::move(constants), std::move(services)) {}

ShipOrdersScreen::~ShipOrdersScreen() = default;

void ShipOrdersScreen::InitializeControlsHook() {
    AddRangeControls();
    AddOptionControls();
    AddRunControls();
    AddDataSources();
    WireHandlers();
    PlaceControls();
}

void ShipOrdersScreen::PlaceControls() {
    selectBy_.Place(Surface());
    for (const auto& [key, left, top, width] : kPlacements)
        Surface().GetByKey(key).Move(left, top, width, kRowHeight);
}

void ShipOrdersScreen::AddRangeControls() {
    auto& frame = Surface().Add<ui::Frame>("frmRange");
    frame.SetCaption("Order Range");
    selectBy_.Add(Surface(), frame, kSelectByRows);
    cboLocation_ = &Surface().Add<ui::ComboBox>("cboLocation", -1, &frame);
    cboLocation_->SetStyle(ui::ComboBox::kDropdownList);
    afecLocation_ = &Surface().Add<ui::AccpacFieldEditControl>("afecLocation", -1, &frame);
    afecLocation_->SetViewFinderButton(true);
    Surface().Add<ui::CommandButton>("cmdCriteria", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdFieldSettings", -1, &frame);
    Surface().Add<ui::CommandButton>("cmdLoad", -1, &frame);
}

void ShipOrdersScreen::AddOptionControls() {
    ui::Control* frame = Surface().Find("frmRange");
    optAllItems_ = &Surface().Add<ui::OptionButton>("optAllItems", -1, frame);
    optSepecificItems_ = &Surface().Add<ui::OptionButton>("optSepecificItems", -1, frame);
    optAllItems_->SetValue(platform::Variant(true));
    auto& zoom = Surface().Add<ui::AccpacFieldEditControl>("afecItemZoom", -1, frame);
    zoom.SetVisible(false);
    zoom.SetViewFinderButton(true);
    chkPrepaid_ = &Surface().Add<ui::CheckBox>("chkOnlyShipOrdersThatHaveBeenPrepaid", -1, frame);
    lblQuantities_ = &Surface().Add<ui::Label>("lblOrderDetailQuantities", -1, frame);
    cboQuantities_ = &Surface().Add<ui::ComboBox>("cboOrderDetailQuantities", -1, frame);
    cboQuantities_->SetStyle(ui::ComboBox::kDropdownList);
    afecShipmentDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecShipmentDate");
    afecInvoiceDate_ = &Surface().Add<ui::AccpacFieldEditControl>("afecInvoiceDate");
    afecApprovedBy_ = &Surface().Add<ui::AccpacFieldEditControl>("afecApprovedBy");
    Surface().Add<ui::Label>("lblPassword");
    txtPassword_ = &Surface().Add<ui::TextBox>("txtPassword");
    txtPassword_->SetPasswordChar("*");
}

void ShipOrdersScreen::AddRunControls() {
    const RangeScreenSurface::Results results = RangeScreenSurface::AddResults(
        Surface(), "agOrders",
        {"cmdSelectAll", "cmdSelectNone", "cmdInvoiceAll", "cmdInvoiceNone", "cmdProcess",
         "cmdOpenLog", "cmdOEForms"});
    agOrders_ = results.grid;
    lblRecordsSelected_ = results.recordsLabel;
    Surface().Get("cmdOEForms").SetTag("FFTT");
}

ui::AccpacDataSource& ShipOrdersScreen::AddSource(const std::string& name,
                                                  const std::string& viewId,
                                                  const std::string& tag) {
    auto& source = Surface().Add<ui::AccpacDataSource>(name);
    source.SetViewID(viewId);
    source.SetTag(tag);
    return source;
}

void ShipOrdersScreen::AddDataSources() {
    adsOEORDHro_ = &AddSource("adsOEORDHro", "OE0520", "ICITEM_");
    adsOEORDDro_ = &AddSource("adsOEORDDro", "OE0500", "");
    adsOEORDDro_->SetParentDataSource(adsOEORDHro_);
    adsOEORDHOro_ = &AddSource("adsOEORDHOro", "OE0522", "ICICTEMO_");
    adsOEORDHOro_->SetParentDataSource(adsOEORDHro_);
    adsICITEM_ = &AddSource("adsICITEM", "IC0310", "ICITEM_");
    adsICLOC_ = &AddSource("adsICLOC", "IC0370", "ICLOC_");
    adsCSOPTFD_ = &AddSource("adsCSOPTFD", "CS0012", "CSOPTFD_");
    adsOEOFD_ = &AddSource("adsOEOFD", "OE0470", "ICOFD_");
    adsOESHIH_ = &AddSource("adsOESHIH", "OE0692", "OESHIH_");
    adsOEINVH_ = &AddSource("adsOEINVH", "OE0420", "OEINVH_");
}

void ShipOrdersScreen::WireHandlers() {
    const auto on = [this](const std::string& name, void (ShipOrdersScreen::*handler)()) {
        Surface().Get(name).OnClick = [this, handler] { (this->*handler)(); };
    };
    on("cmdLoad", &ShipOrdersScreen::cmdLoad_Click);
    on("cmdProcess", &ShipOrdersScreen::cmdProcess_Click);
    on("cmdSelectAll", &ShipOrdersScreen::cmdSelectAll_Click);
    on("cmdSelectNone", &ShipOrdersScreen::cmdSelectNone_Click);
    on("cmdInvoiceAll", &ShipOrdersScreen::cmdInvoiceAll_Click);
    on("cmdInvoiceNone", &ShipOrdersScreen::cmdInvoiceNone_Click);
    on("cmdOEForms", &ShipOrdersScreen::cmdOEForms_Click);
    cboLocation_->OnClick = [this] { cboLocation_Click(); };
    Surface().GetAs<ui::AccpacFieldEditControl>("afecItemZoom").OnButton = [this](int, int) {
        afecItemZoom_Button();
    };
    optAllItems_->OnClick = [this] { ItemOption_Click(!optAllItems_->Value().ToBool()); };
    optSepecificItems_->OnClick = [this] {
        ItemOption_Click(optSepecificItems_->Value().ToBool());
    };
    selectBy_.Wire({.range = [this] { return RangeActive() ? applOE_.get() : nullptr; }});
    Surface().Get("cmdCriteria").OnClick = [this] { cmdCriteria_Click(); };
    Surface().Get("cmdFieldSettings").OnClick = [this] {
        if (RangeActive()) applOE_->RangeFieldSettingsClick();
    };
    Surface().Get("cmdOpenLog").OnClick = [this] { cmdOpenLog_Click(); };
    afecLocation_->OnValidate = [this](bool& cancel) { afecLocation_Validate(cancel); };
    agOrders_->OnCellClick = [this](int column, int row) { GridCellClick(column, row); };
    agOrders_->OnCustomButtonClick = [this](int column, int row) { GridCustomButton(column, row); };
    agOrders_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                              bool ctrl,
                              bool alt) { GridKey(keyCode, row, column, shift, ctrl, alt); };
}

bool ShipOrdersScreen::RangeActive() const { return applOE_ && UserMode() && UIAppIsOpen(); }

void ShipOrdersScreen::cboLocation_Click() {
    SetVisibleFlag("afecLocation", cboLocation_->ListIndex() == 1);
}

// The item list's button shows with Specific Items; either choice empties the grid.
void ShipOrdersScreen::ItemOption_Click(bool specificItems) {
    SetVisibleFlag("afecItemZoom", specificItems);
    if (applOE_) applOE_->ClearGrid();
}

void ShipOrdersScreen::SetCaptions() {
    SetAppCaptions({{"cmdOpenLog", 22286},
                    {"frmRange", 22331},
                    {"lblSelectBy", 22503},
                    {"lblSelectFrom", 22198},
                    {"lblSelectTo", 22572},
                    {"cmdCriteria", 22034},
                    {"cmdLoad", 21011},
                    {"cmdSelectAll", 22482},
                    {"cmdSelectNone", 22501},
                    {"cmdInvoiceAll", 22233},
                    {"cmdInvoiceNone", 22239},
                    {"cmdProcess", 21021},
                    {"cmdCancel", 21002},
                    {"cmdOEForms", 22310},
                    {"cmdFieldSettings", 21038},
                    {"optAllItems", 22047},
                    {"optSepecificItems", 22544},
                    {"chkOnlyShipOrdersThatHaveBeenPrepaid", 22841},
                    {"lblOrderDetailQuantities", 22524}});
    SetMenuCaptions(
        {{"File_Settings", 22522}, {"File_ResetDefaults", 22459}, {"File_LogFiles", 22285}});
    platform::GuardedStep(Constants().className, [&] {
        cboQuantities_->Clear();
        for (long number : {22050L, 22427L, 22428L, 22048L}) cboQuantities_->AddItem(App(number));
    });
}

void ShipOrdersScreen::SetScreenMenuHelpIDs() {
    const std::pair<const char*, long> entries[] = {{"mnuFile_PrintSetup", 130},
                                                    {"popmnuFile_PrintSetup", 130},
                                                    {"mnuFile_Import", 110},
                                                    {"popmnuFile_Import", 110}};
    for (const auto& [key, id] : entries) {
        platform::GuardedStep(Constants().className,
                              [&] { Surface().GetByKey(key).SetHelpContextID(id); });
    }
}

void ShipOrdersScreen::DisableForProcessing() {
    SetRunActive(true);
    invoices_ = {};
    for (const char* key : kFormControls) SetEnabledFlag(key, false);
    SetEnabledFlag("agOrders", false);
    for (const char* key : kOptionControls) SetEnabledFlag(key, false);
    for (const char* key : {"cmdSelectAll", "cmdSelectNone", "cmdInvoiceAll", "cmdInvoiceNone"})
        SetEnabledFlag(key, false);
    for (const char* key : {"cmdProcess", "cmdOEForms", "APP_Close_Button"})
        SetVisibleFlag(key, false);
    SetEnabledFlag("cmdOpenLog", false);
    RefreshControl();
}

void ShipOrdersScreen::EnableAfterProcessing() {
    for (const char* key : kFormControls) SetEnabledFlag(key, true);
    const bool rows = applOE_ != nullptr && applOE_->RowsCount() > 0;
    SetEnabledFlag("agOrders", rows);
    for (const char* key : kOptionControls) SetEnabledFlag(key, true);
    if (applOE_)
        platform::GuardedStep(Constants().className, [&] { applOE_->DisplayRecordsIncluded(); });
    for (const char* key : kGridButtons) SetEnabledFlag(key, rows);
    for (const char* key : {"APP_Close_Button", "cmdProcess", "cmdOEForms"})
        SetVisibleFlag(key, true);
    SetRunActive(false);
    SetEnabledFlag("cmdOpenLog", true);
    RefreshControl();
}

std::string ShipOrdersScreen::OrderColumnDescription() const {
    if (!applOE_ || colOrder_ <= 0) return {};
    return applOE_->DisplayField(colOrder_)->Description;
}

}  // namespace qz
