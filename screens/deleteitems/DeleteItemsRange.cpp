#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/ConnectionRunLog.h"
#include "range/ItemNumberSelection.h"
#include "range/views/ICITEM.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kFieldDescription = 3;
constexpr int kFieldFormattedItem = 7;
constexpr int kFieldCategory = 8;
constexpr int kFieldAccountSet = 9;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;
constexpr long kIncludeColumnTitle = 1007;  // screen text

}  // namespace

void DeleteItemsScreen::InitRangeModule() {
    range_ =
        std::make_unique<RangeModule>(RangeServices{settings_.get(), runLog_.get(), Services().ui});
    range_->Initialize(&Connection(), UIAppControls().get(), "DeleteItems", "");
    range_->ag = agItems_;
    range_->AppID = "IC";
    range_->AppName = App(22230);
    range_->ds = Source("adsICITEMro");
    range_->dsOpt = Source("adsICITEMOro");
    range_->dsApplOpt = Source("adsICOFD");
    range_->dsCSOPTFD = Source("adsCSOPTFD");
    range_->lblRecordsIncluded = lblRecordsSelected_;
    range_->cmdCriteria = Child("cmdCriteria");
    range_->OptionalFieldLocation = 0;
    range_->OnFieldFilter = [this](RangeModule& engine, std::int16_t& index, std::string& clause,
                                   bool& handled) {
        Range_FieldFilter(engine, index, clause, handled);
    };
    CreateRangeAndColumns();
}

void DeleteItemsScreen::CreateRangeAndColumns() {
    auto link = Connection().CompanyDBLinkRW();
    if (link->Platform() == nullptr || !Globals::IsAppActive(*link->Platform(), "IC")) return;
    selectBy_.LendTo(*range_);
    range_->CreateRangeFields(*ICITEM::ItemRangeFields());
    colItem_ = AddItemColumn(kFieldFormattedItem, 127);
    range_->DisplayField(colItem_)->Unpadded = true;
    colDescription_ = AddItemColumn(kFieldDescription, 255);
    colCategory_ = AddItemColumn(kFieldCategory, 68);
    colAccountSet_ = AddItemColumn(kFieldAccountSet, 117);
}

// A left-aligned grid column over a field of the range data source, titled by the field.
int DeleteItemsScreen::AddItemColumn(int field, int width) {
    ui::AccpacDataSource& items = *Source("adsICITEMro");
    const FieldRef ref = FieldRef::OfDataSource(items, items.Fields().ByNumber(field).Index());
    return range_->CreateDisplayField(ref, {}, width, 0, field == kFieldFormattedItem, {},
                                      kFieldDecimals, true);
}

void DeleteItemsScreen::SetupGrid() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->SetupGrid(); });
    // The shared title of the tick column names shipping; here it picks items to delete.
    step([&] { range_->SetColumnTitle(RangeModule::ColumnInclude(), UI(kIncludeColumnTitle)); });
}

void DeleteItemsScreen::RefreshScreen() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->ResetLists(); });
    step([&] { range_->SetComboBoxes(); });
    SetupGrid();
    EnableAfterProcessing();
}

void DeleteItemsScreen::LoadDefaults() {
    platform::GuardedStep(Constants().className, [&] { range_->GetDefaults(); });
}

void DeleteItemsScreen::SaveSettings() {
    try {
        range_->SaveDefaults();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Description()));
    }
}

RangeScreenCommands DeleteItemsScreen::Commands() {
    return RangeScreenCommands({this, [this] { return range_.get(); }, [this] { SetupGrid(); },
                                [this] { DisableForProcessing(); },
                                [this] { EnableAfterProcessing(); }});
}

void DeleteItemsScreen::mnuFile_ResetDefaults_Click() { Commands().ResetDefaultsClick(); }

void DeleteItemsScreen::cmdSelectAll_Click() {
    Commands().SelectAllClick(true, "cmdSelectAll_Click");
}

void DeleteItemsScreen::cmdSelectNone_Click() {
    Commands().SelectAllClick(false, "cmdSelectNone_Click");
}

void DeleteItemsScreen::cmdOpenLog_Click() { Commands().OpenLogClick(); }

void DeleteItemsScreen::cmdCriteria_Click() {
    if (!BeforeClick("cmdCriteria_Click")) return;
    if (RangeActive()) {
        platform::GuardedStep(Constants().className, [&] {
            if (range_->CriteriaClick()) range_->ClearGrid();
        });
        EnableAfterProcessing();
    }
    FireAfterCtlClick(Constants().className, "cmdCriteria_Click");
}

// The item number range selects on the stored item number, while the user sees and types the
// formatted one.
void DeleteItemsScreen::Range_FieldFilter(RangeModule& engine, std::int16_t index,
                                          std::string& clause, bool& handled) {
    if (ItemNumberSelection::FieldFilter(
            engine, index, [this](const std::string& text) { return UnformatItemNumber(text); },
            clause))
        handled = true;
}

// A row bound to the formatted item number shows an existing item in its formatted form.
void DeleteItemsScreen::ItemRange_Validate(ui::AccpacFieldEditControl& control, int row) {
    if (!RangeActive()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (ItemNumberSelection::IsItemNumberRow(*range_, row))
            control.SetValue(Variant(FormatItemNumber(control.Text())));
    });
}

std::string DeleteItemsScreen::FormatItemNumber(const std::string& text) {
    platform::store::View* items = itemSet_ ? itemSet_->view(ICInventoryItem::kItems) : nullptr;
    return items != nullptr ? ItemNumberSelection::FormatItemNumber(*items, text) : text;
}

std::string DeleteItemsScreen::UnformatItemNumber(const std::string& text) {
    platform::store::View* items = itemSet_ ? itemSet_->view(ICInventoryItem::kItems) : nullptr;
    return items != nullptr ? ItemNumberSelection::UnformatItemNumber(*items, text) : text;
}

}  // namespace qz
