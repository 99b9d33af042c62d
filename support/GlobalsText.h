#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

// Small text routines of the Globals module: quoting and escaping for filters, SQL, LIKE
// patterns and URLs, pads, boolean words, list flattening, byte conversions and versions.
// None keeps anything between calls.
namespace qz::Globals {

// Every "'" doubled, for SQL string literals.
std::string EscapeSqlQuotes(std::string_view value);
// Every double quote preceded by a backslash, then one blank appended; the caller wraps the
// result in double quotes inside a browse filter.
std::string QuoteFilterValue(std::string_view value);
// The text between double quotes.
std::string QuoteString(std::string_view text);
// "[" + name + "]", every "]" inside doubled so the name cannot close the brackets early.
std::string BracketName(std::string_view name);
// Every backslash doubled, so the text survives FormatString's escape pass.
std::string EscapeBackslashes(std::string_view text);
// "!" doubled, then "!" put before every "[", "%" and "_"; use with LikeEscapeClause().
std::string EscapeLikePattern(std::string_view text);
std::string LikeEscapeClause();
// Blank as "+", ASCII letters and digits unchanged, every other byte as "%" and two upper-case
// hexadecimal digits (the bytes of the text's UTF-8 form).
std::string UrlEncode(std::string_view text);
// A control's caption as read: without the "&" that marks its access key ("&&" stays one "&").
std::string CaptionText(std::string_view caption);

// Right-justified in width (cut on the left) / left-justified (cut on the right), filled with
// fill's first character. An empty fill raises 5.
std::string PadLeft(std::string_view text, int width, std::string_view fill);
std::string PadRight(std::string_view text, int width, std::string_view fill);
// Trimmed text: "true", "yes", "1" give true; "false", "no", "0" false (any case); else fallback.
bool ParseBoolean(const platform::Variant& value, bool fallback);

// Plain arguments become their default text; array arguments contribute each element's text.
// The result is an array of texts counted from 0; any failure gives a list of one empty text.
platform::Variant FlattenToStrings(const std::vector<platform::Variant>& args);
// Consecutive little-endian signed 32-bit (16-bit) integers of a byte list, counted from 0.
// Bytes left over at the end (fewer than 4, or 2) are ignored.
platform::Variant BytesToLongs(const platform::Bytes& bytes);
platform::Variant BytesToIntegers(const platform::Bytes& bytes);
// True when the array element at index is not an object (or the index is outside the array).
bool IsNotObjectAt(const platform::Variant& list, int index);

inline bool IsZero(std::int32_t n) { return n == 0; }
inline bool IsPositive(std::int32_t n) { return n > 0; }
inline bool IsNotPositive(std::int32_t n) { return n <= 0; }
inline bool IsNegative(std::int32_t n) { return n < 0; }

// Compares two version texts such as "61A", "6.1.0.250" or a product update "10": runs of digits
// compare as numbers ("10" comes after "2", "63A" after "61A"), other characters one by one
// without regard to case; a text that is a prefix of the other comes first. Answers -1, 0 or 1.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace qz::Globals
