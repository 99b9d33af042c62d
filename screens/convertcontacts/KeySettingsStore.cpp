/*
 * Converts the contact key settings to keyword and value pairs, back again, and into log lines.
 * SaveKeySettings and LoadKeySettings must agree on the keywords and on the numbers used for
 * sources, fillers and mode, since list positions are stored as plain integers. Loading checks
 * each position against the length of its list before casting it to an enumeration. The log lines
 * use the same numbers as indexes into the captions.
 */
#include "screens/convertcontacts/KeySettingsStore.h"

#include <charconv>
#include <optional>

#include "support/GlobalsFormat.h"

namespace qz {

namespace {

// Builds the keyword of an array element: "cboKey" and 1 give "cboKey(1)".
std::string Element(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

// Accepts only text that is a number from start to end: "12" gives 12, while "", " 12" and "12x"
// give nothing, as does a number too large for int.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The saved list position when it lies in a list of `count` entries.
std::optional<int> Position(const std::string& text, int count) {
    const std::optional<int> value = WholeNumber(text);
    if (!value || *value < 0 || *value >= count) return std::nullopt;
    return value;
}

}  // namespace

// Renumbering KeySource or KeyFiller would change the meaning of values already saved, because
// their integer values are what is stored.
KeySettingsProperties SaveKeySettings(const ContactKeySettings& settings) {
    KeySettingsProperties properties;
    for (int i = 0; i < ContactKeySettings::kSegments; ++i)
        properties.emplace_back(
            Element("cboKey", i),
            std::to_string(static_cast<int>(settings.segments.at(static_cast<size_t>(i)).source)));
    for (int i = 0; i < ContactKeySettings::kSegments; ++i)
        properties.emplace_back(
            Element("afecLength", i),
            std::to_string(settings.segments.at(static_cast<size_t>(i)).length));
    // The mode is stored as a list position, so single value is "0" and segmented is "1";
    // LoadKeySettings reverses this.
    properties.emplace_back("cboSegments", settings.singleValue ? "0" : "1");
    properties.emplace_back("cboFiller", std::to_string(static_cast<int>(settings.filler)));
    properties.emplace_back("afecFiller", settings.fillerCharacter);
    return properties;
}

ContactKeySettings LoadKeySettings(const std::function<std::string(const std::string&)>& saved,
                                   const std::function<int(KeySource)>& sourceSize) {
    ContactKeySettings settings;
    for (int i = 0; i < ContactKeySettings::kSegments; ++i) {
        ContactKeySegment& segment = settings.segments.at(static_cast<size_t>(i));
        // The limit is the number of sources: "3" is accepted, while "4" leaves the segment at its
        // default. The limits 3 and 2 below serve the fillers and modes in the same way, and all
        // three must grow with their lists.
        if (const std::optional<int> position = Position(saved(Element("cboKey", i)), 4)) {
            segment.source = static_cast<KeySource>(*position);
            segment.length = static_cast<std::int16_t>(sourceSize(segment.source));
        }
        // Comes after the source, because choosing a source sets its full size as the length. With
        // a source of size 12 and a saved length of "6" the segment ends with 6; with no saved
        // length it keeps 12.
        if (const std::optional<int> length = WholeNumber(saved(Element("afecLength", i))))
            segment.length = static_cast<std::int16_t>(*length);
    }
    if (const std::optional<int> position = Position(saved("cboFiller"), 3))
        settings.filler = static_cast<KeyFiller>(*position);
    // Taken over without a test, so a character that was never saved replaces the default with an
    // empty text.
    settings.fillerCharacter = saved("afecFiller");
    if (const std::optional<int> position = Position(saved("cboSegments"), 2))
        settings.singleValue = *position == 0;
    return settings;
}

std::vector<std::pair<int, std::string>> KeySettingsLogLines(const ContactKeySettings& settings,
                                                             const KeySettingsCaptions& captions) {
    std::vector<std::pair<int, std::string>> lines = {
        {0, captions.frameCaption},
        {0, captions.modeTexts.at(settings.singleValue ? 0 : 1)},
        {0, captions.segmentsCaption}};
    for (const ContactKeySegment& segment : settings.segments) {
        // Unused segments get no line.
        if (segment.source == KeySource::None) continue;
        const std::string& source = captions.sourceTexts.at(static_cast<size_t>(segment.source));
        // Lengths and filler matter only to a segmented key, so a single value logs just its
        // source.
        if (settings.singleValue)
            lines.emplace_back(1, source);
        else
            lines.emplace_back(1, Globals::FormatStringEscaped(
                                      "%s: %s=%s", {source, captions.lengthCaption,
                                                    static_cast<std::int32_t>(segment.length)}));
    }
    if (!settings.singleValue) {
        const std::string& filler = captions.fillerTexts.at(static_cast<size_t>(settings.filler));
        // Only this filler has a character to show; for the others the filler's name is enough.
        if (settings.filler == KeyFiller::Character)
            lines.emplace_back(
                1, Globals::FormatStringEscaped(
                       "%s: %s=%s", {captions.fillerCaption, filler, settings.fillerCharacter}));
        else
            lines.emplace_back(
                1, Globals::FormatStringEscaped("%s: %s", {captions.fillerCaption, filler}));
    }
    // An empty line closes the block.
    lines.emplace_back(1, "");
    return lines;
}

}  // namespace qz
