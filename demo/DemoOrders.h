#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "demo/DemoMasterData.h"
#include "demo/DemoOrderState.h"
#include "demo/DemoTables.h"
#include "demo/SplitMix64.h"

namespace demo {

// Order entry orders of the demo company with their lines, optional-field values and
// prepayments, cycling through every DemoOrderState.
class DemoOrders {
  public:
    DemoOrders(DemoTables& tables, SplitMix64& random, const DemoMasterData& master)
        : tables_(tables), random_(random), master_(master) {}

    void WriteOrders(int count);
    // Orders written per state.
    const std::map<DemoOrderState, int>& StateCounts() const { return stateCounts_; }

    // The order number of the order with this index (from 0).
    static std::string OrderNumber(int index);

  private:
    struct LineQuantities {
        std::int64_t ordered = 0, shippedToDate = 0, backordered = 0, committed = 0;
        bool complete = false;
    };
    struct OrderPlan {
        int index = 0;
        DemoOrderState state = DemoOrderState::Open;
        const DemoCustomer* customer = nullptr;
        const DemoShipTo* shipTo = nullptr;
        std::string location;
        platform::Date orderDate = 0, expectedDate = 0;
        std::int64_t totalCents = 0;
    };

    void WriteOrder(int index, DemoOrderState state);
    OrderPlan PlanOrder(int index, DemoOrderState state);
    std::vector<Row> NewLines(OrderPlan& plan);
    LineQuantities QuantitiesFor(DemoOrderState state, int line, std::int64_t ordered);
    std::string LineLocation(const OrderPlan& plan, int line);
    Row ItemLine(const OrderPlan& plan, int line, const DemoItem& item,
                 const LineQuantities& quantities);
    Row MiscellaneousLine(const OrderPlan& plan, int line, std::int64_t cents);
    Row Header(const OrderPlan& plan);
    void WritePrepayment(const OrderPlan& plan, int paymentType);
    // The shipment and invoice an order shipped before carries the numbers of.
    void WriteEarlierDocuments(const OrderPlan& plan);
    static bool ShippedBefore(DemoOrderState state);
    static std::string DocumentNumber(const char* prefix, int index);
    const DemoItem& PickActiveItem();

    DemoTables& tables_;
    SplitMix64& random_;
    const DemoMasterData& master_;
    std::map<DemoOrderState, int> stateCounts_;
    int prepayments_ = 0;
    int earlierDocuments_ = 0;
};

}  // namespace demo
