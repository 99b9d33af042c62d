#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Variant.h"

// Character and number conversions shared by the JSON reader and writer.
namespace qz::JsonText {

// Appends one UTF-16 code unit as UTF-8; a low surrogate right after a high one joins it.
void AppendUtf16Unit(std::string& out, unsigned unit);
// Replaces surrogates left unpaired by AppendUtf16Unit with U+FFFD.
void FinishUtf16(std::string& text);
// Calls emit(code) for each code point of a UTF-8 text; a byte that begins no valid sequence
// is passed on as its own value.
template <typename Emit>
void ForEachCodePoint(std::string_view text, Emit&& emit);
// "-12.5", "3E2", "1.5e-3": a Decimal when it fits, else a double; nullopt when the text is no
// number (the empty text included) or out of range.
std::optional<platform::Variant> ToNumber(std::string_view text);
// Escaping of the writer: quotes, backslash, slash and control characters by their short
// escapes, ASCII 32-126 as is, everything else as \uXXXX (UTF-16, upper-case hex).
std::string EscapeText(std::string_view text);
// Escaping of record values: \b \t \n \f \r, backslash before quotes and backslash, and "{",
// "}", other controls and non-ASCII characters as \uXXXX.
std::string EscapeRecordText(std::string_view text);

unsigned DecodeOne(std::string_view text, std::size_t& i);

template <typename Emit>
void ForEachCodePoint(std::string_view text, Emit&& emit) {
    for (std::size_t i = 0; i < text.size();) emit(DecodeOne(text, i));
}

}  // namespace qz::JsonText
