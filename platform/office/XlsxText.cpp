/*
 * Extracts plain UTF-8 text from the string items of a workbook. StringItemText joins the pieces
 * of one item and passes the result once through DecodeXmlEscapes, which turns UTF-16 escapes into
 * characters by way of EscapeAt and AppendUtf8. SharedStringTexts applies this to each si in turn.
 */
#include "platform/office/XlsxText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/office/XmlPart.h"

namespace platform::office {
namespace {

// The code unit of an escape starting at text[at] ("_x000D_"), or nullopt.
std::optional<unsigned> EscapeAt(std::string_view text, std::size_t at) {
    // An escape takes exactly seven characters, so the length test comes first and keeps the fixed
    // offsets inside the text.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
        return std::nullopt;
    }
    unsigned unit = 0;
    auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
    // from_chars stops quietly at the first character that is no hex digit, so all four must have
    // been consumed: "_x00G0_" is not an escape.
    if (error != std::errc() || end != text.data() + at + 6) return std::nullopt;
    return unit;
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string DecodeXmlEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto unit = EscapeAt(text, i);
        if (!unit) {
            out.push_back(text[i++]);
            continue;
        }
        // Decoded output is not scanned again: "_x005F_x000D_" yields "_" for its first seven
        // characters and copies the rest, giving the literal text "_x000D_".
        i += 7;
        auto low = EscapeAt(text, i);
        if (IsHighSurrogate(*unit) && low && IsLowSurrogate(*low)) {
            // Characters above U+FFFF come as two escapes: D83D and DE00 give 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600, written as four bytes.
            AppendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
            i += 7;
        } else if (!IsHighSurrogate(*unit) && !IsLowSurrogate(*unit)) {
            AppendUtf8(out, *unit);
        }
    }
    return out;
}

std::string StringItemText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node child : item.children()) {
        std::string_view name = XmlPart::LocalName(child.name());
        if (name == "t") {
            text += child.child_value();
        } else if (name == "r") {
            text += XmlPart::Child(child, "t").child_value();
        }
    }
    // Decoding waits until the runs are joined, so a surrogate pair split between two runs still
    // combines.
    return DecodeXmlEscapes(text);
}

std::vector<std::string> SharedStringTexts(pugi::xml_node sharedStringsRoot) {
    std::vector<std::string> texts;
    for (pugi::xml_node item : XmlPart::Children(sharedStringsRoot, "si")) {
        // An item without text still takes its place as "", because cells refer to strings by
        // index.
        texts.push_back(StringItemText(item));
    }
    return texts;
}

}  // namespace platform::office
