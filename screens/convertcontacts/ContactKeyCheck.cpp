/*
 * Finds the first fault in a set of key settings and returns it as a finished message, or an empty
 * string when there is none. The segments are walked in order, so a fault in an earlier segment is
 * reported before one in a later segment, and the rules for the settings as a whole come last.
 * Single-value mode skips the tests of length and filler.
 */
#include "screens/convertcontacts/ContactKeyCheck.h"

#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kShortestLength = 1;

const std::string& SourceText(const ContactKeyCheckTexts& texts, KeySource source) {
    return texts.sourceTexts.at(static_cast<size_t>(source));
}

std::string CheckSegmentLength(const ContactKeySettings& settings,
                               const ContactKeyCheckTexts& texts, int segment) {
    const int length = settings.SegmentLength(segment);
    const int size = texts.sourceSizes.at(static_cast<size_t>(segment));
    // The upper bound is the size of the field that the segment reads: for a field of 30
    // characters, 1 and 30 pass, 0 and 31 fail.
    if (length >= kShortestLength && length <= size) return {};
    const KeySource source = settings.segments.at(static_cast<size_t>(segment)).source;
    return Globals::FormatStringEscaped(texts.lengthOutOfRange,
                                        {SourceText(texts, source), kShortestLength, size});
}

}  // namespace

std::string CheckContactKeySettings(const ContactKeySettings& settings,
                                    const ContactKeyCheckTexts& texts) {
    for (int i = 0; i < ContactKeySettings::kSegments; ++i) {
        const KeySource source = settings.segments.at(static_cast<size_t>(i)).source;
        if (source == KeySource::None) continue;
        // Comparing with earlier segments only still meets each pair once.
        for (int earlier = 0; earlier < i; ++earlier) {
            if (settings.segments.at(static_cast<size_t>(earlier)).source == source)
                return Globals::FormatStringEscaped(
                    texts.sourceTwice,
                    {texts.keyDescription, SourceText(texts, source), texts.keyDescription});
        }
        if (!settings.singleValue) {
            std::string fault = CheckSegmentLength(settings, texts, i);
            if (!fault.empty()) return fault;
        }
    }
    if (!settings.HasSource())
        return Globals::FormatStringEscaped(texts.noSource, {texts.keyDescription});
    if (settings.singleValue) return {};
    // Lengths that pass one by one can be too long together: with a key size of 12, segments of 8
    // and 6 give 14 and are refused.
    const int total = settings.TotalLength();
    if (total < kShortestLength || total > texts.keySize)
        return Globals::FormatStringEscaped(texts.lengthOutOfRange,
                                            {texts.totalCaption, kShortestLength, texts.keySize});
    // The search gives npos for an empty text as well as for blanks, so both count as missing.
    if (settings.filler == KeyFiller::Character &&
        settings.fillerCharacter.find_first_not_of(' ') == std::string::npos)
        return Globals::FormatStringEscaped(texts.fillerMissing, {texts.fillerCaption});
    return {};
}

}  // namespace qz
