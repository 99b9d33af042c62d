/*
 * Adds messages to the session's error stack and shows them all in one box. Put turns a numeric
 * severity into the stack's own, and Show joins the texts, takes title and icon from the gravest
 * entry, hands them to the message sink and empties the stack.
 */
#include "platform/erp/ErrorDisplay.h"

#include <algorithm>

#include "platform/erp/MessageSink.h"
#include "platform/erp/Session.h"

namespace platform::erp {

namespace {

Severity MostSevere(const ErrorStack& errors) {
    Severity most = Severity::Message;
    // Relies on the enumerators rising with gravity from Message upwards; an empty stack gives
    // Message.
    for (const auto& entry : errors.Entries()) most = std::max(most, entry.severity);
    return most;
}

MessageIcon IconFor(Severity severity) {
    switch (severity) {
        case Severity::Message:
            return MessageIcon::Information;
        case Severity::Warning:
            return MessageIcon::Warning;
        default:
            return MessageIcon::Error;
    }
}

Severity SeverityFrom(int severity) {
    if (severity == 1) return Severity::Message;
    if (severity == 2) return Severity::Warning;
    // Any number other than 1 or 2, including 0 and negatives, counts as an error.
    return Severity::Error;
}

}  // namespace

void ErrorDisplay::Put(Session& session, const std::string& /*source*/, int severity,
                       const std::string& text, const std::string& /*helpFile*/,
                       const std::string& /*helpTopic*/, long /*flags*/) {
    session.Errors().Put(text, SeverityFrom(severity));
}

std::string ErrorDisplay::BoxText(const ErrorStack& errors) {
    std::string text;
    for (const auto& entry : errors.Entries()) {
        // The break goes before each further entry, so "A" and "B" give two lines with none
        // trailing.
        if (!text.empty()) text += "\r\n";
        text += entry.text;
    }
    return text;
}

std::string ErrorDisplay::BoxTitle(const ErrorStack& errors) {
    switch (MostSevere(errors)) {
        case Severity::Message:
            return "Information";
        case Severity::Warning:
            return "Warning";
        default:
            return "Error";
    }
}

void ErrorDisplay::Show(Session& session) {
    ErrorStack& errors = session.Errors();
    if (errors.Count() == 0) return;
    if (MessageSink* sink = session.Services().messages)
        sink->ShowMessage(BoxText(errors), BoxTitle(errors), IconFor(MostSevere(errors)));
    // The stack is emptied even without a sink, so old messages do not turn up in a later box.
    errors.Clear();
}

void ErrorDisplay::Clear(Session& session) { session.Errors().Clear(); }

}  // namespace platform::erp
