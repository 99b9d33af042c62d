#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RowLimit.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kBrowseOrder = 1;
constexpr int kFieldOrderUniq = 1;
constexpr int kFieldOrderNumber = 2;

}  // namespace

// Lists the orders of the user's ranges, ticked, each row holding its order uniquifier; the
// static filter already leaves out quotes and orders with shipments. A failure ends the Load; the
// rows so far stay.
void DeleteOrdersScreen::LoadRows() {
    RangeModule& range = *Range();
    platform::ui::AccpacDataSource& orders = RangeSource();
    SaveSettings();
    imported_ = false;
    range.ClearGrid();
    range.SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26127), range.Description(), std::string()));
    orders.RecordClear();
    orders.SetOrder(kBrowseOrder);
    range.PutMinKey();
    orders.Browse(range.BrowseFilter(), true);
    auto& number = orders.Fields().ByNumber(kFieldOrderNumber);
    auto& uniq = orders.Fields().ByNumber(kFieldOrderUniq);
    const std::string description = OrderColumnDescription();
    while (!CheckCancel() && orders.Fetch()) {
        range.SetRecordsIncluded(
            Globals::FormatStringEscaped(App(26127), description, number.Value().ToText()));
        if (!range.FilterByOptionalField({})) continue;
        const int row = range.InsertRow();
        Grid()->SetRowData(row, uniq.Value().ToDecimal().ToString(0));
        range.SetIncluded(RangeModule::ColumnInclude(), row, true);
        if (RowLimit::StopAt(range, Connection())) break;
    }
    if (range.RowsCount() > 0) range.SetActiveRow(RangeModule::FirstRow());
}

std::string DeleteOrdersScreen::OrderColumnDescription() const {
    return RangeSource().Fields().ByNumber(kFieldOrderNumber).Description();
}

}  // namespace qz
