/*
 * Turns a grid cell into a jump elsewhere: the column picks a record screen, a web map or an
 * e-mail. Record links look the cell's number up in a view to get the record's key, then launch a
 * screen with that key packed as its parameter. Map links first relate grid columns to data source
 * fields, then collect the row's cells that belong to address fields. Cell text comes from the
 * grid, while a record link also repositions the view it was given.
 */
#include "screens/shiporders/OrderGridLinks.h"

#include <utility>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLaunchTarget.h"
#include "platform/base/Text.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/views/OEORDH.h"
#include "support/GlobalsApps.h"

namespace qz {

using platform::Variant;

namespace {

// Both the orders and the shipments view go through the same DrillDown, so these numbers have to
// hold for both: key order 1 finds a record by field 2, and field 1 is what the screen receives.
constexpr int kKeyOrder = 1;
constexpr int kFieldNumber = 2;
constexpr int kFieldKey = 1;

// Only trailing blanks go. A cell of nothing but blanks becomes empty, which DrillDown takes as no
// record.
std::string CellWithoutBlanks(const platform::ui::AccpacGrid& grid, int column, int row) {
    return std::string(platform::TrimRight(grid.CellText(column, row), platform::kSpaces));
}

}  // namespace

OrderGridLinks::OrderGridLinks(Setup setup) : setup_(std::move(setup)) {}

void OrderGridLinks::Open(int column, int row) {
    const Columns& columns = setup_.columns;
    if (column == columns.order) {
        DrillDownOrder(row);
    } else if (column == columns.shipment) {
        DrillDownShipment(row);
    } else if (column == columns.address) {
        // Built again for each map link, so it follows the grid's present column layout.
        const DictionaryPtr fields = GridViewFields(setup_.grid, setup_.gridSource);
        setup_.screen.Connection().GoogleMaps(
            *AddressParts(setup_.grid, *fields, *OEORDH::AddressFieldIndexes(), row));
    } else if (column == columns.email1 || column == columns.email2) {
        setup_.screen.Connection().Email(CellWithoutBlanks(setup_.grid, column, row));
    }
}

void OrderGridLinks::DrillDownOrder(int row) {
    DrillDown(setup_.orders, CellWithoutBlanks(setup_.grid, setup_.columns.order, row), "QZ6203",
              "OE1100");
}

void OrderGridLinks::DrillDownShipment(int row) {
    DrillDown(setup_.shipments, CellWithoutBlanks(setup_.grid, setup_.columns.shipment, row),
              "QZ6204", "OE2200");
}

// Opens the record of that number in the product family's screen, or in the platform's when
// the family's is switched off.
void OrderGridLinks::DrillDown(platform::store::View* view, const std::string& number,
                               const std::string& ownScreen, const std::string& platformScreen) {
    // Ends silently before the view is touched.
    if (view == nullptr || number.empty()) return;
    view->SetOrder(kKeyOrder);
    // Unverified because the Read below is itself the test: an unknown number opens nothing.
    view->GetFields()[kFieldNumber].PutWithoutVerification(Variant(number));
    if (!view->Read()) return;
    const std::string parameters = platform::sdk::ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"KEY"},
        std::vector<std::string>{view->GetFields()[kFieldKey].Value().ToText()});
    ScreenControl& screen = setup_.screen;
    const std::string target =
        screen.Connection().MenuEnabled(ownScreen) ? ownScreen : platformScreen;
    ScreenLaunchTarget launcher(screen);
    Globals::LaunchUI(target, parameters, launcher, true, screen.hWnd());
}

DictionaryPtr OrderGridLinks::GridViewFields(const platform::ui::AccpacGrid& grid,
                                             platform::ui::AccpacDataSource* dataSource) {
    auto columns = std::make_shared<Dictionary>();
    // Returns an empty map rather than null, since Open dereferences the result.
    if (dataSource == nullptr || !dataSource->Active()) return columns;
    auto& fields = dataSource->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const int column = grid.ColumnIndex(fields[i].Name());
        // A field without a grid column has a negative index and is left out; when two fields
        // share a column the first one stands.
        if (column >= 0 && !columns->Exists(Variant(column)))
            columns->Add(Variant(column), Variant(static_cast<std::int32_t>(fields[i].Number())));
    }
    return columns;
}

// With columns {2: 17, 5: 18, 6: 40} and address fields 17 and 18, the result is {0: cell of
// column 2, 1: cell of column 5}.
DictionaryPtr OrderGridLinks::AddressParts(const platform::ui::AccpacGrid& grid,
                                           const Dictionary& columns,
                                           const Dictionary& addressFields, int row) {
    auto parts = std::make_shared<Dictionary>();
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        const Variant key(column);
        if (!columns.Exists(key) || !addressFields.Exists(columns.Item(key))) continue;
        // The count before the Add is the next free number, so the keys have no gaps; blank cells
        // are kept as empty parts.
        parts->Add(Variant(parts->Count()), Variant(CellWithoutBlanks(grid, column, row)));
    }
    return parts;
}

}  // namespace qz
