/*
 * Turns raw layout bytes into lines and lines into entries. DecodeLines picks the encoding and
 * splits the text; FindSizeResource then looks up a class in the index lines to get the number of
 * its size resource, and the Parse functions read the comma-separated lines. Lines that do not fit
 * become problem texts with their line number while parsing goes on, so one result can hold both
 * entries and problems.
 */
#include "platform/sdk/LayoutResource.h"

#include <charconv>

#include "platform/base/Text.h"
#include "platform/ui/TextValue.h"

namespace platform::sdk::layout {

namespace {

// Without a byte-order mark, the size must be even and each second byte zero, so just characters
// below U+0100 pass: 41 00 2C 00 is taken as UTF-16, while 41 2C is not. Empty data is not UTF-16.
bool LooksUtf16(const Bytes& data) {
    if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xFE) return true;
    if (data.size() < 2 || data.size() % 2 != 0) return false;
    for (size_t i = 1; i < data.size(); i += 2) {
        if (data[i] != 0) return false;
    }
    return true;
}

std::string FromUtf16(const Bytes& data) {
    std::string text;
    size_t i = (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xFE) ? 2 : 0;
    for (; i + 1 < data.size(); i += 2) {
        std::uint32_t unit = data[i] | (static_cast<std::uint32_t>(data[i + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < data.size()) {
            const std::uint32_t low = data[i + 2] | (static_cast<std::uint32_t>(data[i + 3]) << 8);
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra step of i then passes over the second half.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(text, unit);
    }
    return text;
}

// Keeps empty parts, so n separators always give n + 1 parts: "a,,b" gives three and an empty text
// gives one. The callers' checks on the number of parts rely on this.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string Trim(const std::string& text) { return std::string(platform::Trim(text)); }

std::optional<int> ToInt(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, value);
    // The number must fill the whole trimmed text: "12a" stops before the end and is refused, as
    // are an empty text and a value too large for int.
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Takes a line index from 0 and prints it from 1.
std::string Where(int resource, size_t line) {
    return "layout resource " + std::to_string(resource) + ", line " + std::to_string(line + 1) +
           ": ";
}

Parsed<SizeEntry> ParsePairs(const std::vector<std::string>& lines, int resource) {
    Parsed<SizeEntry> parsed;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Blank lines are passed over without a problem entry, but they still count in the line
        // numbers.
        if (Trim(lines[i]).empty()) continue;
        const auto parts = Split(lines[i], ',');
        if (parts.size() != 2) {
            parsed.problems.push_back(Where(resource, i) + std::to_string(parts.size()) +
                                      " parts, expected 2 (name,value): \"" + lines[i] + "\"");
            continue;
        }
        parsed.entries.push_back({Trim(parts[0]), Trim(parts[1])});
    }
    return parsed;
}

}  // namespace

std::vector<std::string> DecodeLines(const Bytes& data) {
    const std::string text =
        LooksUtf16(data) ? FromUtf16(data) : std::string(data.begin(), data.end());
    std::vector<std::string> lines = Split(text, '\n');
    for (auto& line : lines) {
        // Splitting at LF and then dropping one CR handles both kinds of line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    // A final line break leaves an empty last part: "a\r\nb\r\n" splits into three, and two lines
    // remain. Only one is dropped, and empty data gives no lines.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::optional<int> FindSizeResource(const std::vector<std::string>& lines,
                                    const std::string& className,
                                    std::vector<std::string>* problems) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto parts = Split(lines[i], '=');
        if (parts.size() != 2 || !ui::EqualsNoCase(Trim(parts[0]), className)) continue;
        // A matching line with an unreadable number does not end the search; it is reported, and a
        // later line for the same class can still answer.
        if (const auto number = ToInt(parts[1])) return number;
        if (problems != nullptr) {
            problems->push_back(Where(kIndexResource, i) + "\"" + Trim(parts[1]) +
                                "\" is not a resource number");
        }
    }
    return std::nullopt;
}

Parsed<SizeEntry> ParseSizes(const std::vector<std::string>& lines, int resource) {
    return ParsePairs(lines, resource);
}

Parsed<SizeEntry> ParseFontLines(const std::vector<std::string>& lines, int resource) {
    return ParsePairs(lines, resource);
}

Parsed<PositionEntry> ParsePositions(const std::vector<std::string>& lines, int resource) {
    Parsed<PositionEntry> parsed;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const auto parts = Split(lines[i], ',');
        if (parts.size() != 3 && parts.size() != 4) {
            parsed.problems.push_back(
                Where(resource, i) + std::to_string(parts.size()) +
                " parts, expected 3 or 4 (control,property,value[,index]): \"" + lines[i] + "\"");
            continue;
        }
        // The stored line counts from 1, as in the problem texts; index stays -1 for a line of
        // three parts.
        PositionEntry entry{static_cast<int>(i + 1), Trim(parts[0]), Trim(parts[1]), Trim(parts[2]),
                            -1};
        if (parts.size() == 4) {
            const auto index = ToInt(parts[3]);
            // Refusing negative numbers keeps -1 free to mean that no index was given.
            if (!index || *index < 0) {
                parsed.problems.push_back(Where(resource, i) + "\"" + Trim(parts[3]) +
                                          "\" is not a control index");
                continue;
            }
            entry.index = *index;
        }
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

}  // namespace platform::sdk::layout
