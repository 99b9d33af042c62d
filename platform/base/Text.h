#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text helpers shared by every layer. Texts are UTF-8.
namespace platform {

// The sets of characters the trims remove.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// Text without the leading and/or trailing characters of `blanks`.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimLeft(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view blanks = kBlanks);
// True when the text holds nothing but characters of `blanks`.
bool IsBlank(std::string_view text, std::string_view blanks = kBlanks);

// Case folding has one rule everywhere: only the ASCII letters A-Z and a-z fold; every other
// byte, and so every character outside ASCII, compares as it is (no locale is consulted).
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Below zero, zero or above zero as a sorts before, with or after b when case is folded.
int CompareNoCase(std::string_view a, std::string_view b);

// True for the bytes that continue a UTF-8 sequence.
inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
// Number of characters of a UTF-8 text (bytes that continue a sequence do not count).
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a UTF-8 text (all of it when it has fewer).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);
// Length of the well-formed UTF-8 sequence at text[at]; 0 when the byte starts none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// The code point at text[at], moving `at` past it; a byte that starts no well-formed sequence
// gives U+FFFD and moves one byte.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, std::uint32_t code);

}  // namespace platform
