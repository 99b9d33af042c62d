/*
 * Builds JSON text piece by piece. Each Add turns its value into JSON and passes it to Member,
 * which appends it to the text so far; WriteTo then sends out the whole object at once.
 */
#include "desktop/JsonLine.h"

#include <cstdio>

#include "platform/base/Text.h"

namespace qz::desktop {

namespace {

// Characters with a short escape, and the letter that follows the backslash for each.
constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
// Matched by position with kEscaped: a line feed is at index 4 there and takes the n at index 4
// here.
constexpr std::string_view kEscapeLetters = "\"\\bfnrt";

}  // namespace

std::string JsonLine::Quote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        std::size_t length = platform::Utf8SequenceLength(text, i);
        if (length == 0) {
            // One byte is replaced at a time, so two stray bytes give two replacement characters.
            out += "\\ufffd";  // a byte that is not UTF-8
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            // The loop's ++i takes the last step: a 3-byte sequence at 5 sets i to 7, and reading
            // resumes at 8.
            i += length - 1;
            continue;
        }
        std::size_t escape = kEscaped.find(c);
        if (escape != std::string_view::npos) {
            out += '\\';
            out += kEscapeLetters[escape];
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonLine::Array(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ",";
        out += Quote(texts[i]);
    }
    return out + "]";
}

JsonLine& JsonLine::Member(std::string_view key, std::string_view json) {
    if (!members_.empty()) members_ += ",";
    // The value goes in unchecked and a repeated key is written again, not replaced.
    members_ += Quote(key) + ":" + std::string(json);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view text) {
    return Member(key, Quote(text));
}

JsonLine& JsonLine::Add(std::string_view key, std::int64_t number) {
    return Member(key, std::to_string(number));
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
    return Member(key, value ? "true" : "false");
}

JsonLine& JsonLine::Add(std::string_view key, const std::vector<std::string>& texts) {
    return Member(key, Array(texts));
}

JsonLine& JsonLine::AddJson(std::string_view key, std::string_view json) {
    return Member(key, json);
}

void JsonLine::WriteTo(std::ostream& out) const { out << Text() << '\n' << std::flush; }

}  // namespace qz::desktop
