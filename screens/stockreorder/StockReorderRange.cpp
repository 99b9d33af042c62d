/*
 * Sets up the selection range and the grid columns of the reorder screen, and converts item
 * numbers between their stored and formatted forms. Fields and columns are created in the range
 * engine from bound data sources, so binding has to come first. The column numbers the engine
 * returns are kept in columns_, which later steps use to show, hide or extend columns. The version
 * and all-locations answers are looked up once and kept until CloseScreenViews clears them,
 * because they decide which columns are built.
 */
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/ItemNumberSelection.h"
#include "range/views/AP.h"
#include "range/views/IC.h"
#include "range/views/OptionValues.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

// The item number in its stored form; the field below is the formatted form that the range and the
// grid show.
constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;
// Number of the field in view IC0380 that AllowItemsAtAllLocations reads.
constexpr int kAllLocationsOption = 54;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;
constexpr long kIncludeColumnTitle = 1007;  // screen text

// Field number `number` of the data source, for a range field or a grid column.
FieldRef FieldOf(ui::AccpacDataSource& source, int number) {
    // The reference is made from the field's index, not its number, hence the lookup.
    return FieldRef::OfDataSource(source, source.Fields().ByNumber(number).Index());
}

const platform::store::FieldDef& DefOf(ui::AccpacDataSource& source, int number) {
    return source.Fields().ByNumber(number).Def();
}

}  // namespace

void StockReorderScreen::ConnectEngine(RangeModule& engine) {
    // The handler captures the screen, so the screen must outlive its use by the engine.
    engine.OnFieldFilter = [this](RangeModule& range, std::int16_t& index, std::string& clause,
                                  bool& handled) {
        Range_FieldFilter(range, index, clause, handled);
    };
    // Sets an empty static filter whichever field the finder is opened for, and leaves the handled
    // flag alone.
    engine.OnFieldFinder = [](RangeModule& range, std::int16_t&, ui::AccpacFieldEditControl&,
                              bool&) { range.SetStaticFilter({}); };
}

// A link without a platform object counts as not available, and the order of the test keeps it
// from being dereferenced.
bool StockReorderScreen::RangeFieldsAvailable() {
    auto link = Connection().CompanyDBLinkRW();
    return link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "IC");
}

void StockReorderScreen::CreateScreenFields() {
    CreateGridColumns();
    CreateOptionFields();
}

void StockReorderScreen::CreateRangeFields() {
    ui::AccpacDataSource& items = *Source("adsICITEMro");
    Range()->CreateRangeField(FieldOf(items, kFieldFormattedItem), {}, 0, {});
    Range()->CreateRangeField(FieldOf(items, 8), "IC0210", 0, {});
    Range()->CreateRangeField(FieldOf(items, 9), "IC0100", 0, {});
    Range()->CreateRangeField(FieldOf(*Source("adsICLOC"), 1), "IC0370", 0, {});
    Range()->CreateRangeField(FieldOf(*Source("adsICITMV"), 3), "AP0015", 0, {});
    // Read last, so the optional fields are added after the five fixed ones. The filter admits
    // only definitions whose LOCATION is 0.
    Range()->ReadOptionalFields("(LOCATION=0)");
}

// A grid column over a free-standing copy of a view field's definition.
int StockReorderScreen::FreeColumn(const platform::store::FieldDef& shape, const std::string& name,
                                   const std::string& description, const Variant& value, int width,
                                   int alignment, bool editable, int decimals) {
    // An empty name or description keeps the one copied from the shape. The requisition column
    // keeps both, while the purchase order column keeps the name and takes its own description.
    // The copy belongs to the column, so values put in it do not reach the view that lent its
    // definition.
    auto field = std::make_shared<FreeField>();
    field->CopyDefinition(shape);
    if (!name.empty()) field->SetName(name);
    if (!description.empty()) field->SetDescription(description);
    field->SetValue(value);
    return Range()->CreateDisplayField(FieldRef::Free(field), {}, width, alignment, editable, {},
                                       decimals, true);
}

int StockReorderScreen::BoundColumn(ui::AccpacDataSource& source, int field,
                                    const std::string& description, int width, int alignment,
                                    bool editable, int decimals) {
    // The description is handed to the engine rather than set on the field, because the field
    // belongs to the data source.
    return Range()->CreateDisplayField(FieldOf(source, field), description, width, alignment,
                                       editable, {}, decimals, true);
}

// Bound columns show fields of the data sources, and free columns hold values the screen works out
// or fills in itself. The user can edit only the item, location, vendor, vendor item and quantity
// ordered columns.
void StockReorderScreen::CreateGridColumns() {
    // Looked up once, so that the quantity columns all show the same number of decimals.
    const int qty = IC::QuantityDecimals(Connection());
    ui::AccpacDataSource& items = *Source("adsICITEMro");
    ui::AccpacDataSource& vendors = *Source("adsICITMVro");
    ui::AccpacDataSource& quantities = *Source("adsICLOCQT");
    ui::AccpacDataSource& seasons = *Source("adsICREORD");
    ReorderColumns& c = columns_;
    const Variant blank{std::string()};
    const Variant zero = Variant(platform::Decimal());
    c.requisition =
        FreeColumn(DefOf(*Source("adsPORQNH"), 11), {}, {}, blank, 133, 0, false, kFieldDecimals);
    c.purchaseOrder = FreeColumn(DefOf(*Source("adsPOPORH"), 16), {}, App(22341), blank, 100, 0,
                                 false, kFieldDecimals);
    c.item = BoundColumn(items, kFieldFormattedItem, {}, 100, 0, true, kFieldDecimals);
    Range()->DisplayField(c.item)->Unpadded = true;
    c.description = BoundColumn(items, 3, {}, 230, 0, false, kFieldDecimals);
    // If items are allowed at all locations, the column is bound to the location source itself;
    // otherwise it is bound to the item's own location records.
    c.location = AllowItemsAtAllLocations()
                     ? BoundColumn(*Source("adsICLOC"), 1, {}, 62, 0, true, kFieldDecimals)
                     : BoundColumn(*Source("adsICILOC"), 2, {}, 62, 0, true, kFieldDecimals);
    c.vendor = BoundColumn(vendors, 3, {}, 90, 0, true, kFieldDecimals);
    c.vendorItem = BoundColumn(vendors, 5, {}, 114, 0, true, kFieldDecimals);
    c.onHand = BoundColumn(quantities, 3, {}, 98, 1, false, qty);
    c.onPurchaseOrder = BoundColumn(quantities, 4, {}, 93, 1, false, qty);
    c.onSalesOrder = BoundColumn(quantities, 5, {}, 93, 1, false, qty);
    c.committed = BoundColumn(quantities, 12, {}, 110, 1, false, qty);
    c.available = BoundColumn(quantities, 6, {}, 100, 1, false, qty);
    c.minimum = BoundColumn(seasons, 4, {}, 100, 1, false, qty);
    c.maximum = BoundColumn(seasons, 5, {}, 102, 1, false, qty);
    c.reorderQuantity = BoundColumn(seasons, 6, {}, 100, 1, false, qty);
    c.stockingUnit = BoundColumn(items, 11, App(22552), 80, 0, false, qty);
    // This quantity is display only, while the next one is where the user types. Both start at
    // zero and get their own names, since the definitions they copy belong to other fields.
    c.qtyToOrder = FreeColumn(DefOf(seasons, 7), "QTYTOORDER", App(22425), zero, 78, 1, false, qty);
    c.qtyOrdered = FreeColumn(DefOf(seasons, 6), "QTYORDERED", App(22423), zero, 74, 1, true, qty);
    c.vendorUnit = BoundColumn(vendors, 11, App(22333), 65, 0, false, kFieldDecimals);
    // The value comes from the vendor record, but the caption is borrowed from the purchase order
    // line.
    c.cost = BoundColumn(vendors, 8, DefOf(*Source("adsPOPORL"), 43).description, 66, 1, false,
                         kFieldDecimals);
    c.extended = FreeColumn(DefOf(*Source("adsPOPORL"), 44), "EXTENDED", {}, zero, 88, 1, false,
                            kFieldDecimals);
    c.currency = BoundColumn(vendors, 7, App(22141), 58, 0, false, kFieldDecimals);
    c.conversion = BoundColumn(vendors, 10, DefOf(*Source("adsICUNITro"), 3).description, 104, 1,
                               false, kFieldDecimals);
    // Field 12 is asked for only when the version test passes. Otherwise 0 stands for no column,
    // so code using this number must allow for that.
    c.vendorMinimum = IsICVersion62A() ? BoundColumn(vendors, 12, {}, 115, 1, false, qty) : 0;
    c.itemLocationField3 =
        FreeColumn(DefOf(*Source("adsICILOC"), 3), {}, {}, blank, 109, 0, false, kFieldDecimals);
}

// Uses the numbers in columns_, so the columns must have been created before.
void StockReorderScreen::SetupScreenGrid() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { Range()->ShowColumn(RangeModule::ColumnRow(), true); });
    // The shared title of the tick column names shipping; here it picks rows to order.
    step([&] { Range()->SetColumnTitle(RangeModule::ColumnInclude(), UI(kIncludeColumnTitle)); });
    // The currency column is of use only in a multicurrency company; the conversion column below
    // stays hidden in either case.
    step([&] { Range()->ShowColumn(columns_.currency, AP::IsMulticurrency(Connection())); });
    step([&] { Range()->ShowColumn(columns_.conversion, false); });
    // Drill-downs: a button without a picture.
    constexpr std::int32_t kDrillDownButton = 3;
    for (int column : {columns_.requisition, columns_.purchaseOrder, columns_.item})
        step([&] { Range()->SetCustomButton(column, kDrillDownButton, nullptr); });
}

void StockReorderScreen::ClearGrid(bool enable) {
    Range()->ClearGrid();
    SetEnabledFlag("agItems", enable);
}

// The item number range selects on the stored item number, while the user sees and types the
// formatted one.
void StockReorderScreen::Range_FieldFilter(RangeModule& engine, std::int16_t index,
                                           std::string& clause, bool& handled) {
    // The flag is set only when the helper has dealt with the field. For other fields it stays as
    // it was, which leaves the clause to the engine.
    if (ItemNumberSelection::FieldFilter(
            engine, index, [this](const std::string& text) { return UnformatItemNumber(text); },
            clause))
        handled = true;
}

// A row bound to the formatted item number shows an existing item in its formatted form.
void StockReorderScreen::ItemRange_Validate(ui::AccpacFieldEditControl& control, int row) {
    // Does nothing while the range is not active, and rows bound to other fields keep their text
    // as typed.
    if (!RangeActive()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (ItemNumberSelection::IsItemNumberRow(*Range(), row))
            control.SetValue(Variant(FormatItemNumber(control.Text())));
    });
}

// Puts the text in unverified, then puts the field's own value back through the verifying call and
// returns what the field holds after that. This overwrites the item number in the current
// adsICITEM record, while sItem itself is not changed.
Variant StockReorderScreen::ItemFormatStrip(std::string& sItem) {
    auto& field = Source("adsICITEM")->Fields().ByNumber(kFieldItemNumber);
    field.PutWithoutVerification(Variant(sItem));
    field.Put(field.Value());
    return field.Value();
}

// Needs itemView_, so it works only between OpenScreenViews and CloseScreenViews. That view is
// separate from the data sources, so a conversion does not disturb their records.
std::string StockReorderScreen::UnformatItemNumber(const std::string& text) {
    return ItemNumberSelection::UnformatItemNumber(*itemView_, text);
}

std::string StockReorderScreen::FormatItemNumber(const std::string& text) {
    return ItemNumberSelection::FormatItemNumber(*itemView_, text);
}

// The versions are compared as text: "61A" gives false, "62A" and "63A" give true. This is sound
// as long as versions have the same number of digits.
bool StockReorderScreen::IsICVersion62A() {
    if (!icVersion62A_) icVersion62A_ = IC::ActiveVersion(Connection()) >= "62A";
    return *icVersion62A_;
}

// A value other than zero means yes. The answer is kept after the first call, so a change to the
// option shows only once CloseScreenViews has cleared it.
bool StockReorderScreen::AllowItemsAtAllLocations() {
    if (!allLocations_) {
        allLocations_ =
            OptionValue(Connection(), "IC0380", kAllLocationsOption).ToDecimal().Sign() != 0;
    }
    return *allLocations_;
}

}  // namespace qz
