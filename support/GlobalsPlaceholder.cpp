// One placeholder of the formatter: flags, width and precision shape the value through a
// picture of character positions ("@"), zero digits ("0"), optional digits ("#"), a decimal
// point and literal blanks.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "support/GlobalsFormat.h"

namespace qz::Globals {
namespace {

using platform::Decimal;
using platform::PlatformError;
using platform::Variant;
using platform::VariantType;

constexpr const char* kSource = "Globals";

// The parsed parts of a spec. hasPrecision keeps "%5d" apart from "%5.0d": precision is 0 in both,
// but FormatPlaceholder builds their pictures differently.
struct PlaceholderSpec {
    char flag = 0;
    int width = 0;
    bool hasPrecision = false;
    int precision = 0;
};

// Stops at the first character that is no digit; without digits the result is 0. The cap is
// applied at each step, so the multiplication cannot overflow an int however long the run is.
int LeadingNumber(std::string_view text, std::size_t from) {
    int value = 0;
    for (std::size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), 100000);
    }
    return value;
}

PlaceholderSpec ReadSpec(std::string_view spec, PlaceholderKind kind) {
    PlaceholderSpec read;
    std::size_t start = 1;
    // At most one flag is taken, and '-' and '0' are the two acted on later. In "%-08d" the flag
    // is '-' and the zero belongs to the width, 8.
    if (spec.size() > 1 && std::string_view("-+0 #").find(spec[1]) != std::string_view::npos) {
        read.flag = spec[1];
        start = 2;
    }
    std::size_t letters = kind == PlaceholderKind::LongInteger ? 2 : 1;
    // Cuts off the conversion letters: "%-8.3f" leaves the body "8.3", hence width 8 and precision
    // 3.
    std::size_t end = spec.size() >= start + letters ? spec.size() - letters : start;
    std::string_view body = spec.substr(start, end - start);
    read.width = LeadingNumber(body, 0);
    std::size_t dot = body.find('.');
    if (dot != std::string_view::npos) {
        read.hasPrecision = true;
        read.precision = LeadingNumber(body, dot + 1);
    }
    return read;
}

// Expects effectiveWidth to be the larger of width and precision, which keeps the blank count
// below from going negative.
std::string PictureWithPrecision(const PlaceholderSpec& spec, PlaceholderKind kind,
                                 int effectiveWidth) {
    int p = spec.precision;
    switch (kind) {
        case PlaceholderKind::Floating:
            // The picture needs room for "0." besides the decimals: "%8.2f" gives "####0.00",
            // while "%3.2f" raises.
            if (effectiveWidth < p + 2) {
                throw PlatformError(platform::errors::kInvalidCall, kSource,
                                    "Invalid procedure call or argument");
            }
            return std::string(static_cast<std::size_t>(effectiveWidth - p - 2), '#') + "0." +
                   std::string(static_cast<std::size_t>(p), '0');
        case PlaceholderKind::Text:
            return std::string(static_cast<std::size_t>(effectiveWidth), '@');
        default: {
            // "%6.3d" gives three blanks and "000", so 7 ends as 007 after three blanks. With the
            // zero flag one blank at most is set here, and FormatPlaceholder fills the remaining
            // width.
            int blanks = spec.flag == '0' ? (effectiveWidth == p ? 0 : 1) : effectiveWidth - p;
            return std::string(static_cast<std::size_t>(blanks), ' ') +
                   std::string(static_cast<std::size_t>(p), '0');
        }
    }
}

std::string HexDigits(const Variant& value) {
    if (value.IsNull()) throw PlatformError(kErrorInvalidNull, kSource, "Invalid use of Null");
    char buf[16];
    // A 16-bit value keeps its own width: -1 gives FFFF here, but FFFFFFFF as a wider integer.
    if (value.Type() == VariantType::kInt16) {
        std::snprintf(buf, sizeof buf, "%X",
                      static_cast<unsigned>(static_cast<std::uint16_t>(value.ToInt16())));
        return buf;
    }
    if (value.IsArray() || value.IsObject()) {
        throw PlatformError(platform::errors::kTypeMismatch, kSource, "Type mismatch");
    }
    std::int64_t whole = value.ToInt64();
    // Negative numbers appear as 32-bit two's complement, so the signed range is the limit:
    // 4294967295 raises although it would fit eight hex digits.
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max()) {
        throw PlatformError(platform::errors::kOverflow, kSource, "Overflow");
    }
    std::snprintf(buf, sizeof buf, "%X",
                  static_cast<std::uint32_t>(static_cast<std::int32_t>(whole)));
    return buf;
}

// Right-aligns text over the run of "@" positions; a longer text is not cut.
std::string ShapeCharacters(const std::string& picture, const std::string& text) {
    // Needs at least one "@" in the picture, which Shape has checked. "@@@@@" turns abc into two
    // blanks and abc; blanks behind the run, as in a left-aligned picture, are kept.
    std::size_t first = picture.find('@');
    std::size_t last = picture.find_last_of('@');
    std::size_t positions = last - first + 1;
    std::string placed =
        text.size() < positions ? std::string(positions - text.size(), ' ') + text : text;
    return picture.substr(0, first) + placed + picture.substr(last + 1);
}

// Lays a number into the zero digits. With "####0.00", 3.5 gives 3.50: the optional digits add
// nothing, and FormatPlaceholder pads to the width later. Text that is no number passes unchanged,
// and a whole part longer than the picture is not cut.
std::string ShapeNumber(const std::string& picture, const std::string& text) {
    std::optional<Decimal> number = Decimal::Parse(text);
    if (!number) return text;
    std::size_t point = picture.find('.');
    std::string integerPart = picture.substr(0, point);
    int zerosBefore = static_cast<int>(std::count(integerPart.begin(), integerPart.end(), '0'));
    int decimals =
        point == std::string::npos
            ? 0
            : static_cast<int>(std::count(picture.begin() + static_cast<std::ptrdiff_t>(point),
                                          picture.end(), '0'));
    // Decimal is asked for kMaxDecimals places at most; places beyond that are filled with zeros
    // below.
    int kept = std::min(decimals, Decimal::kMaxDecimals);
    std::string digits = number->Abs().ToString(kept);
    // The sign is taken after rounding, so -0.001 with two decimals shows no minus.
    bool negative = number->Round(kept).Sign() < 0;
    std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    fraction.append(static_cast<std::size_t>(decimals - kept), '0');
    // Without a zero digit before the point, a whole part of zero shows nothing.
    if (whole == "0" && zerosBefore == 0) whole.clear();
    if (static_cast<int>(whole.size()) < zerosBefore) {
        whole.insert(0, static_cast<std::size_t>(zerosBefore) - whole.size(), '0');
    }
    std::size_t blanks = picture.find_first_not_of(' ');
    std::string shaped =
        picture.substr(0, blanks == std::string::npos ? picture.size() : blanks) + whole;
    if (point != std::string::npos) shaped += "." + fraction;
    return negative ? "-" + shaped : shaped;
}

std::string Shape(const std::string& picture, const std::string& text) {
    return picture.find('@') != std::string::npos ? ShapeCharacters(picture, text)
                                                  : ShapeNumber(picture, text);
}

}  // namespace

// Takes the default text, chooses a picture, fills it and fits the result to the width. Null,
// arrays and objects raise in DefaultText before a picture is built. A plain "%s" or "%d" has an
// empty picture and returns the text unpadded.
std::string FormatPlaceholder(std::string_view specText, PlaceholderKind kind, bool upperCase,
                              const Variant& value) {
    PlaceholderSpec spec = ReadSpec(specText, kind);
    std::string text = DefaultText(value);
    int effectiveWidth = spec.hasPrecision ? std::max(spec.width, spec.precision) : spec.width;
    std::string picture;
    if (spec.hasPrecision) {
        picture = PictureWithPrecision(spec, kind, effectiveWidth);
    } else if (spec.flag == '-') {
        // The run of "@" is as long as the text, so the padding falls behind it: "%-6s" with abc
        // gives abc and three blanks. A longer text raises effectiveWidth, which keeps it from
        // being replaced by "#" below.
        int length = static_cast<int>(text.size());
        picture = std::string(text.size(), '@') +
                  std::string(static_cast<std::size_t>(std::max(spec.width - length, 0)), ' ');
        effectiveWidth = std::max(spec.width, length);
    } else {
        // "%5d" right-aligns 42 over "@@@@@"; "%05d" fills "00000" and gives 00042.
        picture = std::string(static_cast<std::size_t>(spec.width), spec.flag == '0' ? '0' : '@');
    }
    if (kind == PlaceholderKind::Hexadecimal) {
        text = HexDigits(value);
        // Digits such as FF are no decimal number for ShapeNumber, so the zeros are put in front
        // here and the picture is dropped: "%08x" with 255 gives 000000ff. Digits longer than the
        // picture are shown in full.
        if (picture.size() < text.size()) {
            picture.clear();
        } else if (spec.hasPrecision || spec.flag == '0') {
            text = picture.substr(0, picture.size() - text.size()) + text;
            picture.clear();
        }
    }
    // This reaches exponents too: 1E+20 shows as 1e+20 under "%g". The casts are needed because
    // toupper and tolower are undefined for negative char values.
    if (kind != PlaceholderKind::Text) {
        for (auto& c : text)
            c = static_cast<char>(upperCase ? std::toupper(static_cast<unsigned char>(c))
                                            : std::tolower(static_cast<unsigned char>(c)));
    }
    if (picture.empty()) return text;
    std::string shaped = Shape(picture, text);
    auto width = static_cast<std::size_t>(effectiveWidth);
    // A number cut short could pass for another one, so a result that is too wide becomes a row of
    // "#": "%3d" with 12345 gives "###".
    if (shaped.size() > width) return std::string(width, '#');
    return std::string(width - shaped.size(), ' ') + shaped;
}

}  // namespace qz::Globals
