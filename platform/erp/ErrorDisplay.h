#pragma once

#include <string>

#include "platform/base/ErrorStack.h"

namespace platform::erp {

class Session;

// The error display object: queues messages on a session's error stack and shows them
// together in one box through the session's message sink. Made fresh for each use.
class ErrorDisplay {
  public:
    // Queues text with severity 3 (error), 2 (warning) or 1 (information); any other
    // severity is queued as an error. source, the two help texts and the flags are accepted
    // for the caller's shape and not shown.
    void Put(Session& session, const std::string& source, int severity, const std::string& text,
             const std::string& helpFile = {}, const std::string& helpTopic = {}, long flags = 0);
    // Shows every queued message in one box (nothing when none is queued), then clears them.
    void Show(Session& session);
    void Clear(Session& session);

    // The box's text (messages one per line, CR LF between) and its title and icon, from the
    // most severe message.
    static std::string BoxText(const ErrorStack& errors);
    static std::string BoxTitle(const ErrorStack& errors);
};

}  // namespace platform::erp
