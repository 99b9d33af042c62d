#pragma once

namespace platform::store {

// The flag word of a user's rights on a view, as a data source reports it. A group that may
// change a view holds all four; one that may only look holds kInquire.
namespace ViewRights {
inline constexpr long kNone = 0;
inline constexpr long kInquire = 1;
inline constexpr long kAdd = 2;
inline constexpr long kModify = 4;
inline constexpr long kDelete = 8;
inline constexpr long kChange = kInquire | kAdd | kModify | kDelete;
}  // namespace ViewRights

}  // namespace platform::store
