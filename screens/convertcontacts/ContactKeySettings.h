#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform::store {
class View;
}

namespace qz {

// The source of one key segment, in the order of the source lists' entries.
enum class KeySource { None = 0, FirstName = 1, LastName = 2, Key = 3 };

// The filler of segments shorter than their length, in the order of the filler list's entries.
enum class KeyFiller { None = 0, Spaces = 1, Character = 2 };

struct ContactKeySegment {
    KeySource source = KeySource::None;
    std::int16_t length = 0;  // used in segmented mode only
};

// How the key of a new CRM contact is built: one value after the other (single-value mode) or
// segments of fixed lengths with a filler (segmented mode).
struct ContactKeySettings {
    static constexpr int kSegments = 3;

    bool singleValue = true;
    std::array<ContactKeySegment, kSegments> segments{};
    KeyFiller filler = KeyFiller::None;
    std::string fillerCharacter;  // its first character is the filler

    // 0 for a segment without a source, else its length.
    std::int16_t SegmentLength(int segment) const;
    std::int16_t TotalLength() const;
    // n fillers: none, n blanks or n filler characters.
    std::string FillerString(int count) const;
    bool HasSource() const;
};

// The size in characters of the field a source reads in a contact view (0 for none): the first
// field of the primary key, "LASTNAME" or "FIRSTNAME".
int KeySourceSize(platform::store::View& contacts, KeySource source);
// The value a source reads in the contact view's current record, as text.
std::string KeySourceValue(platform::store::View& contacts, KeySource source);
// The first field of the view's primary key, as text.
std::string FirstKeyValue(platform::store::View& view);

}  // namespace qz
