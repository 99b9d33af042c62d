/*
 * Remembers what a browse found of an order's lines, so a later check can use it instead of
 * browsing again. The caller runs Begin, then Add for each line fetched, then End; Current hands
 * the lines back only while the table, connection and order are unchanged.
 */
#include "platform/business/OrderLineStates.h"

#include <algorithm>

#include "platform/business/OrderBook.h"
#include "platform/business/ViewAccess.h"

namespace platform::business {

store::Database& OrderLineStates::Db(OrderBook& order) { return order.Lines().Company().Db(); }

store::Database::DataStamp OrderLineStates::Stamp(OrderBook& order) {
    store::Database& db = Db(order);
    return db.Stamp(db.TableChanges(order.Lines().Def().table));
}

std::string OrderLineStates::Uniquifier(OrderBook& order) {
    return TextOf(order.Header(), OrderBook::HeaderFields::kUniquifier);
}

void OrderLineStates::Begin(OrderBook& order) {
    lines_.clear();
    db_ = &Db(order);
    uniquifier_ = Uniquifier(order);
    started_ = Stamp(order);
    // Cleared here so that a browse that never reaches End leaves nothing for Current to return.
    stamp_ = {};
    rows_.Begin(order.Lines());
}

namespace {

bool Before(const OrderLineStates::Line& line, std::int32_t number) { return line.number < number; }

}  // namespace

// Searches by halves, so `lines` must be sorted by number, as Add keeps it.
OrderLineStates::Line* OrderLineStates::Find(Lines& lines, std::int32_t number) {
    const auto at = std::lower_bound(lines.begin(), lines.end(), number, Before);
    return at != lines.end() && at->number == number ? &*at : nullptr;
}

// A browse in key order meets the lines by number: each goes at the end.
void OrderLineStates::Add(OrderBook& order) {
    const bool complete = order.LineIsComplete();
    const Line line{IntOf(order.Lines(), OrderBook::LineFields::kNumber), complete,
                    order.Outstanding()};
    // A number met twice replaces its entry instead of adding a second one.
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line.number, Before);
    if (at != lines_.end() && at->number == line.number) {
        *at = line;
    } else {
        lines_.insert(at, line);
    }
    if (!complete) rows_.Keep(order.Lines());
}

void OrderLineStates::End(OrderBook& order) {
    // If the table changed during the browse, stamp_ stays cleared and Current returns nullptr.
    if (Stamp(order) == started_) stamp_ = started_;
}

const OrderLineStates::Lines* OrderLineStates::Current(OrderBook& order) const {
    if (!stamp_.valid || &Db(order) != db_ || Stamp(order) != stamp_ ||
        Uniquifier(order) != uniquifier_)
        return nullptr;
    return &lines_;
}

OrderLineStates::Lines OrderLineStates::Read(OrderBook& order) {
    OrderLineStates states;
    store::View& lines = order.Lines();
    BrowseAll(lines);
    while (lines.Fetch()) states.Add(order);
    return std::move(states.lines_);
}

}  // namespace platform::business
