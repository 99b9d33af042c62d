/*
 * Builds the price list's grid columns and sets how item numbers in range filters are converted.
 * CreateScreenFields records each column's number in columns_, which is how other code addresses
 * the cells, so SetupScreenGrid can only run after it. The item and description columns are bound
 * to the item source. The others stand on free fields kept in fields_, so their cells can be
 * filled without touching any source record.
 */
#include "platform/erp/FreeField.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/DisplayField.h"
#include "range/ItemNumberSelection.h"
#include "range/views/ICITEM.h"
#include "screens/pricelist/PriceListScreen.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

constexpr int kFieldFormattedItem = 7;
constexpr int kFieldDescription = 3;
constexpr int kFieldInactive = 5;
constexpr int kFieldItemExcluded = 44;
constexpr int kLineUnit = 21;
constexpr int kLinePrice = 23;
constexpr int kCustomerItem = 4;
constexpr int kCustomerItemDescription = 5;
constexpr int kContractStart = 15;
constexpr int kContractExpiry = 6;
constexpr int kFieldAttributes = 6;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr std::int32_t kDrillDownButton = 3;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;

const platform::store::FieldDef& DefOf(ui::AccpacDataSource& source, int number) {
    return source.Fields().ByNumber(number).Def();
}

}  // namespace

// The handler keeps references to this screen and to the engine, so both must outlive any filter
// event. Its `handled` answer tells the engine whether FieldFilter dealt with the field.
void PriceListScreen::ConnectEngine(RangeModule& engine) {
    engine.Events().OnFieldFilter = [this, &engine](std::int16_t& index, std::string& clause,
                                                    bool& handled) {
        handled = ItemNumberSelection::FieldFilter(
            engine, index, [this](const std::string& text) { return UnformatItemNumber(text); },
            clause);
    };
}

std::string PriceListScreen::UnformatItemNumber(const std::string& text) {
    // The item view exists only while the data sources are open; outside that time the text passes
    // through unchanged.
    return mItemView_ ? ItemNumberSelection::UnformatItemNumber(*mItemView_, text) : text;
}

// The item catalogue without the inactive switch (the static filter decides it) and field 44.
void PriceListScreen::CreateRangeFields() {
    auto& items = RangeSource().Fields();
    std::vector<std::string> excluded = {items.ByNumber(kFieldInactive).Name()};
    // This lookup has a guard of its own, so if the field cannot be found the list is still built,
    // with just the inactive switch left out.
    platform::GuardedStep(Constants().className,
                          [&] { excluded.push_back(items.ByNumber(kFieldItemExcluded).Name()); });
    Range()->CreateRangeFields(*ICITEM::ItemRangeFields(), excluded);
}

int PriceListScreen::BoundColumn(int field, int width, bool editable) {
    ui::AccpacDataSource& items = RangeSource();
    // The reference wants the field's index within the source, not its number, hence the lookup by
    // number first.
    return Range()->CreateDisplayField(
        FieldRef::OfDataSource(items, items.Fields().ByNumber(field).Index()), {}, width, kLeft,
        editable, {}, kFieldDecimals, true);
}

// A column over a free-standing copy of a view field's definition.
int PriceListScreen::CopyColumn(const platform::store::FieldDef& shape, const std::string& caption,
                                int width, int alignment, bool editable, const Variant& value) {
    auto field = std::make_shared<FreeField>();
    // Only the definition comes from the view field. The value is set separately, so it does not
    // follow the source's current record.
    field->CopyDefinition(shape);
    field->SetOption(kFieldAttributes);
    field->SetValue(value);
    // Holds a share of the field so that it stays alive after this method returns.
    fields_.push_back(field);
    return Range()->CreateDisplayField(FieldRef::Free(field), caption, width, alignment, editable,
                                       {}, kFieldDecimals, true);
}

void PriceListScreen::CreateScreenFields() {
    // The three sources are dereferenced at once, so they must already exist when the columns are
    // made.
    ui::AccpacDataSource& customerItems = *Source("adsICITMCro");
    ui::AccpacDataSource& line = *Source("adxOEORDD");
    ui::AccpacDataSource& contracts = *Source("adsICCUPRro");
    const Variant blank{std::string()};
    PriceListColumns& c = columns_;
    c.item = BoundColumn(kFieldFormattedItem, 96, true);
    Range()->DisplayField(c.item)->Unpadded = true;
    c.description = BoundColumn(kFieldDescription, 143, true);
    c.customerItem = CopyColumn(DefOf(customerItems, kCustomerItem), {}, 128, kLeft, true, blank);
    c.customerItemDescription =
        CopyColumn(DefOf(customerItems, kCustomerItemDescription), {}, 146, kLeft, true, blank);
    c.unit = CopyColumn(DefOf(line, kLineUnit), App(22598), 94, kLeft, true, blank);

    // The price is text in the grid; the number behind it lives in the order line.
    const auto& priceDef = DefOf(line, kLinePrice);
    auto price = std::make_shared<FreeField>();
    price->Create(platform::store::FieldType::Text, kFieldAttributes);
    price->SetName(priceDef.name);
    // A definition size of 10, for example, gives a text size of 19.
    price->SetSize(2 * priceDef.size - 1);
    price->SetValue(blank);
    fields_.push_back(price);
    c.price = Range()->CreateDisplayField(FieldRef::Free(price), App(22253), 68, kRight, true, {},
                                          kFieldDecimals, true);

    auto contract = std::make_shared<FreeField>();
    contract->Create(platform::store::FieldType::Bool, kFieldAttributes);
    contract->SetSize(2);
    contract->SetName("CONTRACT");
    // Presented as a list, so the user sees a caption for 1 or 0 instead of a bare true or false.
    // The field starts as false, meaning no contract.
    contract->SetPresentation(platform::store::kPresentList);
    contract->AppendListEntry(1, App(20006));
    contract->AppendListEntry(0, App(20002));
    contract->SetValue(Variant(false));
    fields_.push_back(contract);
    // The only column made as not editable. Its heading is the contract source's own description.
    c.contract = Range()->CreateDisplayField(FieldRef::Free(contract), contracts.Description(), 104,
                                             kLeft, false, {}, kFieldDecimals, true);
    // The two date columns start with an empty Variant, not the blank text used for the other
    // copies, since SetContract later puts parsed dates into them.
    c.startDate = CopyColumn(DefOf(contracts, kContractStart), {}, 87, kLeft, true, Variant());
    c.expiryDate = CopyColumn(DefOf(contracts, kContractExpiry), {}, 87, kLeft, true, Variant());
}

// The tick column is neither shown nor saved; the item column drills down.
void PriceListScreen::SetupScreenGrid() {
    // Each step is guarded by itself, so trouble with hiding the tick column does not cost the
    // item column its drill-down button.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] {
        Range()->ShowColumn(RangeModule::ColumnInclude(), false);
        Range()->DisplayField(RangeModule::ColumnInclude())->SaveToSpreadSheet = false;
    });
    step([&] { Range()->SetCustomButton(columns_.item, kDrillDownButton, nullptr); });
}

}  // namespace qz
