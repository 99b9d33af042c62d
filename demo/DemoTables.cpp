/*
 * Turns rows of named values into inserts through a writer cached by view id, so later rows for a
 * view reuse the one its first row built, and makes the exact decimals that rows carry.
 */
#include "demo/DemoTables.h"

#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "platform/store/Catalogue.h"

namespace demo {

using platform::store::Catalogue;
using platform::store::TableWriter;

void DemoTables::Insert(const std::string& viewId, const Row& row) {
    auto found = writers_.find(viewId);
    if (found == writers_.end()) {
        const platform::store::ViewDef* view = Catalogue::Instance().Find(viewId);
        if (view == nullptr) {
            throw platform::PlatformError(platform::errors::kInvalidCall, "DemoTables",
                                          "No view " + viewId + ".");
        }
        found = writers_.emplace(viewId, std::make_unique<TableWriter>(db_, *view)).first;
    }
    found->second->Insert(row);
}

// One cent is 10,000 millionths: 1999 becomes 19,990,000, or 19.99. Widening before the
// multiplication keeps large amounts from overflowing 64 bits.
platform::Variant Cents(std::int64_t cents) {
    return platform::Variant(
        platform::Decimal::FromMillionths(static_cast<__int128>(cents) * 10000));
}

platform::Variant Quantity(std::int64_t quantity) {
    return platform::Variant(platform::Decimal::FromInt(quantity));
}

}  // namespace demo
