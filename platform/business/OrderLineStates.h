#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/store/Database.h"
#include "platform/store/KeptRows.h"

namespace platform::business {

class OrderBook;

// What the shipment checks need of each line of one order (by line number), as a browse of
// the order's lines found them. Kept between the browse that fills a shipment and the check of
// its insert: while the order lines' table stands still (Database::Stamp) in the same
// transaction, the lines read the same, and the check takes them instead of browsing again.
// The rows of the lines not complete are kept whole (KeptRows), for the posting to update
// them without reading them again.
class OrderLineStates {
  public:
    struct Line {
        std::int32_t number = 0;
        bool complete = false;
        Decimal outstanding;
    };
    // By line number, each number once (one allocation, copied whole).
    using Lines = std::vector<Line>;

    // The line of this number in `lines`, or nullptr.
    static Line* Find(Lines& lines, std::int32_t number);

    // A browse of the current order's lines begins; what was kept is dropped.
    void Begin(OrderBook& order);
    // Notes the order's current line (and keeps its row when the line is not complete).
    void Add(OrderBook& order);
    // The browse ended: the lines are kept when nothing wrote the table during it.
    void End(OrderBook& order);
    // The lines of the current order of `order`, when those kept still stand; else nullptr.
    const Lines* Current(OrderBook& order) const;
    // Every line of the current order of `order`, browsing them.
    static Lines Read(OrderBook& order);
    // The rows of the lines not complete, as the browse found them.
    store::KeptRows& Rows() { return rows_; }

  private:
    static store::Database& Db(OrderBook& order);
    static store::Database::DataStamp Stamp(OrderBook& order);
    static std::string Uniquifier(OrderBook& order);

    Lines lines_;
    store::KeptRows rows_;
    const store::Database* db_ = nullptr;  // the connection whose stamps these are
    std::string uniquifier_;
    store::Database::DataStamp started_;  // where the table stood when the browse began
    store::Database::DataStamp stamp_;    // valid once the browse ended with the table there
};

}  // namespace platform::business
