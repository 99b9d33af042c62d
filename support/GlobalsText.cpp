/*
 * Stateless text helpers: escaping for SQL, filters, LIKE patterns and URLs, padding, reading of
 * captions and booleans, turning lists and bytes into Variant arrays, and version comparison. Each
 * escaping function fits one target syntax, so they cannot stand in for one another.
 * FlattenToStrings relies on the formatter's DefaultText, and the formatter in turn uses
 * EscapeBackslashes to protect arguments from its own unescaping.
 */
#include "support/GlobalsText.h"

#include <cctype>
#include <cstdio>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "support/GlobalsFormat.h"

namespace qz::Globals {
namespace {

using platform::Variant;

// Inserted text is not scanned again, so a character can be replaced by its own double.
std::string ReplaceAll(std::string_view text, char what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == what) {
            out += with;
        } else {
            out += c;
        }
    }
    return out;
}

// Only the first character counts. Both padding functions call this before they look at the width,
// so an empty fill raises even for width 0.
char FillCharacter(std::string_view fill) {
    if (fill.empty()) {
        throw platform::PlatformError(platform::errors::kInvalidCall, "Globals",
                                      "Invalid procedure call or argument");
    }
    return fill.front();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares two runs of digits by their values.
int CompareDigitRuns(std::string_view a, std::string_view b) {
    // Without leading zeros the longer run is the larger number, and runs of equal length order as
    // text, so no conversion can overflow. A run of zeros becomes empty, which makes 000 equal to
    // 0.
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::size_t DigitRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from])) ++from;
    return from;
}

}  // namespace

// Adds no quotes around the value: O'Neil gives O''Neil.
std::string EscapeSqlQuotes(std::string_view value) { return ReplaceAll(value, '\'', "''"); }

// Adds no enclosing quotes either, and the result ends with one extra blank.
std::string QuoteFilterValue(std::string_view value) {
    return ReplaceAll(value, '"', "\\\"") + " ";
}

std::string QuoteString(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Only the closing bracket could end the name early: a]b gives [a]]b].
std::string BracketName(std::string_view name) { return "[" + ReplaceAll(name, ']', "]]") + "]"; }

std::string EscapeBackslashes(std::string_view text) { return ReplaceAll(text, '\\', "\\\\"); }

// The pattern needs LikeEscapeClause behind it, which names '!' as the escape character. That is
// why '!' is escaped as well: 50%! gives 50!%!!.
std::string EscapeLikePattern(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '!' || c == '[' || c == '%' || c == '_') out += '!';
        out += c;
    }
    return out;
}

std::string LikeEscapeClause() { return "ESCAPE '!'"; }

// Works byte by byte, so a multi-byte character gives one %XX for each of its bytes. A blank as
// '+' is the form used in query strings, not in path parts.
std::string UrlEncode(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (c == ' ') {
            out += '+';
        } else if (std::isalnum(code) != 0 && code < 128) {
            out += c;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned>(code));
            out += buf;
        }
    }
    return out;
}

// Keeps the last width characters: with fill "0" and width 3, 7 gives 007 and 12345 gives 345.
std::string PadLeft(std::string_view text, int width, std::string_view fill) {
    char f = FillCharacter(fill);
    if (width <= 0) return {};
    std::string padded = std::string(static_cast<std::size_t>(width), f) + std::string(text);
    return padded.substr(padded.size() - static_cast<std::size_t>(width));
}

// Drops an ampersand and takes the next character as it is: "&File" gives File, "A && B" gives A &
// B. One at the very end stays.
std::string CaptionText(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// Keeps the first width characters, so abcdef at width 4 gives abcd.
std::string PadRight(std::string_view text, int width, std::string_view fill) {
    char f = FillCharacter(fill);
    if (width <= 0) return {};
    std::string padded = std::string(text) + std::string(static_cast<std::size_t>(width), f);
    return padded.substr(0, static_cast<std::size_t>(width));
}

// A word outside both lists gives the fallback, -1 included.
bool ParseBoolean(const Variant& value, bool fallback) {
    if (value.IsNull() || value.IsArray() || value.IsObject()) return fallback;
    const std::string word = platform::AsciiLower(platform::Trim(value.ToText()));
    if (word == "true" || word == "yes" || word == "1") return true;
    if (word == "false" || word == "no" || word == "0") return false;
    return fallback;
}

// Unpacks arrays one level deep. A single value that DefaultText refuses, such as Null or a nested
// array, discards the texts gathered so far, and the result is a fresh NewArray(0, 1).
Variant FlattenToStrings(const std::vector<Variant>& args) {
    try {
        std::vector<Variant> texts;
        for (const Variant& arg : args) {
            if (!arg.IsArray()) {
                texts.emplace_back(DefaultText(arg));
                continue;
            }
            for (const Variant& element : arg.ToArray()->items)
                texts.emplace_back(DefaultText(element));
        }
        Variant list = Variant::NewArray(0, 0);
        list.ToArray()->items = std::move(texts);
        return list;
    } catch (...) {
        return Variant::NewArray(0, 1);
    }
}

// Low byte first: 01 02 00 00 gives 513, and four FF bytes give -1. One to three bytes left over
// at the end are dropped.
Variant BytesToLongs(const platform::Bytes& bytes) {
    Variant list = Variant::NewArray(0, static_cast<int>(bytes.size() / 4));
    auto& items = list.ToArray()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < 4; ++b)
            v |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
        items[i] = Variant(static_cast<std::int32_t>(v));
    }
    return list;
}

// Same byte order in pairs: 00 80 gives -32768. An odd last byte is dropped.
Variant BytesToIntegers(const platform::Bytes& bytes) {
    Variant list = Variant::NewArray(0, static_cast<int>(bytes.size() / 2));
    auto& items = list.ToArray()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto v = static_cast<std::uint16_t>(bytes[i * 2] | (bytes[i * 2 + 1] << 8));
        items[i] = Variant(static_cast<std::int16_t>(v));
    }
    return list;
}

bool IsNotObjectAt(const Variant& list, int index) {
    if (!list.IsArray()) return true;
    auto array = list.ToArray();
    // index counts from the array's own lower bound: with lower bound 1, index 1 is the first
    // element.
    int offset = index - array->lowerBound;
    if (offset < 0 || offset >= static_cast<int>(array->items.size())) return true;
    return !array->items[static_cast<std::size_t>(offset)].IsObject();
}

// Digit runs compare as numbers, other characters by code without regard to case: 1.10 is above
// 1.9, and 1.02 equals 1.2. The two positions are kept apart because equal runs can differ in
// length.
int CompareVersions(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ei = DigitRunEnd(a, i);
            std::size_t ej = DigitRunEnd(b, j);
            int c = CompareDigitRuns(a.substr(i, ei - i), b.substr(j, ej - j));
            if (c != 0) return c;
            i = ei;
            j = ej;
            continue;
        }
        int ca = static_cast<unsigned char>(platform::AsciiLower(a[i]));
        int cb = static_cast<unsigned char>(platform::AsciiLower(b[j]));
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // After equal beginnings the text with characters left over is the greater: 1.2.0 is above
    // 1.2.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace qz::Globals
