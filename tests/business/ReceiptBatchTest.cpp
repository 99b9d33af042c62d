/*
 * Checks that receipt batches, their entries and their lines stay consistent as they are inserted,
 * changed, refused and deleted. A test drives the clerk's views in a fixed order: StartBatch,
 * StartEntry, AddLine, then the entry's Insert, which writes the held lines along with the entry.
 * Results are then read back by SQL on the fixture's connection, mostly as the batch's
 * "count/receipts/applied" text. Two parameterised suites run tables of cases, one for refused
 * entries and one for two desks competing for the same balance. The last test looks up fiscal
 * periods directly, without the clerk.
 */
#include <functional>
#include <optional>

#include "ReceiptFixture.h"
#include "platform/business/FiscalCalendar.h"

namespace businesstest {
namespace {

using ReceiptBatchTest = ReceiptTest;

// The arguments of one AddLine call. The amount stays text because AddLine passes it to Dec, and
// the two-desk test also appends it to the totals it expects.
struct Line {
    const char* customer;
    const char* document;
    int payment;
    const char* amount;
};

// CN1 applies 60 + 40 = 100, its whole balance, and RC1 applies 30 of its 50, so the batch ends at
// 130. Payment 2 of IN1 takes 40 + 30 = 70 of its 200 from two different entries, which is
// allowed.
TEST_F(ReceiptBatchTest, EntriesAreWrittenWithTheirLinesAndTheBatchKeepsCountAndTotals) {
    const int batch = clerk->StartBatch();
    EXPECT_EQ(batch, 1);
    EXPECT_EQ(Scalar("SELECT CODEPYMTYP || ':' || BTCHDESC || ':' || BTCHSTTS FROM ARBTA").ToText(),
              "CA:Applications:1");

    clerk->StartEntry("C1", "CN1");
    EXPECT_EQ(Desk::Get(*clerk->entry, 43).ToInt32(), 3);  // the apply-from document's type
    clerk->AddLine("C1", "IN1", 1, "60");
    clerk->AddLine("C1", "IN1", 2, "40");
    // Inserting a line under an entry that is not stored yet only holds it; both tables stay empty
    // until the entry itself is inserted.
    EXPECT_EQ(Count("ARTCR"), 0);
    EXPECT_EQ(Count("ARTCP"), 0);
    clerk->entry->Insert();
    clerk->StartEntry("C1", "RC1");
    clerk->AddLine("C1", "IN1", 2, "30");
    clerk->entry->Insert();

    // Each group is entry number, apply-from document, applied amount, then year and period run
    // together: December 2026 gives 202612.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CNTITEM || ':' || IDINVCMTCH || ':' || AMTAPPLTC || ':' "
                     "|| FISCYR || FISCPER, ' ') FROM ARTCR")
                  .ToText(),
              "1:CN1:100:202612 2:RC1:30:202612");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CNTITEM || '.' || CNTLINE || ':' || IDINVC || '/' || "
                     "CNTPAYM || ':' || AMTPAYM, ' ') FROM ARTCP")
                  .ToText(),
              "1.1:IN1/1:60 1.2:IN1/2:40 2.1:IN1/2:30");
    // The middle figure, the receipt total, stays 0 because these entries apply documents already
    // on file.
    EXPECT_EQ(BatchTotals(batch), "2/0/130");
    // The view still holds the record from StartBatch, so it is read again before its count is
    // compared.
    ASSERT_TRUE(clerk->batch->Read());
    EXPECT_EQ(Desk::Get(*clerk->batch, 5).ToInt32(), 2);
    // The entry view is still on the last entry inserted, RC1 with its 30.
    EXPECT_EQ(Desk::Get(*clerk->entry, 9).ToDecimal(), Dec("30"));
}

TEST_F(ReceiptBatchTest, ABatchNumberIsNotTakenByTheLinesOfAnotherBatch) {
    // An order prepayment's line names batch 7 without a batch record.
    Insert("AR0044", {{"CODEPYMTYP", "CA"}, {"CNTBTCH", 7}, {"CNTITEM", 1}, {"CNTLINE", 1}});
    // The next number lies above the highest one used by batch records or by lines: 7 is taken by
    // the line alone, so 8 follows, and then 9 after the new batch 8.
    EXPECT_EQ(clerk->StartBatch(), 8);
    EXPECT_EQ(clerk->StartBatch(), 9);
}

TEST_F(ReceiptBatchTest, UpdatingAnEarlierReadOfTheBatchKeepsItsCountAndTotals) {
    const int batch = clerk->StartBatch();
    View& stale = *clerk->batch;  // still holds the record from before the entry
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "25");
    clerk->entry->Insert();
    Desk::Put(stale, 4, "Renamed");
    // The held record has the count and totals of an empty batch. Writing those back would turn
    // 1/0/25 into 0/0/0, so an update must keep the stored figures.
    stale.Update();
    EXPECT_EQ(BatchTotals(batch), "1/0/25");
}

// Each verification refuses the entry: nothing of it is written and the batch stays as it was.
struct RefusedCase {
    const char* name;
    const char* customer;
    const char* document;
    Date date;
    // Empty when the entry's own fields are enough to have it refused.
    std::vector<Line> lines;
    // A part of the expected message, found by substring search, so it can leave out the rest of
    // the wording.
    const char* message;
};

// Each case departs from an acceptable entry of C1 from CN1 so that one particular message is due.
// The amounts are picked for this: 100 and 0.5 each fit their schedules of 100 and 200 but add up
// to 100.5, over CN1's 100, while 10 and 5 on one schedule fit every balance and fail just for the
// repetition. 100.01 exceeds both the schedule and CN1, and the message shows that the schedule is
// reported.
const RefusedCase kRefused[] = {
    {"unknown customer", "NOPE", "CN1", 20261201, {}, "Customer NOPE does not exist."},
    {"unknown apply-from document", "C1", "CN9", 20261201, {}, "CN9 of customer C1 does not exist"},
    {"apply-from document fully applied", "C1", "CN0", 20261201, {}, "is fully applied"},
    {"invoice as apply-from document", "C1", "IN1", 20261201, {}, "is not a credit note"},
    {"date outside the fiscal calendar", "C1", "CN1", 20271201, {}, "no fiscal period"},
    {"schedule that does not exist",
     "C1",
     "CN1",
     20261201,
     {{"C1", "IN1", 3, "10"}},
     "There is no payment 3 of document IN1"},
    {"paid schedule", "C1", "CN1", 20261201, {{"C1", "IN4", 1, "10"}}, "is fully paid"},
    {"schedule of a credit note",
     "C1",
     "CN1",
     20261201,
     {{"C1", "CN1", 1, "10"}},
     "is not an invoice, debit note or interest charge"},
    {"schedule of another customer",
     "C1",
     "CN1",
     20261201,
     {{"C2", "IN2", 1, "10"}},
     "neither customer C1 nor a member of its national account"},
    {"schedule of a national account member, the customer being none",
     "C1",
     "CN1",
     20261201,
     {{"M1", "IN3", 1, "10"}},
     "neither customer C1"},
    {"amount of 0", "C1", "CN1", 20261201, {{"C1", "IN1", 1, "0"}}, "must be more than 0"},
    {"amount above the schedule's balance",
     "C1",
     "CN1",
     20261201,
     {{"C1", "IN1", 1, "100.01"}},
     "is more than its balance of 100.00"},
    {"lines above the document's balance",
     "C1",
     "CN1",
     20261201,
     {{"C1", "IN1", 1, "100"}, {"C1", "IN1", 2, "0.5"}},
     "more than the 100.00 that document CN1 has to apply"},
    {"one schedule twice",
     "C1",
     "CN1",
     20261201,
     {{"C1", "IN1", 2, "10"}, {"C1", "IN1", 2, "5"}},
     "already applies to payment 2 of document IN1"},
};

// SetUp runs for each case, so every refusal is tried against newly seeded data.
class RefusedEntry : public ReceiptTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEntry, WritesNothingOfTheEntry) {
    const RefusedCase& c = GetParam();
    const int batch = clerk->StartBatch();
    // The whole sequence sits in one block because the step that throws depends on the case:
    // processing the entry, inserting a line or inserting the entry. The steps after it are
    // skipped.
    EXPECT_THROW(
        {
            clerk->StartEntry(c.customer, c.document, c.date);
            for (const Line& line : c.lines)
                clerk->AddLine(line.customer, line.document, line.payment, line.amount);
            clerk->entry->Insert();
        },
        PlatformError);
    // The exception alone could come from some other rule; the text shows that the intended one
    // refused.
    EXPECT_TRUE(clerk->ErrorsMention(c.message)) << c.name;
    EXPECT_EQ(Count("ARTCR"), 0);
    EXPECT_EQ(Count("ARTCP"), 0);
    EXPECT_EQ(BatchTotals(batch), "0/0/0");
}

INSTANTIATE_TEST_SUITE_P(EveryRule, RefusedEntry, testing::ValuesIn(kRefused));

// M1 belongs to national account NAT, so NAT's receipt of 500 may pay the 120 of M1's invoice. The
// refused cases have the counterpart, C1 trying the same schedule.
TEST_F(ReceiptBatchTest, ANationalAccountAppliesToItsMembersSchedules) {
    const int batch = clerk->StartBatch();
    clerk->StartEntry("NAT", "RCN");
    clerk->AddLine("M1", "IN3", 1, "120");
    clerk->entry->Insert();
    EXPECT_EQ(BatchTotals(batch), "1/0/120");
}

TEST_F(ReceiptBatchTest, AFailedEntryLeavesTheOthersAndCanBeCorrected) {
    const int batch = clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "50");
    clerk->entry->Insert();
    clerk->StartEntry("C1", "RC1");
    clerk->AddLine("C1", "IN1", 2, "80");  // above the receipt's 50
    EXPECT_THROW(clerk->entry->Insert(), PlatformError);
    EXPECT_EQ(BatchTotals(batch), "1/0/50");

    // The refused line is still held with the entry; taken back, the entry goes in.
    ASSERT_TRUE(clerk->lines->GoTop());
    // 45 is within the receipt's 50, and with the first entry's 50 the batch comes to 95.
    Desk::Put(*clerk->lines, 10, Dec("45"));
    clerk->lines->Update();
    clerk->entry->Insert();
    EXPECT_EQ(BatchTotals(batch), "2/0/95");
}

TEST_F(ReceiptBatchTest, LinesAndEntriesChangedLaterKeepTheTotalsRight) {
    const int batch = clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "30");
    clerk->entry->Insert();
    clerk->AddLine("C1", "IN1", 2, "20");  // into the stored entry, written at once
    EXPECT_EQ(BatchTotals(batch), "1/0/50");
    // Since the entry is already stored, the repeated schedule is refused by the line's own insert
    // and not by a later insert of the entry.
    EXPECT_THROW(clerk->AddLine("C1", "IN1", 2, "10"), PlatformError);  // second line, same one
    EXPECT_EQ(BatchTotals(batch), "1/0/50");

    // The first line is the one of 30, so deleting it leaves 20 on both the entry and the batch.
    ASSERT_TRUE(clerk->lines->GoTop());
    clerk->lines->Delete();
    EXPECT_EQ(BatchTotals(batch), "1/0/20");
    EXPECT_EQ(Scalar("SELECT AMTAPPLTC FROM ARTCR").ToText(), "20");
    // Takes the remaining line of 20 with it, which the empty ARTCP below confirms.
    clerk->entry->Delete();
    EXPECT_EQ(BatchTotals(batch), "0/0/0");
    EXPECT_EQ(Count("ARTCP"), 0);
}

TEST_F(ReceiptBatchTest, DeletingABatchDeletesItsEntriesAndTheirLines) {
    clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "30");
    clerk->entry->Insert();
    // A line of batch 7, which is not the batch being deleted. It has to survive, showing that the
    // delete is limited to the batch's own number.
    Insert("AR0044", {{"CODEPYMTYP", "CA"}, {"CNTBTCH", 7}, {"CNTITEM", 1}, {"CNTLINE", 1}});
    ASSERT_TRUE(clerk->batch->Read());
    clerk->batch->Delete();
    EXPECT_EQ(Count("ARBTA"), 0);
    EXPECT_EQ(Count("ARTCR"), 0);
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CNTBTCH) FROM ARTCP").ToText(), "7");
}

TEST_F(ReceiptBatchTest, APostedBatchTakesNoEntries) {
    const int batch = clerk->StartBatch();
    // Changes the status behind the clerk's back: its batch view still holds the open record, so
    // the entry's insert has to go by the stored status.
    Exec("UPDATE ARBTA SET BTCHSTTS = 2");
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "10");
    EXPECT_THROW(clerk->entry->Insert(), PlatformError);
    EXPECT_TRUE(clerk->ErrorsMention("Batch " + std::to_string(batch) + " is posted"));
    EXPECT_EQ(Count("ARTCR"), 0);
}

TEST_F(ReceiptBatchTest, ANegativeAmountIsRefusedWhenPut) {
    clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->lines->RecordGenerate(false);
    // The field itself refuses the value, before any insert, and keeps the 0 it had.
    EXPECT_THROW(Desk::Put(*clerk->lines, 10, Dec("-5")), PlatformError);
    EXPECT_EQ(Desk::Get(*clerk->lines, 10).ToDecimal(), Decimal());
}

TEST_F(ReceiptBatchTest, ProcessOfAJobRelatedLineTakesTheSchedulesFlag) {
    clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    // Payment 1 of IN1 is seeded with the job flag and payment 2 without it. Running the unflagged
    // one second shows that the flag is not carried over from the line before.
    for (const auto& [payment, job] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}}) {
        clerk->lines->RecordGenerate(false);
        Desk::Put(*clerk->lines, 5, "C1");
        Desk::Put(*clerk->lines, 6, "IN1");
        Desk::Put(*clerk->lines, 7, payment);
        Desk::Put(*clerk->lines, 32, 0);
        // Field 39 goes in as 1 and is 0 again after Process, while field 33 takes the schedule's
        // flag. The line is never inserted.
        Desk::Put(*clerk->lines, 39, 1);
        clerk->lines->Process();
        EXPECT_EQ(Desk::Get(*clerk->lines, 33).ToBool(), job) << payment;
        EXPECT_EQ(Desk::Get(*clerk->lines, 39).ToInt32(), 0);
    }
}

// Pending amounts: what open batches apply to a schedule (positive) and from a document
// (negative); a posted batch's entries are no longer pending.
TEST_F(ReceiptBatchTest, PendingAmountsFollowTheOpenBatches) {
    clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 1, "60");
    clerk->AddLine("C1", "IN1", 2, "15.5");
    clerk->entry->Insert();
    clerk->StartEntry("C1", "RC1");
    clerk->AddLine("C1", "IN1", 2, "10");
    clerk->entry->Insert();
    // Adds 2 to the line of the second entry, RC1's 10 on payment 2. That payment then has 15.5 +
    // 10 + 2 = 27.5 pending, while RC1 stays at -10: AMTERNDISC counts towards the schedule but
    // not against the document applied from.
    Exec("UPDATE ARTCP SET AMTERNDISC = 2 WHERE CNTITEM = 2");

    struct Case {
        const char* customer;
        const char* document;
        int payment;
        const char* open;
        const char* posted;
    };
    // CN1 gives -(60 + 15.5) = -75.5, IN2 has nothing applied to it, and the lower-case keys must
    // find the same schedule as C1 and IN1.
    const Case cases[] = {
        {"C1", "IN1", 1, "60", "0"},  {"C1", "IN1", 2, "27.5", "0"}, {"C1", "CN1", 1, "-75.5", "0"},
        {"C1", "RC1", 1, "-10", "0"}, {"C2", "IN2", 1, "0", "0"},    {"c1", "in1", 1, "60", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clerk->Pending(c.customer, c.document, c.payment), Dec(c.open))
            << c.document << "/" << c.payment;
    }
    // With the status at 2 the same entries are still stored, yet every case drops to 0.
    Exec("UPDATE ARBTA SET BTCHSTTS = 2");
    for (const Case& c : cases) {
        EXPECT_EQ(clerk->Pending(c.customer, c.document, c.payment), Dec(c.posted))
            << c.document << "/" << c.payment << " posted";
    }
}

// Two desks enter an entry each, on their own connections, before either inserts it: the
// second one's insert counts what the first one's open batch holds, on the apply-from
// document and on the schedule.
struct TwoDesksCase {
    const char* name;
    Line first;  // from CN1
    const char* secondDocument;
    Line second;
    const char* refusal;  // "" when the second entry fits
};

// The cases come in pairs, one over the limit and one exactly on it. From CN1's 100 the first desk
// takes 60, leaving 40: 50 is refused and 40 fits. On payment 1 it takes 70 of 100, leaving 30: 40
// is refused although RC1 has 50 to apply, and 30 fits.
const TwoDesksCase kTwoDesks[] = {
    {"document over-applied",
     {"C1", "IN1", 1, "60"},
     "CN1",
     {"C1", "IN1", 2, "50"},
     "apply 50.00 from document CN1, more than the 40.00 left of its balance of 100.00"},
    {"document applied to its balance", {"C1", "IN1", 1, "60"}, "CN1", {"C1", "IN1", 2, "40"}, ""},
    {"schedule over-applied",
     {"C1", "IN1", 1, "70"},
     "RC1",
     {"C1", "IN1", 1, "40"},
     "payment 1 of document IN1, 40.00, is more than the 30.00 left of its balance of 100.00"},
    {"schedule applied to its balance", {"C1", "IN1", 1, "70"}, "RC1", {"C1", "IN1", 1, "30"}, ""},
};

class TwoDesksEntry : public ReceiptTest, public testing::WithParamInterface<TwoDesksCase> {};

TEST_P(TwoDesksEntry, OpenBatchesNeverApplyMoreThanTheBalance) {
    const TwoDesksCase& c = GetParam();
    // A second desk with its own connection to the same database, views and error stack.
    ReceiptDesk other(path_);
    const int firstBatch = clerk->StartBatch();
    const int secondBatch = other.StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine(c.first.customer, c.first.document, c.first.payment, c.first.amount);
    other.StartEntry("C1", c.secondDocument);
    other.AddLine(c.second.customer, c.second.document, c.second.payment, c.second.amount);
    // Both entries are complete before this insert, so nothing the second desk checked earlier
    // could have counted the first one's amount. Its own insert has to look at the open batches
    // again.
    clerk->entry->Insert();
    if (*c.refusal == '\0') {
        other.entry->Insert();
        // The amount is compared as text, so the case must spell it as SQL prints it: "40", not
        // "40.00".
        EXPECT_EQ(BatchTotals(secondBatch), std::string("1/0/") + c.second.amount);
        return;
    }
    EXPECT_THROW(other.entry->Insert(), PlatformError);
    EXPECT_TRUE(other.ErrorsMention(c.refusal)) << c.name;
    EXPECT_EQ(BatchTotals(firstBatch), std::string("1/0/") + c.first.amount);
    EXPECT_EQ(BatchTotals(secondBatch), "0/0/0");
    EXPECT_EQ(Count("ARTCR"), 1);
    EXPECT_EQ(Count("ARTCP"), 1);
    // The refused entry keeps its line; brought within what is left, it goes in.
    ASSERT_TRUE(other.lines->GoTop());
    // 10 is within what is left in either refused case, 40 on the document or 30 on the schedule.
    Desk::Put(*other.lines, 10, Dec("10"));
    other.lines->Update();
    other.entry->Insert();
    EXPECT_EQ(BatchTotals(secondBatch), "1/0/10");
}

// GoogleTest accepts only letters, digits and underscores in these names, so spaces and hyphens
// are removed: "document over-applied" becomes "documentoverapplied". The names must still differ
// from one another afterwards.
INSTANTIATE_TEST_SUITE_P(Cases, TwoDesksEntry, testing::ValuesIn(kTwoDesks), [](const auto& param) {
    std::string name = param.param.name;
    std::erase(name, ' ');
    std::erase(name, '-');
    return name;
});

// An entry moved to another apply-from document counts what open batches apply from that one.
TEST_F(ReceiptBatchTest, AnEntryMovedToAnotherDocumentStaysWithinItsBalance) {
    const int batch = clerk->StartBatch();
    clerk->StartEntry("C1", "CN1");
    clerk->AddLine("C1", "IN1", 2, "60");
    clerk->entry->Insert();
    clerk->StartEntry("C1", "RC1");
    clerk->AddLine("C1", "IN1", 1, "50");
    clerk->entry->Insert();
    // Moves the second entry's 50 from RC1 to CN1. The first entry already takes 60 of CN1's 100,
    // so 40 is left and the update is refused.
    Desk::Put(*clerk->entry, 42, "CN1");
    EXPECT_THROW(clerk->entry->Update(), PlatformError);
    EXPECT_TRUE(clerk->ErrorsMention("more than the 40.00 left of its balance of 100.00"));
    // The stored entry still names RC1, and the batch keeps 60 + 50 = 110.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(IDINVCMTCH, ' ') FROM ARTCR").ToText(), "CN1 RC1");
    EXPECT_EQ(BatchTotals(batch), "2/0/110");
}

TEST_F(ReceiptBatchTest, AFiscalPeriodIsFoundForDatesOfActiveYearsOnly) {
    // The inactive year has a period covering all of 2027, so the case of 1 March 2027 finds none
    // because of ACTIVE and not for lack of dates. For 2025 there is no year at all.
    Insert("CS0002", {{"FSCYEAR", "2027"},
                      {"PERIODS", 1},
                      {"ACTIVE", 0},
                      {"BGNDATE1", Variant::FromDate(20270101)},
                      {"ENDDATE1", Variant::FromDate(20271231)}});
    struct Case {
        Date date;
        const char* period;  // "" for none
    };
    const Case cases[] = {{20260101, "2026/01"}, {20260615, "2026/06"}, {20261231, "2026/12"},
                          {20251231, ""},        {20270301, ""},        {0, ""}};
    ErrorStack errors;
    // Built on the fixture's own connection and without a rule registry, which the period lookup
    // does not need.
    CompanyDatabase company(db_, errors);
    for (const Case& c : cases) {
        // The period is two-digit text, so June 2026 reads "2026/06"; no period found becomes an
        // empty string to match the table.
        std::optional<business::FiscalPeriod> found = business::FindFiscalPeriod(company, c.date);
        EXPECT_EQ(found ? found->year + "/" + found->period : "", c.period) << c.date;
    }
}

}  // namespace
}  // namespace businesstest
