/*
 * Looks one order number up in the order header view and sorts it into qualifying, refused or
 * skipped. The trimmed text is put into the key field and read, and the type and shipments are
 * then tested on that record. A platform error during the lookup becomes a refusal and does not
 * reach the caller.
 */
#include "screens/deleteorders/ImportedOrderCheck.h"

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr int kKeyOrderNumber = 1;
constexpr int kFieldOrderNumber = 2;
constexpr int kFieldType = 39;
constexpr int kFieldShipments = 263;
constexpr int kQuote = 4;

}  // namespace

ImportedOrder ImportedOrderCheck::Check(const std::string& orderNumber) {
    const std::string number(platform::Trim(orderNumber));
    if (number.empty()) return ImportedOrder::Skipped;
    try {
        orders_.SetOrder(kKeyOrderNumber);
        auto& fields = orders_.GetFields();
        // A number the field cannot hold is refused by the put: no such order.
        fields.ByNumber(kFieldOrderNumber).PutWithoutVerification(platform::Variant(number));
        // Read stands first so that a failed read ends the test before the type and shipment
        // fields are looked at.
        const bool qualifies = orders_.Read() &&
                               fields.ByNumber(kFieldType).Value().ToInt32() != kQuote &&
                               fields.ByNumber(kFieldShipments).Value().ToInt32() == 0;
        return qualifies ? ImportedOrder::Qualifies : ImportedOrder::Refused;
    } catch (const platform::PlatformError&) {
        return ImportedOrder::Refused;
    }
}

}  // namespace qz
