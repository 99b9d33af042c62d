#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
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
constexpr std::int32_t kDrillDownButton = 3;

}  // namespace

void DeleteItemsScreen::ConnectEngine(RangeModule& engine) {
    engine.Events().OnFieldFilter = [this, &engine](std::int16_t& index, std::string& clause,
                                                    bool& handled) {
        Range_FieldFilter(engine, index, clause, handled);
    };
}

bool DeleteItemsScreen::RangeFieldsAvailable() {
    auto link = Connection().CompanyDBLinkRW();
    return link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "IC");
}

void DeleteItemsScreen::CreateRangeFields() {
    Range()->CreateRangeFields(*ICITEM::ItemRangeFields());
}

void DeleteItemsScreen::CreateScreenFields() {
    colItem_ = AddItemColumn(kFieldFormattedItem, 127);
    Range()->DisplayField(colItem_)->Unpadded = true;
    colDescription_ = AddItemColumn(kFieldDescription, 255);
    colCategory_ = AddItemColumn(kFieldCategory, 68);
    colAccountSet_ = AddItemColumn(kFieldAccountSet, 117);
}

// A left-aligned grid column over a field of the range data source, titled by the field.
int DeleteItemsScreen::AddItemColumn(int field, int width) {
    ui::AccpacDataSource& items = *Source("adsICITEMro");
    const FieldRef ref = FieldRef::OfDataSource(items, items.Fields().ByNumber(field).Index());
    return Range()->CreateDisplayField(ref, {}, width, 0, field == kFieldFormattedItem, {},
                                       kFieldDecimals, true);
}

// The shared title of the tick column names shipping; here it picks items to delete. The item
// column's button opens the item.
void DeleteItemsScreen::SetupScreenGrid() {
    platform::GuardedStep(Constants().className, [&] {
        Range()->SetColumnTitle(RangeModule::ColumnInclude(), UI(kIncludeColumnTitle));
        Range()->SetCustomButton(colItem_, kDrillDownButton, nullptr);
    });
}

void DeleteItemsScreen::SaveSettings() {
    try {
        Range()->SaveDefaults();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Description()));
    }
}

// Changed criteria clear the rows; the screen leaves its busy state either way.
void DeleteItemsScreen::AfterCriteria(bool changed) {
    if (changed) platform::GuardedStep(Constants().className, [&] { Range()->ClearGrid(); });
    LeaveBusy();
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
        if (ItemNumberSelection::IsItemNumberRow(*Range(), row))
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
