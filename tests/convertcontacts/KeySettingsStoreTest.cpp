/*
 * Checks how key settings are turned into keyword and value pairs, read back, and written out as
 * log lines. A map plays the part of the settings store: SaveKeySettings fills it in the first
 * test, and LoadKeySettings reads it through a lookup function that returns an empty text for an
 * unsaved keyword. FullSize tells the loader which length a source has when none was saved.
 */
#include <map>
#include <string>

#include "ConvertContactsFixture.h"
#include "screens/convertcontacts/KeySettingsStore.h"

namespace convertcontactstest {

namespace {

// Both name sources are 30 long, the key is 12, and no source gives 0.
int FullSize(KeySource source) {
    return source == KeySource::Key ? 12 : source == KeySource::None ? 0 : 30;
}

TEST(KeySettingsStoreTest, SavedSettingsComeBackWithTheirLengths) {
    ContactKeySettings settings;
    settings.singleValue = false;
    settings.segments = {ContactKeySegment{KeySource::LastName, 8},
                         ContactKeySegment{KeySource::Key, 6}, ContactKeySegment{}};
    settings.filler = KeyFiller::Character;
    settings.fillerCharacter = "-";
    std::map<std::string, std::string> store;
    for (const auto& [keyword, value] : SaveKeySettings(settings)) store[keyword] = value;
    // Choices are saved as numbers in text form: 2 is LastName, and 1 for cboSegments means
    // segments of fixed length. The index in the keyword is the segment's, counted from 0.
    EXPECT_EQ(store.at("cboKey(0)"), "2");
    EXPECT_EQ(store.at("afecLength(1)"), "6");
    EXPECT_EQ(store.at("cboSegments"), "1");

    const ContactKeySettings loaded = LoadKeySettings(
        [&](const std::string& keyword) { return store.count(keyword) ? store[keyword] : ""; },
        FullSize);
    EXPECT_EQ(loaded.segments[0].length, 8) << "a saved length wins over the source's size";
    EXPECT_EQ(loaded.segments[1].source, KeySource::Key);
    EXPECT_FALSE(loaded.singleValue);
    EXPECT_EQ(loaded.filler, KeyFiller::Character);
    EXPECT_EQ(loaded.fillerCharacter, "-");
}

TEST(KeySettingsStoreTest, UnsavedOrForeignValuesKeepTheDefaults) {
    // Only the first entry is usable. Source 9 does not exist, x is not a number and -1 is below
    // the first filler, so these three fall back to the defaults.
    const std::map<std::string, std::string> store = {
        {"cboKey(0)", "1"}, {"cboKey(1)", "9"}, {"cboSegments", "x"}, {"cboFiller", "-1"}};
    const ContactKeySettings loaded = LoadKeySettings(
        [&](const std::string& keyword) {
            return store.count(keyword) ? store.at(keyword) : std::string();
        },
        FullSize);
    EXPECT_EQ(loaded.segments[0].source, KeySource::FirstName);
    EXPECT_EQ(loaded.segments[0].length, 30) << "the source's full size";
    EXPECT_EQ(loaded.segments[1].source, KeySource::None);
    EXPECT_TRUE(loaded.singleValue);
    EXPECT_EQ(loaded.filler, KeyFiller::None);
}

TEST(KeySettingsStoreTest, TheLogShowsEachChosenSourceAndTheFiller) {
    // The caption lists follow the order of the choices, so the second mode caption belongs to
    // segments and the third filler caption to Character.
    KeySettingsCaptions captions{"Contact ID (up to 24 characters)",
                                 {"Values one after the other", "Segments of fixed length"},
                                 "The Contact ID is built from:",
                                 {"(None)", "First Name", "Last Name", "Customer Number"},
                                 "Length",
                                 "Filler",
                                 {"(None)", "Spaces", "Character"}};
    ContactKeySettings settings;
    settings.singleValue = false;
    settings.segments = {ContactKeySegment{KeySource::LastName, 8}, ContactKeySegment{},
                         ContactKeySegment{KeySource::FirstName, 4}};
    settings.filler = KeyFiller::Character;
    settings.fillerCharacter = "*";
    // The number is 0 for the heading lines and 1 for the entries below them. The middle segment
    // has no source and gets no line, and an empty line ends the block.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Contact ID (up to 24 characters)"},
        {0, "Segments of fixed length"},
        {0, "The Contact ID is built from:"},
        {1, "Last Name: Length=8"},
        {1, "First Name: Length=4"},
        {1, "Filler: Character=*"},
        {1, ""}};
    EXPECT_EQ(KeySettingsLogLines(settings, captions), expected);
}

}  // namespace

}  // namespace convertcontactstest
