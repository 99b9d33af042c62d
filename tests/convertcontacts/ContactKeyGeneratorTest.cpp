/*
 * Builds contact IDs from a contact record and makes them unique against the CRM contacts in the
 * test's own database. Key fills the shared contact view through Contact and hands it to
 * BuildContactKey; Unique takes a finished key and goes to MakeUniqueContactKey, which counts the
 * rows that AddCrmContact put in. Both use a key size of 24 and the same sql_.
 */
#include <string>

#include "ConvertContactsFixture.h"
#include "screens/convertcontacts/ContactKeyGenerator.h"

namespace convertcontactstest {

namespace {

class ContactKeyGeneratorTest : public CompanyFixture {
  protected:
    // The base set-up comes first because the contact view is opened from the company it creates.
    void SetUp() override {
        CompanyFixture::SetUp();
        sql_ = std::make_unique<QueryViewContactSql>(QueryOpener());
        contacts_ = Open("QZ0440");
    }
    // The view is released while the company that opened it still exists.
    void TearDown() override {
        contacts_.reset();
        CompanyFixture::TearDown();
    }

    // A contact of customer C100 as the current record.
    View& Contact(const std::string& last, const std::string& first) {
        // Tests call Key several times on one view, so the record is cleared to keep values of the
        // previous contact out. The contact is only filled in here, not inserted.
        contacts_->RecordClear();
        contacts_->GetFields().ByName("IDCUST").Put(Variant("C100"));
        contacts_->GetFields().ByName("LASTNAME").Put(Variant(last));
        contacts_->GetFields().ByName("FIRSTNAME").Put(Variant(first));
        return *contacts_;
    }
    std::string Key(const ContactKeySettings& settings, const std::string& last,
                    const std::string& first) {
        ContactKeyGenerator keys(settings, 24, "CONTACTID", *sql_);
        return keys.BuildContactKey(Contact(last, first));
    }
    std::string Unique(const std::string& key) {
        // Default settings will do, since the key is passed in ready made.
        ContactKeyGenerator keys(ContactKeySettings{}, 24, "CONTACTID", *sql_);
        return keys.MakeUniqueContactKey(key);
    }

    std::unique_ptr<QueryViewContactSql> sql_;
    std::unique_ptr<View> contacts_;
};

// Relies on single-value mode being the default. The lengths of 0 have no effect in that mode.
ContactKeySettings SingleValue(KeySource a, KeySource b = KeySource::None) {
    ContactKeySettings settings;
    settings.segments[0] = {a, 0};
    settings.segments[1] = {b, 0};
    return settings;
}

ContactKeySettings Segmented(KeySource a, std::int16_t lengthA, KeySource b, std::int16_t lengthB,
                             KeyFiller filler, std::string character = "") {
    ContactKeySettings settings;
    settings.singleValue = false;
    settings.segments[0] = {a, lengthA};
    settings.segments[1] = {b, lengthB};
    settings.filler = filler;
    settings.fillerCharacter = std::move(character);
    return settings;
}

TEST_F(ContactKeyGeneratorTest, SingleValueTrimsJoinsAndCutsToTheKeySize) {
    const ContactKeySettings settings = SingleValue(KeySource::LastName, KeySource::FirstName);
    EXPECT_EQ(Key(settings, "  Smith ", " Anna"), "SmithAnna");
    // The last name takes 22 characters, which leaves room for two of the first name: 22 + 2 = 24.
    EXPECT_EQ(Key(settings, "Abercrombie-Fitzgerald", "Alexandra"), "Abercrombie-FitzgeraldAl");
    EXPECT_EQ(Key(SingleValue(KeySource::Key), "Smith", "Anna"), "C100");
}

TEST_F(ContactKeyGeneratorTest, SegmentsKeepTheirPlacesWithTheFiller) {
    // Each value is padded to its own length, the last one too: "Li" gets four fillers to reach 6
    // and "Bo" one to reach 3. Without a filler the next segment moves up against the value before
    // it.
    EXPECT_EQ(Key(Segmented(KeySource::LastName, 6, KeySource::FirstName, 3, KeyFiller::Spaces),
                  "Li", "Bo"),
              "Li    Bo ");
    EXPECT_EQ(
        Key(Segmented(KeySource::LastName, 6, KeySource::FirstName, 3, KeyFiller::Character, "*"),
            "Li", "Bo"),
        "Li****Bo*");
    EXPECT_EQ(
        Key(Segmented(KeySource::LastName, 4, KeySource::Key, 4, KeyFiller::None), "Li", "Bo"),
        "LiC100");
}

TEST_F(ContactKeyGeneratorTest, EmptySegmentsFallBackToTheParentsNumber) {
    EXPECT_EQ(
        Key(Segmented(KeySource::LastName, 5, KeySource::FirstName, 5, KeyFiller::None), "", ""),
        "C100");
}

TEST_F(ContactKeyGeneratorTest, SuffixCountsEveryIdThatBeginsWithTheCandidate) {
    // The suffix is a count, not a search for a free number: with SMITH and SMITH1 stored, two IDs
    // begin with SMITH, so the result is SMITH2.
    EXPECT_EQ(Unique("SMITH"), "SMITH");
    AddCrmContact("SMITH");
    EXPECT_EQ(Unique("SMITH"), "SMITH1");
    AddCrmContact("SMITH1");
    EXPECT_EQ(Unique("SMITH"), "SMITH2");
}

TEST_F(ContactKeyGeneratorTest, AFullKeyLosesItsLastCharactersToTheSuffix) {
    // These 24 letters fill the key, so the suffix 1 takes the place of the final X.
    AddCrmContact("ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(Unique("ABCDEFGHIJKLMNOPQRSTUVWX"), "ABCDEFGHIJKLMNOPQRSTUVW1");
}

TEST_F(ContactKeyGeneratorTest, QuotesAreDoubledAndAnEmptyKeyCountsEveryContact) {
    AddCrmContact("O'NEIL");
    EXPECT_EQ(Unique("O'NEIL"), "O'NEIL1");
    AddCrmContact("X");
    // Every ID begins with an empty key, so O'NEIL and X are both counted and the suffix alone
    // becomes the key.
    EXPECT_EQ(Unique(""), "2");
}

}  // namespace

}  // namespace convertcontactstest
