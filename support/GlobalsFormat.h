#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

// Message formatting of the Globals module: "%s"-style placeholders filled from an argument
// list, then the escapes \n, \r, \t and \\ of the whole result turned into characters.
namespace qz::Globals {

using VariantList = std::vector<platform::Variant>;

// Whether the formatter reports mismatches (Development) or returns the text unchanged.
enum class BuildKind { Delivered, Development };

enum class PlaceholderKind { Text, Integer, LongInteger, Floating, Hexadecimal };

// Failure numbers the formatter raises (as platform::PlatformError).
inline constexpr long kErrorInvalidFormat = 93;
inline constexpr long kErrorInvalidNull = 94;
inline constexpr long kErrorWrongArgumentCount = 450;

// True only in a development build (compiled with QZ_DEVELOPMENT_ENVIRONMENT).
bool InDevelopmentEnvironment();

// The text a value shows wherever it becomes text: numbers in decimal with "." (large or
// small doubles as mantissa, "E", sign, exponent), dates and times in the user's short forms,
// True/False, "" for empty. Null raises 94; arrays and objects raise 13.
std::string DefaultText(const platform::Variant& value);

// Fills the placeholders of text from args (a first argument that is an array stands for the
// whole list) and unescapes the result. A placeholder count that differs from the argument
// count returns text unchanged (Delivered) or raises 450 (Development). An l not followed by d
// returns text unchanged (Delivered) or raises 93 (Development). A "%" without a conversion
// letter before the end raises 93; a floating precision wider than its width raises 5.
std::string FormatStringAs(BuildKind build, std::string_view text, const VariantList& args);
std::string FormatString(std::string_view text, const VariantList& args);

template <typename... Args>
std::string FormatString(std::string_view text, const Args&... args) {
    return FormatString(text, VariantList{platform::Variant(args)...});
}

// FormatString with every argument turned into its default text with its backslashes doubled,
// so that paths and filter values keep them.
std::string FormatStringEscaped(std::string_view text, const VariantList& args);

template <typename... Args>
std::string FormatStringEscaped(std::string_view text, const Args&... args) {
    return FormatStringEscaped(text, VariantList{platform::Variant(args)...});
}

// One placeholder: spec runs from "%" to its conversion letter(s).
std::string FormatPlaceholder(std::string_view spec, PlaceholderKind kind, bool upperCase,
                              const platform::Variant& value);

// \n gives CR LF, \r CR, \t tab, \\ one backslash; any other escaped character stays without
// its backslash; a trailing backslash is dropped.
std::string UnescapeText(std::string_view text);

}  // namespace qz::Globals
