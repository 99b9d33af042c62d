/*
 * Looks up event parameters by a linear, caseless scan of a list whose names are fixed at
 * construction. Get and Set both stop at the first match, so with duplicate names they still work
 * on the same value.
 */
#include "platform/sdk/EventParameters.h"

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace platform::sdk {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return os::AsciiUpper(std::string(a)) == os::AsciiUpper(std::string(b));
}

}  // namespace

Variant EventParameters::Get(std::string_view name) const {
    for (const auto& [key, value] : values_)
        if (SameName(key, name)) return value;
    return {};
}

void EventParameters::Set(std::string_view name, const Variant& value) {
    for (auto& [key, held] : values_) {
        if (!SameName(key, name)) continue;
        // Replaces the value in place, so the parameter order stays unchanged.
        held = value;
        return;
    }
    throw PlatformError(errors::kInvalidCall, "EventParameters",
                        "The event has no parameter " + std::string(name) + ".");
}

}  // namespace platform::sdk
