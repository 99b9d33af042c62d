/*
 * Folds and trims byte by byte with fixed ASCII rules, so the locale has no influence and bytes
 * outside a to z pass through unchanged.
 */
#include "platform/os/TextCase.h"

namespace platform::os {

namespace {

char UpperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperOf(c);
    return upper;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The loop indexes both texts by the length of a, so unequal lengths must leave here.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperOf(a[i]) != UpperOf(b[i])) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Still a view into the caller's characters, which must outlive it.
    return text;
}

}  // namespace platform::os
