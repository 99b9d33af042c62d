#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/ErrorStack.h"

namespace qz {

// A message of the apply engine for the user: a screen text by number and the values for its
// placeholders. The screen formats it and queues it on the session's error stack.
struct ApplyMessage {
    platform::Severity severity = platform::Severity::Error;
    int textId = 0;
    std::vector<std::string> values;

    static ApplyMessage Of(platform::Severity severity, int textId,
                           std::vector<std::string> values = {}) {
        return {severity, textId, std::move(values)};
    }

    friend bool operator==(const ApplyMessage&, const ApplyMessage&) = default;
};

// Screen texts the engine uses.
namespace applytext {
inline constexpr int kBatchCreated = 1000;         // (batch number)
inline constexpr int kRunFailed = 1001;            // (failure)
inline constexpr int kEntryProgress = 1002;        // (customer, document)
inline constexpr int kNothingApplied = 1003;       //
inline constexpr int kEntriesFailed = 1004;        //
inline constexpr int kRunCompleted = 1005;         //
inline constexpr int kNothingLeft = 1006;          // (document)
inline constexpr int kNoSchedules = 1007;          // (document)
inline constexpr int kAboveLimit = 1008;           // (limit, document)
inline constexpr int kSeeLog = 1009;               //
inline constexpr int kCustomerUnreadable = 1040;   // (customer): its documents are skipped
inline constexpr int kPendingFailed = 1041;        // (count of documents given 0 pending)
inline constexpr int kSchedulesIncomplete = 1042;  // (customer, failure)
inline constexpr int kNegativeAmount = 1043;       // (document)
inline constexpr int kCurrencyUnknown = 1046;      // (customer, currency): the load ends
inline constexpr int kLoadStopped = 1047;          // (count of documents listed)
}  // namespace applytext

}  // namespace qz
