#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// The period of a contract price: a start and an expiry date as yyyymmdd numbers, 0 for an
// open side.
namespace ContractPeriod {

// The whole number a text holds; none for blank text or anything else.
std::optional<std::int64_t> WholeNumber(const std::string& text);
// The price date as a number; 0 for a blank or unreadable date.
std::int64_t DateNumber(const std::string& yyyymmdd);
// Whether the period covers the date: no period at all always, an expiry alone up to and
// including it, a start alone from it on, both from the start to the expiry. A side that is not
// a whole number makes the period invalid.
bool IsValid(const std::string& start, const std::string& expire, std::int64_t date);

}  // namespace ContractPeriod
}  // namespace qz
