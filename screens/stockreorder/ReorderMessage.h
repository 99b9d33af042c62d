#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/ErrorStack.h"

namespace qz {

// The string resource a reorder message text is taken from.
enum class ReorderTextSource { Application, Screen };

// A message of the reorder engines for the user: a resource text by number and the values
// for its placeholders. The screen formats it and queues it on the session's error stack.
struct ReorderMessage {
    platform::Severity severity = platform::Severity::Error;
    ReorderTextSource source = ReorderTextSource::Screen;
    int textId = 0;
    std::vector<std::string> values;
    // A platform message taken as it stands (view failures); textId is then 0.
    std::string plainText;

    static ReorderMessage Of(platform::Severity severity, ReorderTextSource source, int textId,
                             std::vector<std::string> values = {}) {
        return {severity, source, textId, std::move(values), {}};
    }
    static ReorderMessage Plain(std::string text) {
        return {platform::Severity::Error, ReorderTextSource::Screen, 0, {}, std::move(text)};
    }

    friend bool operator==(const ReorderMessage&, const ReorderMessage&) = default;
};

// Texts the engines use.
namespace reordertext {
// Application texts.
inline constexpr int kRowLimit = 26138;      // (row count, selection description)
inline constexpr int kProgress = 26213;      // (column description, value)
inline constexpr int kDoesNotExist = 26223;  // (vendor column description, vendor)
// Screen texts.
inline constexpr int kPurchaseOrdersFailed = 1010;    // (failure)
inline constexpr int kRequisitionsFailed = 1011;      // (failure)
inline constexpr int kPurchaseOrderRowFailed = 1013;  // (row number)
inline constexpr int kRequisitionRowFailed = 1014;    // (row number)
inline constexpr int kOnePurchaseOrder = 1018;
inline constexpr int kOneRequisition = 1019;
inline constexpr int kNoPurchaseOrder = 1020;
inline constexpr int kNoRequisition = 1021;
inline constexpr int kPurchaseOrders = 1022;  // (count)
inline constexpr int kRequisitions = 1023;    // (count)
inline constexpr int kZeroConversion = 1030;  // (item, vendor, location)
inline constexpr int kLoadFailed = 1031;      // (item, vendor)
inline constexpr int kRunDateBlank = 1032;
}  // namespace reordertext

}  // namespace qz
