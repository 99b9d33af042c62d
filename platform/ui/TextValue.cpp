/*
 * Turns property text into numbers and booleans and back, throwing a type-mismatch PlatformError
 * for text that does not parse. ParseInt and ParseBool build on ParseNumber and share its trimming
 * and strictness. Their errors quote the text as given, before trimming.
 */
#include "platform/ui/TextValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace platform::ui {

namespace {
std::string Trim(const std::string& text) { return std::string(platform::Trim(text)); }
}  // namespace

std::string LowerCase(std::string text) { return AsciiLower(text); }

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return platform::EqualsNoCase(a, b);
}

double ParseNumber(const std::string& text, const std::string& where) {
    const std::string trimmed = Trim(text);
    double value = 0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, value);
    // The whole text must be used up: "12x" stops at the x and fails. from_chars accepts "inf" and
    // "nan", hence the finite check.
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        throw PlatformError(errors::kTypeMismatch, "ui",
                            "\"" + text + "\" is not a number (" + where + ").");
    }
    return value;
}

int ParseInt(const std::string& text, const std::string& where) {
    const double value = ParseNumber(text, where);
    // The range is checked before the cast, which is undefined for a double outside int. "1e3"
    // passes as 1000, "2.5" fails.
    if (value != std::floor(value) || value < -2147483648.0 || value > 2147483647.0) {
        throw PlatformError(errors::kTypeMismatch, "ui",
                            "\"" + text + "\" is not a whole number (" + where + ").");
    }
    return static_cast<int>(value);
}

bool ParseBool(const std::string& text, const std::string& where) {
    const std::string lower = LowerCase(Trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return ParseNumber(text, where) != 0;
}

std::string NumberText(double value) {
    std::ostringstream out;
    // Fifteen digits keep 1234567 whole, where the default six would give 1.23457e+06.
    out.precision(15);
    out << value;
    return out.str();
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace platform::ui
