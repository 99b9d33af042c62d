/*
 * Runs the contact conversion over real views and a test database, then compares the resulting
 * rows, counts and log lines. SetUp opens and composes the views, and Conversion() builds the run
 * over them with hooks that write into the fixture's log, progress and error list. A contact
 * without an IDCONTACT gets a generated key, a CRM contact in MTCONC, a link in ARCUSCT or
 * APVENCT, and the key written back to its own row. Tests make one of these steps fail by limiting
 * a view's rights, renaming a table or making counts fail, and must do so before calling Run.
 */
#include <map>
#include <string>
#include <vector>

#include "ConvertContactsFixture.h"
#include "screens/convertcontacts/ContactConversion.h"
#include "screens/convertcontacts/ContactKeyGenerator.h"
#include "testsupport/FaultyRules.h"

namespace convertcontactstest {

namespace {

// Short stand-alone texts whose %s places are filled by the run. The expectations quote the filled
// forms, such as "Convert finished." from `finished` and `screenTitle`, so a change here has to be
// followed in the tests.
ContactConversionTexts RunTexts() {
    ContactConversionTexts texts;
    texts.sectionStart = "%s";
    texts.sectionEnd = "%s finished.";
    texts.status = "%s %s";
    texts.keyLine = "Contact %s: key %s";
    texts.orphanDeleted = "Contact %s was deleted: its parent no longer exists.";
    texts.runFailed = "The run stopped: %s";
    texts.screenTitle = "Convert";
    texts.finished = "%s finished.";
    texts.cancelled = "%s was cancelled.";
    texts.failed = "%s failed.";
    texts.convertedCount = "Converted: %s";
    texts.failedCount = "Failed: %s";
    texts.loggedCount = "Messages: %s";
    texts.queryFailed = "System Error. Query failed. Query=";
    return texts;
}

// The views of the screen, opened and composed as it does, and a run over them.
class ContactConversionTest : public CompanyFixture {
  protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        for (const char* id : {"MT0100", "MT0110", "QZ0440", "AR0024", "AR0400", "AR0222", "QZ0450",
                               "AP0015", "AP0407", "AP0222"})
            views_[id] = Open(id);
        // Composition is set in both directions, from header to details and from each detail back
        // to its header.
        V("MT0100").Compose({&V("MT0110")});
        V("MT0110").Compose({&V("MT0100")});
        V("AR0024").Compose({&V("AR0400"), &V("AR0222")});
        V("AR0400").Compose({&V("AR0024")});
        V("AR0222").Compose({&V("AR0024")});
        V("AP0015").Compose({&V("AP0407"), &V("AP0222")});
        V("AP0407").Compose({&V("AP0015")});
        V("AP0222").Compose({&V("AP0015")});
        querySql_ = std::make_unique<QueryViewContactSql>(QueryOpener());
        // Wraps the real SQL access, so statements still reach the database while their text and
        // values are recorded, and a test can make counts fail.
        sql_ = std::make_unique<RecordingSql>(*querySql_);
        company_->SetAllowQueryUpdate(false);
    }
    void TearDown() override {
        keys_.reset();
        // The views are destroyed before the base class tears down the company they were opened
        // in.
        views_.clear();
        CompanyFixture::TearDown();
    }

    // Throws std::out_of_range for an id that SetUp did not open.
    View& V(const std::string& id) { return *views_.at(id); }

    ContactSide Side(bool customers) {
        ContactSide side;
        const char* id = customers ? "QZ0440" : "QZ0450";
        side.contacts = &V(id);
        // Opens a further view of the same id, so the browse over the contacts keeps its own
        // position, apart from the `contacts` view. The captured pointer refers to a string
        // literal and therefore stays valid after this method returns.
        side.openBrowse = [this, id] { return Open(id); };
        side.parent = &V(customers ? "AR0024" : "AP0015");
        side.link = &V(customers ? "AR0222" : "AP0222");
        side.table = customers ? "QZCUSCT" : "QZVENCT";
        side.title = customers ? "Customer contacts" : "Vendor contacts";
        return side;
    }

    // Builds a new key generator and a new run over the fixture's views. The returned reference is
    // valid until the next call, which replaces both objects. Keys are made of the last name
    // followed by the first name, as in "SmithAnna".
    ContactConversion& Conversion() {
        ContactKeySettings settings;
        settings.segments[0] = {KeySource::LastName, 0};
        settings.segments[1] = {KeySource::FirstName, 0};
        keys_ = std::make_unique<ContactKeyGenerator>(settings, 24, "CONTACTID", *sql_);
        ContactConversionHooks hooks;
        hooks.log = [this](std::int16_t level, const std::string& text) {
            // A level becomes four spaces of indentation, so level 2 puts eight in front of the
            // text.
            log.push_back(std::string(static_cast<size_t>(level) * 4, ' ') + text);
        };
        hooks.logErrors = [this](std::int16_t level) {
            // The count is taken before the list is cleared, because it is also the return value.
            // Clearing keeps the same messages from being logged again with the next contact.
            const int count = errors.Count();
            for (int i = 0; i < count; ++i)
                log.push_back(std::string(static_cast<size_t>(level) * 4, ' ') + errors.Text(i));
            errors.Clear();
            return count;
        };
        hooks.putError = [this](const std::string& text) { errors.Put(text); };
        hooks.stepProgress = [this](std::int32_t steps) { progress += steps; };
        // A negative `cancelAfter` means no cancel. With 1 the answer turns true as soon as one
        // step of progress is reported. The hook reads the member at each call, so a test may set
        // it before or after building the run.
        hooks.cancelRequested = [this] { return cancelAfter >= 0 && progress >= cancelAfter; };
        conversion_ = std::make_unique<ContactConversion>(ContactConversion::Setup{
            V("MT0100"), Side(true), Side(false), *keys_, *sql_, RunTexts(), hooks});
        return *conversion_;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& logged : log)
            if (logged.find(line) != std::string::npos) return true;
        return false;
    }

    std::map<std::string, std::unique_ptr<View>> views_;
    std::unique_ptr<QueryViewContactSql> querySql_;
    std::unique_ptr<RecordingSql> sql_;
    std::unique_ptr<ContactKeyGenerator> keys_;
    std::unique_ptr<ContactConversion> conversion_;
    std::vector<std::string> log;
    std::int32_t progress = 0;
    std::int32_t cancelAfter = -1;
};

TEST_F(ContactConversionTest, ConvertsCustomerThenVendorContactsWithLinksAndDates) {
    AddCustomer("C1");
    AddVendor("V1");
    AddContact("QZCUSCT",
               {"C1", 1, "Smith", "Anna", "anna@example.com", false, 20240105, 20250620, ""});
    AddContact("QZCUSCT", {"C1", 2, "Smith", "Anna", "", true, 0, 0, ""});
    AddContact("QZCUSCT", {"C1", 3, "Done", "Al", "", false, 0, 0, "DONEAL"});
    AddContact("QZVENCT",
               {"V1", 1, "Brown", "Bo", "bo@example.com", false, 20230301, 20230302, ""});
    ContactConversion& run = Conversion();
    // Four contacts are stored, but the one that already has the key DONEAL is left out of the
    // count, and later out of the progress too.
    EXPECT_EQ(run.CountContactsToConvert(), 3);
    run.Run(0);
    run.WriteSummary(0);

    EXPECT_EQ(run.Counts().converted, 3);
    EXPECT_EQ(run.Counts().failed, 0);
    // The second Anna Smith finds SmithAnna taken and becomes SmithAnna1. Her inactive flag turns
    // into ACTIVE 0, and her missing dates stay 0.
    EXPECT_EQ(Column("SELECT CONTACTID || ':' || ACTIVE || ':' || EMAIL || ':' || DATECRTD || "
                     "':' || DATELASTMN FROM MTCONC ORDER BY CONTACTID"),
              (std::vector<std::string>{"BrownBo:1:bo@example.com:20230301:20230302",
                                        "SmithAnna:1:anna@example.com:20240105:20250620",
                                        "SmithAnna1:0::0:0"}));
    EXPECT_EQ(Column("SELECT IDCUST || '/' || IDCONTACT FROM ARCUSCT ORDER BY IDCONTACT"),
              (std::vector<std::string>{"C1/SmithAnna", "C1/SmithAnna1"}));
    EXPECT_EQ(Column("SELECT VENDORID || '/' || IDCONTACT FROM APVENCT"),
              (std::vector<std::string>{"V1/BrownBo"}));
    // The new keys are written back beside the untouched DONEAL. This is what makes the conversion
    // repeatable: a later count finds no contact without a key.
    EXPECT_EQ(Column("SELECT IDCONTACT FROM QZCUSCT ORDER BY CONTACTNO"),
              (std::vector<std::string>{"SmithAnna", "SmithAnna1", "DONEAL"}));
    EXPECT_EQ(progress, 3);
    EXPECT_TRUE(Logged("Contact C1,2: key SmithAnna1"));
    EXPECT_TRUE(Logged("Convert finished."));
    EXPECT_EQ(run.CountContactsToConvert(), 0) << "a second run has nothing to convert";
}

// What the CRM contact holds when Process prepares it, contact by contact.
class ProcessRecorder : public testsupport::ForwardingRules {
  public:
    // Keeps a reference to the caller's vector, which therefore has to outlive the rules.
    ProcessRecorder(ViewRules* inner, std::vector<std::string>& seen)
        : ForwardingRules(inner), seen_(seen) {}
    void OnProcess(View& view) override {
        // Recorded before the call is passed on, so the entry shows what the conversion left in
        // the view, not what the inner rules make of it.
        seen_.push_back(view.GetFields().ByName("CONTACTID").Value().ToText() + ":" +
                        view.GetFields().ByName("EMAIL").Value().ToText() + ":" +
                        view.GetFields().ByName("ACTIVE").Value().ToText());
        ForwardingRules::OnProcess(view);
    }

  private:
    std::vector<std::string>& seen_;
};

class ClearedContactTest : public ContactConversionTest {
  protected:
    void WrapRules() override {
        // Replaces the rules of MT0100 by a recorder around them; the behaviour stays the same
        // because the recorder forwards to the inner rules.
        testsupport::WrapViewRules(rules_, kept_, "MT0100", [this](ViewRules* inner) {
            return std::make_shared<ProcessRecorder>(inner, processed);
        });
    }
    std::vector<std::string> processed;
};

// Each contact starts from a cleared CRM contact: nothing of the previous one (its e-mail, its
// inactive flag) is there when the next one is prepared.
TEST_F(ClearedContactTest, TheCrmContactIsClearedBeforeEachContact) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "al@example.com", true, 0, 0, ""});
    AddContact("QZCUSCT", {"C1", 2, "Bell", "Bea", "", false, 0, 0, ""});
    Conversion().Run(0);
    EXPECT_EQ(processed, (std::vector<std::string>{"AmesAl::1", "BellBea::1"}));
    EXPECT_EQ(Column("SELECT CONTACTID || ':' || ACTIVE || ':' || EMAIL FROM MTCONC ORDER BY 1"),
              (std::vector<std::string>{"AmesAl:0:al@example.com", "BellBea:1:"}));
}

// A contact rolled back after its link was inserted is not counted as converted.
TEST_F(ContactConversionTest, ARefusedWriteBackRollsTheContactBackUncounted) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    // With inquiry rights alone the key cannot be written back to the contact, which is the step
    // after the CRM contact and its link were inserted.
    V("QZ0440").LimitRights(ViewRights::kInquire);
    ContactConversion& run = Conversion();
    run.Run(0);
    EXPECT_EQ(run.Counts().failed, 1);
    EXPECT_EQ(run.Counts().converted, 0);
    // The two counts come back as text, so adding them joins them: "00" means that both tables are
    // empty.
    EXPECT_EQ(One("SELECT COUNT(*) FROM MTCONC") + One("SELECT COUNT(*) FROM ARCUSCT"), "00");
    EXPECT_EQ(One("SELECT IDCONTACT FROM QZCUSCT"), "");
}

TEST_F(ContactConversionTest, AFailingCountIsNotNothingToConvert) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    sql_->failCounts = true;
    // A failed count gives no value at all, so a caller can tell it from a true 0 and does not
    // report that there is nothing to do.
    EXPECT_EQ(Conversion().CountContactsToConvert(), std::nullopt);
}

TEST_F(ContactConversionTest, AnOrphanIsDeletedOnlyWhenItsParentIsDefinitelyGone) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    AddContact("QZCUSCT", {"GONE", 1, "Lost", "Lu", "", false, 0, 0, ""});
    ContactConversion& run = Conversion();
    run.Run(0);
    EXPECT_EQ(Column("SELECT IDCUST FROM QZCUSCT"), (std::vector<std::string>{"C1"}));
    EXPECT_TRUE(Logged("Contact GONE,1 was deleted"));
    // The deleted orphan counts as a step of progress but as neither converted nor failed, so the
    // steps can exceed the sum of the two counts.
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(run.Counts().converted, 1);
    EXPECT_EQ(run.Counts().failed, 0);
}

TEST_F(ContactConversionTest, AParentThatCannotBeReadKeepsTheContactAndFailsTheRun) {
    AddContact("QZCUSCT", {"GONE", 1, "Lost", "Lu", "", false, 0, 0, ""});
    // With the customer table gone, reading the parent ends in an error instead of "not found".
    // That proves nothing about the parent, so the contact must stay and the run breaks off as
    // failed.
    Exec("ALTER TABLE ARCUS RENAME TO ARCUSX");
    ContactConversion& run = Conversion();
    run.Run(0);
    EXPECT_EQ(Column("SELECT IDCUST FROM QZCUSCT"), (std::vector<std::string>{"GONE"}));
    EXPECT_TRUE(run.Counts().broken);
    EXPECT_EQ(run.WriteSummary(0), "Convert failed.");
    EXPECT_TRUE(Logged("The run stopped: "));
}

TEST_F(ContactConversionTest, ABrowseThatFailsEndsTheRunAsFailed) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    // The renamed contact table makes the browse itself fail. The run must not take that for an
    // empty list and report success.
    Exec("ALTER TABLE QZCUSCT RENAME TO QZCUSCTX");
    ContactConversion& run = Conversion();
    run.Run(0);
    EXPECT_TRUE(run.Counts().broken);
    EXPECT_EQ(run.WriteSummary(0), "Convert failed.");
    EXPECT_EQ(One("SELECT COUNT(*) FROM MTCONC"), "0");
}

TEST_F(ContactConversionTest, ARefusedLinkRollsTheContactBack) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    AddContact("QZCUSCT", {"C1", 2, "Bell", "Bea", "", false, 0, 0, ""});
    V("AR0222").LimitRights(ViewRights::kInquire);
    ContactConversion& run = Conversion();
    run.Run(0);
    // Both contacts fail one after the other: a refusal concerns a single contact and does not end
    // the run, unlike an unreadable table. Each CRM contact inserted before its refused link is
    // taken back, and the keys stay blank for another attempt.
    EXPECT_EQ(run.Counts().failed, 2);
    EXPECT_EQ(run.Counts().converted, 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM MTCONC"), "0");
    EXPECT_EQ(Column("SELECT IDCONTACT FROM QZCUSCT"), (std::vector<std::string>{"", ""}));
    EXPECT_GT(run.Counts().loggedMessages, 0);
}

TEST_F(ContactConversionTest, CancelStopsBetweenContactsAndSkipsTheVendors) {
    AddCustomer("C1");
    AddVendor("V1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    AddContact("QZCUSCT", {"C1", 2, "Bell", "Bea", "", false, 0, 0, ""});
    AddContact("QZVENCT", {"V1", 1, "Cole", "Cy", "", false, 0, 0, ""});
    // Al's conversion brings the progress to 1, so the request is seen before Bea is begun. What
    // was finished stays stored, and the vendor's contact is not touched either.
    cancelAfter = 1;
    ContactConversion& run = Conversion();
    run.Run(0);
    EXPECT_EQ(Column("SELECT CONTACTID FROM MTCONC"), (std::vector<std::string>{"AmesAl"}));
    EXPECT_EQ(run.WriteSummary(0), "Convert was cancelled.");
    EXPECT_TRUE(Logged("Converted: 1"));
}

TEST_F(ContactConversionTest, TheDateUpdateBindsItsValues) {
    AddCustomer("C1");
    // The apostrophe would end a quoted SQL literal early, so the update works for this key only
    // when the value is bound.
    AddContact("QZCUSCT", {"C1", 1, "O'Neil", "Al", "", false, 20240101, 20240202, ""});
    Conversion().Run(0);
    ASSERT_EQ(sql_->runs.size(), 1U);
    EXPECT_EQ(sql_->runs[0],
              "UPDATE [MTCONC] SET [DATELASTMN]=?, [DATECRTD]=? WHERE [CONTACTID]=?");
    // The values follow the placeholders: the last maintained date comes first, then the creation
    // date, then the key.
    EXPECT_EQ(sql_->runValues[0], (std::vector<std::string>{"20240202", "20240101", "O'NeilAl"}));
    EXPECT_EQ(One("SELECT DATECRTD || '-' || DATELASTMN FROM MTCONC"), "20240101-20240202");
}

TEST_F(ContactConversionTest, ExistingLinkIsNotInsertedTwice) {
    AddCustomer("C1");
    AddContact("QZCUSCT", {"C1", 1, "Ames", "Al", "", false, 0, 0, ""});
    // The link exists before its CRM contact does, so the generated key AmesAl meets a link that
    // is already there.
    Exec("INSERT INTO ARCUSCT (IDCUST, IDCONTACT) VALUES ('C1', 'AmesAl')");
    ContactConversion& run = Conversion();
    run.Run(0);
    // The count follows the links inserted by the run, so this contact is not counted, yet its key
    // is written back and it will not be picked up again.
    EXPECT_EQ(run.Counts().converted, 0);
    EXPECT_EQ(One("SELECT IDCONTACT FROM QZCUSCT"), "AmesAl");
}

}  // namespace

}  // namespace convertcontactstest
