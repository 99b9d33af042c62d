/*
 * Reads texts and little-endian fields across a chain of record parts as if they were one run of
 * bytes. part_ and at_ mark the position that all reads share and move forward, so fields must be
 * read in stream order. Characters are gathered as UTF-16 units and turned into UTF-8 at the end.
 */
#include "platform/office/BiffText.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/office/BiffFault.h"

namespace platform::office {
namespace {

constexpr std::uint8_t kTwoBytes = 0x01;
constexpr std::uint8_t kExtended = 0x04;
constexpr std::uint8_t kRich = 0x08;
constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 code units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf8FromUnits(const std::vector<std::uint16_t>& units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // Joins a pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00u));
        } else {
            AppendUtf8(text, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    return text;
}

}  // namespace

void BiffText::NextPart() {
    if (++part_ >= parts_.size()) throw BiffFault{"a text runs past the end of its records"};
    at_ = 0;
}

// Moves on only when a byte is wanted, passing over empty parts, so a text may end exactly at the
// end of the last part.
std::uint8_t BiffText::Byte() {
    if (part_ >= parts_.size()) throw BiffFault{"a text runs past the end of its records"};
    while (at_ >= parts_[part_].size()) NextPart();
    return static_cast<std::uint8_t>(parts_[part_][at_++]);
}

std::uint16_t BiffText::Word() {
    // Read in a statement of its own because the order of two Byte calls within one expression is
    // not fixed.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t BiffText::Dword() {
    const std::uint32_t low = Word();
    return low | static_cast<std::uint32_t>(Word()) << 16;
}

void BiffText::Skip(std::size_t count) {
    while (count > 0) {
        if (part_ >= parts_.size()) throw BiffFault{"a text runs past the end of its records"};
        if (at_ >= parts_[part_].size()) NextPart();
        const std::size_t step = std::min(count, parts_[part_].size() - at_);
        at_ += step;
        count -= step;
    }
}

std::string BiffText::Read() {
    const std::size_t count = Word();
    const std::uint8_t flags = Byte();
    // The run count and extended size stand before the characters, their data after them. Two runs
    // and 10 extended bytes make 2 * 4 + 10 = 18 bytes to skip, which leaves the position at the
    // next text.
    const std::size_t runs = (flags & kRich) != 0 ? Word() : 0;
    const std::size_t extended = (flags & kExtended) != 0 ? Dword() : 0;
    std::string text = Characters(count, flags);
    Skip(runs * 4 + extended);
    return text;
}

std::string BiffText::ReadShort() {
    const std::size_t count = Byte();
    return Characters(count, Byte());
}

// count characters, as wide as flags says; where a part ends, the next starts with its own flag.
std::string BiffText::Characters(std::size_t count, std::uint8_t flags) {
    std::vector<std::uint16_t> units;
    for (std::size_t left = count; left > 0;) {
        // The new flag byte can change the width in the middle of a text, so width and fit are
        // worked out again for each part.
        if (at_ >= parts_[part_].size()) {
            NextPart();
            flags = Byte();
        }
        const std::size_t width = (flags & kTwoBytes) != 0 ? 2 : 1;
        const std::size_t fit = (parts_[part_].size() - at_) / width;
        // Happens when a two-byte character has only one byte left in its part, or nothing follows
        // a new flag byte.
        if (fit == 0) throw BiffFault{"a text splits a character"};
        const std::size_t take = std::min(left, fit);
        for (std::size_t i = 0; i < take; ++i, at_ += width) {
            const auto low = static_cast<unsigned char>(parts_[part_][at_]);
            const auto high = width == 2 ? static_cast<unsigned char>(parts_[part_][at_ + 1]) : 0;
            units.push_back(static_cast<std::uint16_t>(low | high << 8));
        }
        left -= take;
    }
    // Converted only once all units are there, so a surrogate pair divided between two parts is
    // still joined.
    return Utf8FromUnits(units);
}

}  // namespace platform::office
