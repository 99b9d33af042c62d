/*
 * Converts between JSON's notation and UTF-8 text or numbers. Escapes are read one UTF-16 unit at
 * a time and appended, the second half of a surrogate pair being merged with the half already
 * written; FinishUtf16 must run afterwards to replace halves left alone. For writing, two escapers
 * work on code points under different rules. Numbers are checked by hand, brought to plain decimal
 * form and kept as Decimal where that works, otherwise as double.
 */
#include "support/JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Decimal.h"
#include "platform/base/Text.h"

namespace qz::JsonText {
namespace {

using platform::AppendUtf8;
using platform::Variant;

// A high surrogate, D800 to DBFF, written as three bytes starts with ED and then A0 to AF; the
// mask F0 keeps out low surrogates, whose second byte is B0 to BF.
bool IsEncodedHighSurrogate(const std::string& out, std::size_t at) {
    return at + 3 <= out.size() && static_cast<unsigned char>(out[at]) == 0xED &&
           (static_cast<unsigned char>(out[at + 1]) & 0xF0) == 0xA0;
}

void AppendUnicodeEscape(std::string& out, unsigned code) {
    auto unit = [&out](unsigned u) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04X", u & 0xFFFF);
        out += buf;
    };
    // Above U+FFFF two escapes are needed. In hexadecimal, 1F600 less 10000 is F600; its upper ten
    // bits, 3D, give D83D and its lower ten, 200, give DE00.
    if (code >= 0x10000) {
        code -= 0x10000;
        unit(0xD800 + (code >> 10));
        unit(0xDC00 + (code & 0x3FF));
    } else {
        unit(code);
    }
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Moves the decimal point of a plain decimal text by exponent places.
std::string ShiftPoint(std::string_view mantissa, long exponent) {
    std::string sign;
    if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    // The digits are joined without their point, and point counts how many stand before it. 12.5
    // with exponent -3 gives "125" and 2 - 3 = -1, so one zero goes in front: 0.0125.
    std::size_t dot = mantissa.find('.');
    std::string digits(mantissa.substr(0, dot));
    long point = static_cast<long>(digits.size());
    if (dot != std::string_view::npos) digits += mantissa.substr(dot + 1);
    point += exponent;
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    // 1.5 with exponent 3 gives "15" and 1 + 3 = 4, so two zeros follow: 1500.
    if (point >= static_cast<long>(digits.size())) {
        return sign + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    }
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

}  // namespace

// Joins a low surrogate with a high one just written. After D83D, held as ED A0 BD, the unit DE00
// recovers the bits 3D, drops the three bytes and appends 10000 + 3D * 400 + 200 = 1F600, all
// hexadecimal.
void AppendUtf16Unit(std::string& out, unsigned unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && out.size() >= 3 &&
        IsEncodedHighSurrogate(out, out.size() - 3)) {
        unsigned high = ((static_cast<unsigned char>(out[out.size() - 2]) & 0x0F) << 6) |
                        (static_cast<unsigned char>(out[out.size() - 1]) & 0x3F);
        out.resize(out.size() - 3);
        AppendUtf8(out, 0x10000 + (high << 10) + (unit - 0xDC00));
        return;
    }
    AppendUtf8(out, unit);
}

// ED followed by A0 to BF is a surrogate, which valid UTF-8 does not contain. Its replacement,
// U+FFFD, is also three bytes long, so the text keeps its length.
void FinishUtf16(std::string& text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xED &&
            (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0) {
            text.replace(i, 3, "\xEF\xBF\xBD");
        }
    }
}

// i must lie inside text and moves on by at least one, so a loop over it ends. A broken or cut-off
// sequence gives its first byte as the code, and the bytes after it are decoded anew.
unsigned DecodeOne(std::string_view text, std::size_t& i) {
    auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned lead = byte(i);
    int extra = (lead & 0xE0) == 0xC0   ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : 0;
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return lead;
    }
    // The shifted mask keeps the lead byte's own bits: 1F, 0F or 07 for one, two or three
    // following bytes.
    unsigned code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

std::optional<Variant> ToNumber(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    std::string_view unsignedPart = mantissa;
    if (!unsignedPart.empty() && (unsignedPart[0] == '+' || unsignedPart[0] == '-'))
        unsignedPart.remove_prefix(1);
    std::size_t dot = unsignedPart.find('.');
    std::string_view whole = unsignedPart.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : unsignedPart.substr(dot + 1);
    // AllDigits is false for an empty text, so empty parts are allowed separately: "5." and ".5"
    // pass, "." does not.
    if (!(AllDigits(whole) || whole.empty()) || !(AllDigits(fraction) || fraction.empty()) ||
        (whole.empty() && fraction.empty())) {
        return std::nullopt;
    }
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        std::string_view expDigits =
            (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) ? exp.substr(1) : exp;
        // At most four digits keep strtol from overflowing and limit the zeros that ShiftPoint
        // adds.
        if (!AllDigits(expDigits) || expDigits.size() > 4) return std::nullopt;
        exponent = std::strtol(std::string(exp).c_str(), nullptr, 10);
    }
    std::string plain = exponent == 0 ? std::string(mantissa) : ShiftPoint(mantissa, exponent);
    if (plain.front() == '+') plain.erase(0, 1);
    std::size_t plainDot = plain.find('.');
    bool fitsDecimal = plainDot == std::string::npos ||
                       plain.size() - plainDot - 1 <= platform::Decimal::kMaxDecimals;
    // Decimal comes first because it holds a fraction such as 0.1 exactly; if it refuses or
    // throws, double takes the number.
    if (fitsDecimal) {
        try {
            if (auto d = platform::Decimal::Parse(plain)) return Variant(*d);
        } catch (...) {
        }
    }
    double value = std::strtod(plain.c_str(), nullptr);
    // A number too large for double becomes infinity, which JSON cannot express.
    if (!std::isfinite(value)) return std::nullopt;
    return Variant(value);
}

std::string EscapeText(std::string_view text) {
    std::string out;
    ForEachCodePoint(text, [&out](unsigned code) {
        switch (code) {
            case '"':
                out += "\\\"";
                return;
            case '\\':
                out += "\\\\";
                return;
            case '/':
                out += "\\/";
                return;
            case '\b':
                out += "\\b";
                return;
            case '\f':
                out += "\\f";
                return;
            case '\n':
                out += "\\n";
                return;
            case '\r':
                out += "\\r";
                return;
            case '\t':
                out += "\\t";
                return;
            default:
                break;
        }
        if (code >= 32 && code <= 126) {
            out += static_cast<char>(code);
        } else {
            AppendUnicodeEscape(out, code);
        }
    });
    return out;
}

std::string EscapeRecordText(std::string_view text) {
    std::string out;
    ForEachCodePoint(text, [&out](unsigned code) {
        switch (code) {
            case '\b':
                out += "\\b";
                return;
            case '\t':
                out += "\\t";
                return;
            case '\n':
                out += "\\n";
                return;
            case '\f':
                out += "\\f";
                return;
            case '\r':
                out += "\\r";
                return;
            case '"':
            case '\'':
            case '\\':
                out += '\\';
                out += static_cast<char>(code);
                return;
            default:
                break;
        }
        if (code == '{' || code == '}' || code < 32 || code >= 128) {
            AppendUnicodeEscape(out, code);
        } else {
            out += static_cast<char>(code);
        }
    });
    return out;
}

}  // namespace qz::JsonText
