/*
 * Turns a message text with printf-like placeholders and an argument list into the final text.
 * FormatStringAs unpacks a leading array and compares the placeholder count with the argument
 * count; Substitute then goes from percent sign to percent sign, lets ReadPlaceholder find where
 * each placeholder ends, and hands that piece and its value to FormatPlaceholder. Escapes are
 * resolved last, over the joined result, so backslashes inside arguments are interpreted too
 * unless FormatStringEscaped has doubled them first. No state is kept between calls.
 */
#include "support/GlobalsFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Locale.h"
#include "support/GlobalsText.h"

namespace qz::Globals {
namespace {

using platform::PlatformError;
using platform::Variant;
using platform::VariantType;

constexpr const char* kSource = "Globals";

// ASCII only and independent of the locale, so bytes of multi-byte characters pass unchanged.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives 0.3. The exponent letter
// is raised, so 1e20 reads 1E+20.
std::string DoubleText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (auto& c : text) c = UpperChar(c);
    return text;
}

// Arguments after a leading array are dropped, because the array replaces the whole list.
VariantList ExpandFirstList(const VariantList& args) {
    if (args.empty() || !args.front().IsArray()) return args;
    return args.front().ToArray()->items;
}

// Percent signs that begin a placeholder; "%%" counts nothing.
std::size_t CountPlaceholders(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Skips the second sign; otherwise the "%d" inside "%%d" would be counted as a
            // placeholder.
            ++i;
        } else {
            ++count;
        }
    }
    return count;
}

struct Placeholder {
    enum class Ending { Conversion, LiteralPercent, Unrecognized } ending = Ending::Conversion;
    std::size_t end = 0;  // one past the placeholder
    PlaceholderKind kind = PlaceholderKind::Text;
    bool upperCase = false;
};

std::optional<PlaceholderKind> KindOfLetter(char letter) {
    switch (LowerChar(letter)) {
        case 's':
            return PlaceholderKind::Text;
        case 'd':
        case 'i':
        case 'u':
            return PlaceholderKind::Integer;
        case 'f':
        case 'e':
        case 'g':
            return PlaceholderKind::Floating;
        case 'x':
            return PlaceholderKind::Hexadecimal;
        default:
            return std::nullopt;
    }
}

// Reads the placeholder that begins at the percent sign at pct.
Placeholder ReadPlaceholder(std::string_view text, std::size_t pct) {
    Placeholder found;
    // Flags, width, point and unknown characters are passed over until a letter settles the kind,
    // so "% of" reads as one Floating placeholder.
    for (std::size_t p = pct + 1; p < text.size(); ++p) {
        char c = text[p];
        if (c == '%') {
            found.ending = Placeholder::Ending::LiteralPercent;
            found.end = p + 1;
            return found;
        }
        if (auto kind = KindOfLetter(c)) {
            found.kind = *kind;
            // Only a capital X asks for capital digits; the other letters mean the same in both
            // cases.
            found.upperCase = c == 'X';
            found.end = p + 1;
            return found;
        }
        if (LowerChar(c) == 'l') {
            if (p + 1 < text.size() && LowerChar(text[p + 1]) == 'd') {
                found.kind = PlaceholderKind::LongInteger;
                found.end = p + 2;
            } else {
                found.ending = Placeholder::Ending::Unrecognized;
                // Stops at the l itself. Substitute counts on this when it cuts three characters
                // for its message: "%lu" is reported as "%lu".
                found.end = p;
            }
            return found;
        }
    }
    // Raised for both build kinds, unlike the unrecognized ending, which is left to the caller to
    // judge.
    throw PlatformError(kErrorInvalidFormat, kSource,
                        "Invalid % format in <" + std::string(text) + ">");
}

std::string Substitute(BuildKind build, std::string_view text, const VariantList& args) {
    std::string out;
    std::size_t scan = 0;
    std::size_t argIndex = 0;
    for (std::size_t pct = text.find('%'); pct != std::string_view::npos;
         pct = text.find('%', scan)) {
        Placeholder found = ReadPlaceholder(text, pct);
        if (found.ending == Placeholder::Ending::LiteralPercent) {
            // Copies up to and including the first percent sign, so "%%" leaves one sign and uses
            // no argument.
            out.append(text.substr(scan, pct - scan + 1));
        } else if (found.ending == Placeholder::Ending::Unrecognized) {
            // Gives up what was built so far: the result is the raw text with its escapes
            // unresolved.
            if (build == BuildKind::Delivered) return std::string(text);
            throw PlatformError(kErrorInvalidFormat, kSource,
                                "Unrecognized pattern " +
                                    std::string(text.substr(found.end - 1, 3)) + " in " +
                                    std::string(text));
        } else {
            out.append(text.substr(scan, pct - scan));
            // An index past the list reads as an empty value instead of reaching beyond it.
            const Variant& value = argIndex < args.size() ? args[argIndex] : Variant();
            ++argIndex;
            out += FormatPlaceholder(text.substr(pct, found.end - pct), found.kind, found.upperCase,
                                     value);
        }
        scan = found.end;
    }
    out.append(text.substr(scan));
    return UnescapeText(out);
}

}  // namespace

bool InDevelopmentEnvironment() {
#ifdef QZ_DEVELOPMENT_ENVIRONMENT
    return true;
#else
    return false;
#endif
}

std::string DefaultText(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kNull:
            throw PlatformError(kErrorInvalidNull, kSource, "Invalid use of Null");
        case VariantType::kDouble:
            return DoubleText(value.ToDouble());
        case VariantType::kDate: {
            platform::Date date = value.ToDate();
            return date == platform::kBlankDate ? std::string()
                                                : platform::erp::Locale::Default().FormatDate(date);
        }
        case VariantType::kTime:
            return platform::erp::Locale::Default().FormatTime(value.ToTime());
        case VariantType::kObject:
        case VariantType::kArray:
            throw PlatformError(platform::errors::kTypeMismatch, kSource, "Type mismatch");
        default:
            return value.ToText();
    }
}

std::string FormatStringAs(BuildKind build, std::string_view text, const VariantList& argsIn) {
    // Returns before the count check, so surplus arguments to an empty text raise nothing.
    if (text.empty()) return {};
    VariantList args = ExpandFirstList(argsIn);
    std::size_t expected = CountPlaceholders(text);
    if (expected != args.size()) {
        if (build == BuildKind::Delivered) return std::string(text);
        throw PlatformError(kErrorWrongArgumentCount, kSource,
                            "Mismatch of parameters for string " + std::string(text) +
                                ".  Expected " + std::to_string(expected) + " but received " +
                                std::to_string(args.size()) + ".");
    }
    // Reached without arguments too, since "%%" and escapes still have to be resolved.
    return Substitute(build, text, args);
}

std::string FormatString(std::string_view text, const VariantList& args) {
    return FormatStringAs(
        InDevelopmentEnvironment() ? BuildKind::Development : BuildKind::Delivered, text, args);
}

std::string FormatStringEscaped(std::string_view text, const VariantList& argsIn) {
    if (text.empty()) return {};
    VariantList escaped;
    // The list is unpacked here so that each element is escaped on its own; FormatString then sees
    // plain texts and does not unpack again. C:\new becomes C:\\new and comes back as C:\new,
    // where a single backslash would have turned into a line break. A Null argument raises here,
    // before the counts are compared.
    for (const Variant& arg : ExpandFirstList(argsIn))
        escaped.emplace_back(EscapeBackslashes(DefaultText(arg)));
    return FormatString(text, escaped);
}

// One pass from left to right uses up a doubled backslash as a pair: \\n gives a backslash and the
// letter n, not a line break. The letter's case is ignored.
std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) break;
        switch (LowerChar(text[i])) {
            case 'n':
                out += "\r\n";
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                out += text[i];
                break;
        }
    }
    return out;
}

}  // namespace qz::Globals
