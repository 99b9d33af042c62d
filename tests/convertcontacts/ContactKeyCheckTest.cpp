/*
 * Runs CheckContactKeySettings over a table of settings and compares the message it returns, where
 * an empty message means the settings pass. CheckTexts supplies the sizes and message templates,
 * and Settings builds the settings of a case in one expression. The last test leaves the check out
 * and calls the length and filler methods of the settings directly.
 */
#include <string>

#include "ConvertContactsFixture.h"
#include "screens/convertcontacts/ContactKeyCheck.h"

namespace convertcontactstest {

namespace {

ContactKeyCheckTexts CheckTexts() {
    ContactKeyCheckTexts texts;
    texts.keyDescription = "Contact ID";
    texts.keySize = 24;
    // Listed in the order of the KeySource values, starting with None. sourceSizes has no entry
    // for None, so its first size belongs to First Name and its 12 to Customer Number.
    texts.sourceTexts = {"(None)", "First Name", "Last Name", "Customer Number"};
    texts.sourceSizes = {30, 30, 12};
    texts.totalCaption = "Total";
    texts.fillerCaption = "Filler";
    texts.lengthOutOfRange = "%s must be from %s to %s.";
    texts.sourceTwice = "%s: %s twice in %s.";
    texts.noSource = "%s needs a source.";
    texts.fillerMissing = "%s is missing.";
    return texts;
}

struct KeyCheckCase {
    const char* name;
    ContactKeySettings settings;
    std::string message;
};

ContactKeySettings Settings(bool single, ContactKeySegment a, ContactKeySegment b,
                            ContactKeySegment c, KeyFiller filler = KeyFiller::None,
                            std::string character = "") {
    ContactKeySettings settings;
    settings.singleValue = single;
    settings.segments = {a, b, c};
    settings.filler = filler;
    settings.fillerCharacter = std::move(character);
    return settings;
}

constexpr KeySource kNone = KeySource::None;
constexpr KeySource kLast = KeySource::LastName;
constexpr KeySource kFirst = KeySource::FirstName;
constexpr KeySource kKey = KeySource::Key;

TEST(ContactKeyCheckTest, EachFaultGivesItsMessage) {
    // Single-value mode passes although a length of 99 exceeds the source's 30 and the filler is
    // blank. With segments, 20 + 5 = 25 is over the key size of 24, while 10 + 5 + 9 = 24 just
    // fits.
    const KeyCheckCase cases[] = {
        {"single value ignores lengths and filler",
         Settings(true, {kLast, 0}, {kFirst, 99}, {kNone, 0}, KeyFiller::Character, " "), ""},
        {"same source twice", Settings(true, {kLast, 0}, {kLast, 0}, {kNone, 0}),
         "Contact ID: Last Name twice in Contact ID."},
        {"no source", Settings(true, {kNone, 5}, {kNone, 0}, {kNone, 0}),
         "Contact ID needs a source."},
        // The smallest length the check takes is 1, and the message says so.
        {"segment length 0", Settings(false, {kLast, 0}, {kNone, 0}, {kNone, 0}),
         "Last Name must be from 1 to 30."},
        {"segment longer than its source", Settings(false, {kNone, 0}, {kNone, 0}, {kKey, 13}),
         "Customer Number must be from 1 to 12."},
        {"total above the key size", Settings(false, {kLast, 20}, {kFirst, 5}, {kNone, 0}),
         "Total must be from 1 to 24."},
        {"filler character blank",
         Settings(false, {kLast, 10}, {kFirst, 5}, {kNone, 0}, KeyFiller::Character, " "),
         "Filler is missing."},
        {"segments that fit",
         Settings(false, {kLast, 10}, {kFirst, 5}, {kKey, 9}, KeyFiller::Character, "-"), ""},
    };
    for (const KeyCheckCase& c : cases)
        EXPECT_EQ(CheckContactKeySettings(c.settings, CheckTexts()), c.message) << c.name;
}

TEST(ContactKeyCheckTest, LengthsAndFillerOfTheSettings) {
    // The middle segment has a length but no source, so it counts as 0 and the total is 4 + 0 + 3
    // = 7.
    ContactKeySettings settings = Settings(false, {kLast, 4}, {kNone, 7}, {kKey, 3});
    EXPECT_EQ(settings.SegmentLength(1), 0);
    EXPECT_EQ(settings.TotalLength(), 7);
    settings.filler = KeyFiller::Character;
    // Only the first character of the filler text is repeated, and with KeyFiller::None the
    // leftover text is ignored.
    settings.fillerCharacter = "#x";
    EXPECT_EQ(settings.FillerString(3), "###");
    settings.filler = KeyFiller::None;
    EXPECT_EQ(settings.FillerString(3), "");
}

}  // namespace

}  // namespace convertcontactstest
