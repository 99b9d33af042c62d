/*
 * Keeps queued messages in arrival order and answers reads outside the queue with defaults instead
 * of failing.
 */
#include "platform/base/ErrorStack.h"

namespace platform {

std::string ErrorStack::Text(int i) const {
    if (i < 0 || i >= Count()) return {};
    return entries_[static_cast<size_t>(i)].text;
}

Severity ErrorStack::SeverityOf(int i) const {
    if (i < 0 || i >= Count()) return Severity::Message;
    return entries_[static_cast<size_t>(i)].severity;
}

void ErrorStack::Put(std::string text, Severity severity) {
    entries_.push_back({std::move(text), severity});
}

// Undoes later messages when given an earlier Count(). Larger counts are ignored, since resize
// would otherwise add blank entries.
void ErrorStack::DropFrom(int count) {
    if (count >= 0 && count < Count()) entries_.resize(static_cast<size_t>(count));
}

}  // namespace platform
