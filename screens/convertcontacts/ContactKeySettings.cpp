/*
 * Answers questions about the key settings and reads their sources from a contact view. The length
 * and filler methods work on the settings alone, while the free functions map a KeySource to a
 * field and give its size or its current text. KeySource::None yields a length of 0, a size of 0
 * and an empty text, so a segment without a source adds nothing.
 */
#include "screens/convertcontacts/ContactKeySettings.h"

#include "platform/store/View.h"

namespace qz {

std::int16_t ContactKeySettings::SegmentLength(int segment) const {
    // The index must be 0 to 2, as at() throws beyond the array.
    const ContactKeySegment& chosen = segments.at(static_cast<size_t>(segment));
    return chosen.source == KeySource::None ? std::int16_t{0} : chosen.length;
}

std::int16_t ContactKeySettings::TotalLength() const {
    int total = 0;
    // Summing through SegmentLength leaves out a length still stored in a segment without a
    // source: 5, 3 and an unused 4 give 8.
    for (int i = 0; i < kSegments; ++i) total += SegmentLength(i);
    return static_cast<std::int16_t>(total);
}

std::string ContactKeySettings::FillerString(int count) const {
    if (count <= 0) return {};
    switch (filler) {
        case KeyFiller::Spaces:
            return std::string(static_cast<size_t>(count), ' ');
        case KeyFiller::Character:
            // The test for empty must come first, since front() on an empty string is undefined;
            // without a character there is no filler at all.
            return fillerCharacter.empty()
                       ? std::string()
                       : std::string(static_cast<size_t>(count), fillerCharacter.front());
        case KeyFiller::None:
            break;
    }
    return {};
}

bool ContactKeySettings::HasSource() const {
    for (const ContactKeySegment& segment : segments)
        if (segment.source != KeySource::None) return true;
    return false;
}

namespace {

// The field is found by name through the view's first key definition, so the same code serves
// contact views whose key fields are named differently.
platform::store::Field& FirstKeyField(platform::store::View& view) {
    return view.GetFields().ByName(view.Def().keys.at(0).segments.at(0));
}

}  // namespace

int KeySourceSize(platform::store::View& contacts, KeySource source) {
    switch (source) {
        case KeySource::Key:
            return FirstKeyField(contacts).Size();
        case KeySource::LastName:
            return contacts.GetFields().ByName("LASTNAME").Size();
        case KeySource::FirstName:
            return contacts.GetFields().ByName("FIRSTNAME").Size();
        case KeySource::None:
            break;
    }
    return 0;
}

std::string KeySourceValue(platform::store::View& contacts, KeySource source) {
    switch (source) {
        case KeySource::Key:
            return FirstKeyValue(contacts);
        case KeySource::LastName:
            return contacts.GetFields().ByName("LASTNAME").Value().ToText();
        case KeySource::FirstName:
            return contacts.GetFields().ByName("FIRSTNAME").Value().ToText();
        case KeySource::None:
            break;
    }
    return {};
}

std::string FirstKeyValue(platform::store::View& view) {
    return FirstKeyField(view).Value().ToText();
}

}  // namespace qz
