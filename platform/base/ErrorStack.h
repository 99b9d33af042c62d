#pragma once

#include <string>
#include <vector>

namespace platform {

// Severities as the platform numbers them on its error stack.
enum class Severity { Message = 1, Warning = 2, Error = 3, Security = 4 };

// The session's queue of messages for the user; shown together at the end of an operation.
class ErrorStack {
  public:
    struct Entry {
        std::string text;
        Severity severity = Severity::Error;
    };

    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry i from 0; an index out of range gives an empty message.
    std::string Text(int i) const;
    Severity SeverityOf(int i) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Put(std::string text, Severity severity = Severity::Error);
    void Clear() { entries_.clear(); }
    // Drops the entries from index `count` on (those queued after Count() was `count`).
    void DropFrom(int count);

  private:
    std::vector<Entry> entries_;
};

}  // namespace platform
