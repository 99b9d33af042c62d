#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/KeptRows.h"
#include "platform/store/View.h"

namespace platform::business {

// An order and its lines as the shipment and invoice rules read and update them: the order
// header view OE0520 composed with its detail view OE0500, borrowed from the rules' company.
class OrderBook {
  public:
    // Values of the order header's completion field.
    static constexpr int kIncomplete = 1;
    static constexpr int kComplete = 2;
    static constexpr int kActiveOrder = 1;

    // Fields of the order header (OE0520) read or set for every order.
    struct HeaderFields {
        static const NamedField kUniquifier, kNumber, kType, kOnHold, kComplete, kDate, kPrepayment,
            kLastShipment, kShipments;
    };
    // Fields of an order line (OE0500) read or set for every line.
    struct LineFields {
        static const NamedField kNumber, kType, kComplete, kOrdered, kShippedToDate, kCommitted,
            kBackordered, kToShip, kAmount;
    };

    explicit OrderBook(store::CompanyDatabase& company);

    // Makes the order with this number current; false when there is none.
    bool Find(const std::string& orderNumber);
    // Find, refusing with a message when the order does not exist.
    void Require(const std::string& orderNumber);
    // Refuses unless the current order may be shipped: an active order, not on hold, not complete.
    void RequireShippable();

    store::View& Header() { return views_[0]; }
    store::View& Lines() { return views_[1]; }
    std::string Number() const { return number_; }

    // Makes the current order's line with this line number current; false when there is none.
    bool FindLine(std::int32_t lineNumber);
    // FindLine, taking the line from `kept` while it still stands there.
    bool FindLine(std::int32_t lineNumber, store::KeptRows& kept);
    // Quantity of the current line still to ship: ordered less shipped to date, never below 0.
    Decimal Outstanding();
    bool LineIsItem();
    bool LineIsComplete();

  private:
    store::ViewPool::Loan views_;
    std::string number_;
};

}  // namespace platform::business
