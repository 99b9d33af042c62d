#include <string>

#include "frame/AccpacConnection.h"
#include "frame/ScreenLaunchTarget.h"
#include "platform/base/Text.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/views/OEORDH.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsApps.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kKeyOrder = 1;
constexpr int kFieldNumber = 2;
constexpr int kFieldKey = 1;

std::string CellWithoutBlanks(const platform::ui::AccpacGrid& grid, int column, int row) {
    return std::string(platform::TrimRight(grid.CellText(column, row), platform::kSpaces));
}

}  // namespace

void ShipOrdersScreen::GridCustomButton(int column, int row) {
    if (!applOE_ || row < 0) return;
    platform::PlatformError failure;
    const bool done = platform::GuardedStep(
        Constants().className,
        [&] {
            if (column == colOrder_) {
                DrillDownOrder(row);
            } else if (column == colShipment_) {
                DrillDownShipment(row);
            } else if (column == colAddress_) {
                const DictionaryPtr columns = GridViewFields(*agOrders_, applOE_->ds);
                Connection().GoogleMaps(
                    *AddressParts(*agOrders_, *columns, *OEORDH::AddressFieldIndexes(), row));
            } else if (column == colEmail1_ || column == colEmail2_) {
                Connection().Email(CellWithoutBlanks(*agOrders_, column, row));
            }
        },
        &failure);
    if (!done) PutErrorAndShow(failure.Description());
}

void ShipOrdersScreen::DrillDownOrder(int row) {
    DrillDown(orderView_.get(), CellWithoutBlanks(*agOrders_, colOrder_, row), "QZ6203", "OE1100");
}

void ShipOrdersScreen::DrillDownShipment(int row) {
    platform::store::View* shipments =
        shipmentViews_.empty() ? nullptr : shipmentViews_.front().get();
    DrillDown(shipments, CellWithoutBlanks(*agOrders_, colShipment_, row), "QZ6204", "OE2200");
}

// Opens the record of that number in the product family's screen, or in the platform's when
// the family's is switched off.
void ShipOrdersScreen::DrillDown(platform::store::View* view, const std::string& number,
                                 const std::string& ownScreen, const std::string& platformScreen) {
    if (view == nullptr || number.empty()) return;
    view->SetOrder(kKeyOrder);
    view->GetFields()[kFieldNumber].PutWithoutVerification(Variant(number));
    if (!view->Read()) return;
    const std::string parameters = platform::sdk::ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"KEY"},
        std::vector<std::string>{view->GetFields()[kFieldKey].Value().ToText()});
    const std::string target = Connection().MenuEnabled(ownScreen) ? ownScreen : platformScreen;
    ScreenLaunchTarget launcher(*this);
    Globals::LaunchUI(target, parameters, launcher, true, hWnd());
}

DictionaryPtr ShipOrdersScreen::GridViewFields(const platform::ui::AccpacGrid& grid,
                                               platform::ui::AccpacDataSource* dataSource) {
    auto columns = std::make_shared<Dictionary>();
    if (dataSource == nullptr || !dataSource->Active()) return columns;
    auto& fields = dataSource->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const int column = grid.ColumnIndex(fields[i].Name());
        if (column >= 0 && !columns->Exists(Variant(column)))
            columns->Add(Variant(column), Variant(static_cast<std::int32_t>(fields[i].Number())));
    }
    return columns;
}

DictionaryPtr ShipOrdersScreen::AddressParts(const platform::ui::AccpacGrid& grid,
                                             const Dictionary& columns,
                                             const Dictionary& addressFields, int row) {
    auto parts = std::make_shared<Dictionary>();
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        const Variant key(column);
        if (!columns.Exists(key) || !addressFields.Exists(columns.Item(key))) continue;
        parts->Add(Variant(parts->Count()), Variant(CellWithoutBlanks(grid, column, row)));
    }
    return parts;
}

}  // namespace qz
