/*
 * Shapes the Select-By fields and the grid for this screen. The engine raises an event for a
 * field, and the handlers here either supply their own version and set handled or leave the flag
 * untouched. The remaining methods create the range fields and the hidden key column, finish the
 * grid, and save the user's choices for Load, Import and Process.
 */
#include <memory>

#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/OrderStatusFilter.h"
#include "range/RangeTexts.h"
#include "range/views/OEORDH.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kFieldOrderUniq = 1;
constexpr int kFieldType = 39;
constexpr int kFieldShipments = 263;
// Must agree with TYPE!=4 in the static filter: this one removes quotes from the choices, that one
// from the rows.
constexpr std::int32_t kQuote = 4;
constexpr std::int32_t kDrillDownButton = 3;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;

}  // namespace

void DeleteOrdersScreen::ConnectEngine(RangeModule& engine) {
    // The handlers hold this screen and the engine by reference, so both must outlive the events.
    engine.Events().OnFieldRange = [this, &engine](Dictionary& record, bool& handled) {
        Range_FieldRange(engine, record, handled);
    };
    engine.Events().OnFieldFilter = [&engine](std::int16_t& index, std::string& clause,
                                              bool& handled) {
        if (OrderStatusFilter::FieldFilter(engine, index, clause)) handled = true;
    };
}

void DeleteOrdersScreen::Range_FieldRange(RangeModule& engine, Dictionary& record, bool& handled) {
    // The type field is tried first; the status filter is asked only when the record is not the
    // type field.
    if (TypeFieldRange(engine, record) || OrderStatusFilter::FieldRange(engine, record))
        handled = true;
}

// The order type offers every type but quote: quotes are never listed.
bool DeleteOrdersScreen::TypeFieldRange(RangeModule& engine, Dictionary& record) {
    const platform::store::FieldDef& type = RangeSource().Fields().ByNumber(kFieldType).Def();
    if (!platform::os::EqualsNoCase(record.Item(Variant("Name")).ToText(), type.name)) return false;
    // A free field takes a copy of the definition, so its list can be cut down without touching
    // the order view's own field.
    auto field = std::make_shared<platform::erp::FreeField>();
    field->CopyDefinition(type);
    field->SetOption(6);
    field->ClearList();
    // The list is emptied and refilled in its old order without the quote: values 1, 2, 3, 4
    // become 1, 2, 3.
    for (const platform::store::ListEntry& entry : type.list)
        if (entry.value != kQuote) field->AppendListEntry(entry.value, entry.text);
    auto rangeField = engine.CreateRangeField(FieldRef::Free(field), {}, 0, {});
    rangeField->showto = record.Item(Variant("showto")).ToBool();
    return true;
}

// The order date range runs by default up to the months-prior setting before the session date.
void DeleteOrdersScreen::CreateRangeFields() {
    auto& fields = RangeSource().Fields();
    Range()->CreateRangeFields(*OEORDH::OrderRangeFields(),
                               {fields.ByNumber(kFieldShipments).Name()});
    // Comes after the creation, because it sets the range of a date field that must already exist.
    SetOrderDateRange();
}

// The hidden column of the order uniquifier; the order is found again by the row's held data.
void DeleteOrdersScreen::CreateScreenFields() {
    Range()->CreateDisplayField(FieldRef::OfDataSource(RangeSource(), kFieldOrderUniq), {}, 0, 0,
                                false, {}, kFieldDecimals, false);
}

void DeleteOrdersScreen::SetupScreenGrid() {
    // Each step is guarded on its own, so a failed column title does not cost the grid its
    // drill-down button.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] {
        Range()->SetColumnTitle(RangeModule::ColumnInclude(), App(RangeTexts::kIncludeColumn));
    });
    // Column() turns the declared index into the grid's column; GridLink compares with the same
    // one before it opens an order.
    step([&] { Range()->SetCustomButton(Column(kOrderNumberColumn), kDrillDownButton, nullptr); });
}

void DeleteOrdersScreen::SaveSettings() {
    try {
        Range()->SaveDefaults();
    } catch (...) {
        // Has to be called inside the catch block, where the exception is still current. The
        // failure is shown and not thrown on, so a Load, Import or Process goes ahead even when
        // the choices could not be saved.
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Description()));
    }
}

}  // namespace qz
