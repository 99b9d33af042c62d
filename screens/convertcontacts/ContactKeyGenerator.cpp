/*
 * Turns the current contact record into a key: the chosen values are read, padded and cut, joined
 * in segment order, and then tested against the ids in the contact table. BuildContactKey drives
 * this and ends in MakeUniqueContactKey, which asks ContactSql for one count per round. The
 * ContactSql is held by reference and must outlive the generator.
 */
#include "screens/convertcontacts/ContactKeyGenerator.h"

#include <utility>

#include "platform/base/Text.h"
#include "platform/store/View.h"
#include "screens/convertcontacts/ContactSql.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

constexpr const char* kIdField = "IDCONTACT";
constexpr const char* kContactTable = "MTCONC";

int CharacterCount(const std::string& text) { return static_cast<int>(platform::Utf8Length(text)); }

}  // namespace

std::string FirstCharacters(const std::string& text, int count) {
    if (count <= 0) return {};
    return std::string(platform::Utf8Prefix(text, static_cast<std::size_t>(count)));
}

ContactKeyGenerator::ContactKeyGenerator(ContactKeySettings settings, int keySize,
                                         std::string keyFieldName, ContactSql& sql)
    : settings_(std::move(settings)),
      keySize_(keySize),
      keyFieldName_(std::move(keyFieldName)),
      sql_(sql) {}

std::string ContactKeyGenerator::ThroughIdField(platform::store::View& contacts,
                                                const std::string& value) {
    platform::store::Field& id = contacts.GetFields().ByName(kIdField);
    // Reading the value back gives the text as the field holds it, at the cost of changing the
    // current record's id.
    id.Put(platform::Variant(value));
    return id.Value().ToText();
}

std::string ContactKeyGenerator::Segment(platform::store::View& contacts, int segment) {
    const KeySource source = settings_.segments.at(static_cast<size_t>(segment)).source;
    const std::string value = ThroughIdField(contacts, KeySourceValue(contacts, source));
    if (settings_.singleValue) return std::string(platform::Trim(value, " "));
    // As many fillers as the source field has characters are added before the cut, which is enough
    // for a length up to that size. "Lee" from a field of 10 with filler "0" and length 5 becomes
    // "Lee00"; without a filler it stays "Lee".
    const std::string padded = value + settings_.FillerString(KeySourceSize(contacts, source));
    return FirstCharacters(padded, settings_.SegmentLength(segment));
}

std::string ContactKeyGenerator::BuildContactKey(platform::store::View& contacts) {
    std::string joined;
    for (int i = 0; i < ContactKeySettings::kSegments; ++i) {
        if (settings_.segments.at(static_cast<size_t>(i)).source == KeySource::None) continue;
        joined += Segment(contacts, i);
    }
    // Chosen fields that are all empty would give no key, so the first key field of the record
    // stands in.
    if (joined.empty())
        joined = FirstCharacters(ThroughIdField(contacts, FirstKeyValue(contacts)), keySize_);
    // Segments were already cut to their own lengths; a joined single value has had no limit so
    // far.
    if (settings_.singleValue) joined = FirstCharacters(joined, keySize_);
    return MakeUniqueContactKey(joined);
}

std::int32_t ContactKeyGenerator::CountBeginningWith(const std::string& candidate) {
    const std::string condition = Globals::FormatStringEscaped(
        "%s LIKE '%s'", {keyFieldName_, Globals::EscapeSqlQuotes(candidate) + "%"});
    return sql_.CountRecords(kContactTable, condition).value_or(0);
}

// The suffix is the round number plus the count of ids that begin with the candidate, and goes on
// the original key, not on the last candidate. With three ids beginning with "SMITH", the next
// candidate is "SMITH3"; if one id begins with that, round 1 gives 1 + 1 and "SMITH2".
std::string ContactKeyGenerator::MakeUniqueContactKey(const std::string& key) {
    std::string candidate = key;
    for (std::int32_t n = 0;; ++n) {
        const std::int32_t count = CountBeginningWith(candidate);
        if (count <= 0) return candidate;
        const std::string suffix = std::to_string(n + count);
        candidate = key + suffix;
        // The key gives way to the suffix, never the reverse: with a size of 6, "MILLER" and "3"
        // become "MILLE3".
        if (CharacterCount(candidate) > keySize_)
            candidate = FirstCharacters(key, keySize_ - CharacterCount(suffix)) + suffix;
    }
}

}  // namespace qz
