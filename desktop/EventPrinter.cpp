/*
 * Prints container events as JSON lines and answers the one that asks for a decision from a set of
 * refused names.
 */
#include "desktop/EventPrinter.h"

#include "desktop/JsonLine.h"

namespace qz::desktop {

void EventPrinter::Notify(const std::string& event, const EventArguments& arguments) {
    JsonLine line;
    line.Add("type", "event").Add("event", event);
    for (const auto& [name, value] : arguments) line.Add(name, value);
    line.WriteTo(out_);
}

std::int32_t EventPrinter::BeforeCtlClick(const std::string& formName,
                                          const std::string& controlName) {
    // The match is on the control name alone, whatever the form, and the printed status is the one
    // returned.
    const std::int32_t status = refused_.count(controlName) != 0 ? 1 : 0;
    JsonLine()
        .Add("type", "event")
        .Add("event", "BeforeCtlClick")
        .Add("form", formName)
        .Add("control", controlName)
        .Add("status", std::int64_t{status})
        .WriteTo(out_);
    return status;
}

}  // namespace qz::desktop
