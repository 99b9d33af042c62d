/*
 * Trims, compares and folds text byte by byte, and converts between UTF-8 and code points. Trims
 * and Utf8Prefix return views into the caller's buffer, so the result is valid only as long as
 * that buffer is. Case folding maps one byte to one byte and leaves bytes outside A-Z and a-z
 * alone, so it never changes a length or splits a UTF-8 sequence. DecodeUtf8 relies on
 * Utf8SequenceLength to check bounds and continuation bytes before it reads past the lead byte.
 */
#include "platform/base/Text.h"

namespace platform {

std::string_view TrimLeft(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimRight(std::string_view text, std::string_view blanks) {
    const auto last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
    return TrimRight(TrimLeft(text, blanks), blanks);
}

bool IsBlank(std::string_view text, std::string_view blanks) {
    return text.find_first_not_of(blanks) == std::string_view::npos;
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = AsciiUpper(c);
    return upper;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Folding keeps the length, so texts of different sizes cannot be equal and skip the byte
    // loop.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Comparing as unsigned char puts bytes from 0x80 up after ASCII, whether or not plain
        // char is signed.
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When the common part matches, the shorter text sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += IsUtf8Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls on the next lead byte, so continuation bytes stay with their character.
        // For bytes 61 C3 A9 62 and a count of 2, the loop stops at index 3 and returns the first
        // three bytes.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    // The index is not checked, so `at` must be below text.size().
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80                    ? 1
                               : byte >= 0xC2 && byte <= 0xDF ? 2
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsUtf8Continuation(static_cast<unsigned char>(text[at + k]))) return 0;
    }
    return length;
}

std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
        // Moving on by one byte keeps a decoding loop advancing through malformed input.
        ++at;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    // The mask strips the length bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2, 3 and
    // 4. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    at += length;
    return code;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace platform
