#pragma once

#include <functional>
#include <string>

namespace platform::store {
class View;
}

namespace qz {

class RangeModule;

// Select-By rows on the formatted item number (field 7 of the item view IC0310, the engine's
// range view): the user sees and types the formatted number, while the browse filter selects
// on the stored one (field 1).
namespace ItemNumberSelection {

// The stored form of an item number as typed.
using Unformat = std::function<std::string(const std::string&)>;

// Whether Select-By row `row` (from 0) is set to the formatted item number.
bool IsItemNumberRow(RangeModule& engine, int row);

// The clause of a row on the formatted item number: its From and To, unformatted, as a range
// on the stored item number. False, and the clause untouched, for any other row.
bool FieldFilter(RangeModule& engine, int row, const Unformat& unformat, std::string& clause);

// The formatted form of a stored item number, read through the item view; the text unchanged
// when there is no such item.
std::string FormatItemNumber(platform::store::View& items, const std::string& text);
// The stored form of an item number as typed: the text as the item view's key field takes it
// when an item is stored under it, else the stored number of the item shown as the text (its
// formatted number), else the text as the key field takes it.
std::string UnformatItemNumber(platform::store::View& items, const std::string& text);

// "(F>="from") AND (F<="to")" with both values quoted for a filter.
std::string RangeClause(const std::string& field, const std::string& from, const std::string& to);

}  // namespace ItemNumberSelection
}  // namespace qz
