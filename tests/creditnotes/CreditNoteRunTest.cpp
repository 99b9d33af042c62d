/*
 * Exercises the credit note run against the fixture's test database and checks it from up to three
 * sides: the outcomes it returns, the rows it leaves in OECRDH and OECRDD, and the text collected
 * in log. Some tests credit one invoice or write the log header directly, while others go through
 * Run, which takes a list of rows and ends with a trailer. The fixture's cancelAfter and unticked
 * have to be set before Run starts, as they steer what happens between invoices.
 */
#include <algorithm>
#include <stdexcept>

#include "CreditNoteFixture.h"

namespace creditnotetest {
namespace {

using End = CreditNoteRunResult::End;
using Kind = CreditNoteOutcome::Kind;

// The date is set twice, as a value and as text: 20261201 ends up in CRDDATE, while 12/01/2026 is
// what the log header prints. The invoiceDate flag is left alone, so a test that needs it sets it
// afterwards.
CreditNoteOptions Options(int returnType, const char* percentage = "0", bool misc = false) {
    CreditNoteOptions options;
    options.returnType = returnType;
    options.creditNoteDate = Variant::FromDate(20261201);
    options.creditNoteDateText = "12/01/2026";
    options.discountPercentage = Dec(percentage);
    options.discountMiscellaneousCharges = misc;
    return options;
}

// Keeps the order of the outcomes, so one comparison checks their number, their order and their
// kinds.
std::vector<Kind> Kinds(const CreditNoteRunResult& result) {
    std::vector<Kind> kinds;
    for (const auto& outcome : result.outcomes) kinds.push_back(outcome.kind);
    return kinds;
}

// With 10 % under return type 3, 5 becomes 15 and 95 would become 105 but stops at 100. The charge
// line is written with return type 0 and moves from 5 to 15 only when charges are discounted too.
// The first case passes a percentage and the charge flag to show that return type 1 ignores both.
TEST_F(CreditNoteTest, ReturnTypeAndDiscountOfTheLines) {
    // INV1's lines: item 5 %, item 95 %, charge 5 %.
    const struct {
        const char* name;
        CreditNoteOptions options;
        std::vector<std::pair<int, Decimal>> lines;
    } cases[] = {
        {"return type 1 keeps the discounts",
         Options(1, "10", true),
         {{1, Dec("5")}, {1, Dec("95")}, {0, Dec("5")}}},
        {"return type 2 keeps the discounts",
         Options(2),
         {{2, Dec("5")}, {2, Dec("95")}, {0, Dec("5")}}},
        {"return type 3 adds the percentage to item lines, at most 100",
         Options(3, "10"),
         {{3, Dec("15")}, {3, Dec("100")}, {0, Dec("5")}}},
        {"return type 3 with charges discounted",
         Options(3, "10", true),
         {{3, Dec("15")}, {3, Dec("100")}, {0, Dec("15")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases all credit INV1 and expect exactly three lines, so the previous case's note
        // must be gone first.
        db_.Exec("DELETE FROM OECRDD");
        db_.Exec("DELETE FROM OECRDH");
        const CreditNoteOutcome outcome = MakeRun(c.options).CreateCreditNote(0, Row(1, "INV1"));
        EXPECT_EQ(outcome.kind, Kind::Credited) << outcome.message;
        EXPECT_EQ(WrittenLines(), c.lines);
    }
}

TEST_F(CreditNoteTest, CreditNoteDateIsTheInvoiceDateValueOrTheChosenDate) {
    CreditNoteOptions options = Options(1);
    MakeRun(options).CreateCreditNote(0, Row(1, "INV1"));
    // The chosen date stays in the options, yet INV4's note gets 20261130: the flag wins over it.
    options.invoiceDate = true;
    MakeRun(options).CreateCreditNote(0, Row(2, "INV4"));
    EXPECT_EQ(Scalar("SELECT CRDDATE FROM OECRDH WHERE INVNUMBER = 'INV1'").ToInt32(), 20261201);
    EXPECT_EQ(Scalar("SELECT CRDDATE FROM OECRDH WHERE INVNUMBER = 'INV4'").ToInt32(), 20261130);
}

TEST_F(CreditNoteTest, RefusedInvoiceDoesNotStopTheRunAndTheTrailerSaysFailed) {
    // The good invoice sits between a refused one and one with nothing to credit, which shows that
    // the run carries on and still remembers the failure at the end.
    const CreditNoteRunResult result =
        MakeRun(Options(1)).Run({Row(1, "INV2"), Row(2, "INV1"), Row(3, "INV3")});
    EXPECT_EQ(Kinds(result),
              (std::vector<Kind>{Kind::Refused, Kind::Credited, Kind::NothingToCredit}));
    EXPECT_EQ(result.end, End::Failed);
    EXPECT_EQ(result.outcomes[1].creditNote, "CN000001");
    EXPECT_EQ(Count("OECRDH"), 1);
    EXPECT_TRUE(Logged("Credit note CN000001 for C1 INV1"));
    EXPECT_TRUE(Logged("Nothing to credit"));
    // The trailer closes the log: the result word, then a rule of 80 equals signs.
    EXPECT_EQ(log.back().second, std::string(80, '='));
    EXPECT_EQ(log[log.size() - 2].second, "FAILED");
    // The refusal's message is logged one level below its invoice.
    const auto refusal = std::find_if(log.begin(), log.end(), [](const auto& line) {
        return line.second.find("is not posted") != std::string::npos;
    });
    // Must stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(refusal, log.end());
    EXPECT_EQ(refusal->first, 1);
}

TEST_F(CreditNoteTest, CancelStopsBeforeTheNextInvoiceWithoutTrailer) {
    cancelAfter = 1;
    const CreditNoteRunResult result = MakeRun(Options(1)).Run({Row(1, "INV1"), Row(2, "INV4")});
    // The invoice that was not reached still gets an outcome of its own.
    EXPECT_EQ(Kinds(result), (std::vector<Kind>{Kind::Credited, Kind::Cancelled}));
    EXPECT_EQ(result.end, End::Cancelled);
    EXPECT_EQ(Count("OECRDH"), 1);
    EXPECT_FALSE(Logged("DONE"));
    EXPECT_FALSE(Logged("CANCELLED"));
}

TEST_F(CreditNoteTest, CancelDuringTheLastInvoiceIsNamedInTheTrailer) {
    cancelAfter = 2;
    const CreditNoteRunResult result = MakeRun(Options(1)).Run({Row(1, "INV1"), Row(2, "INV4")});
    // No invoice was left to stop before, so the run counts as completed although its trailer says
    // CANCELLED.
    EXPECT_EQ(result.end, End::Completed);
    EXPECT_EQ(Count("OECRDH"), 2);
    EXPECT_TRUE(Logged("CANCELLED"));
}

TEST_F(CreditNoteTest, RowUntickedAfterTheStartIsSkipped) {
    // Holds row numbers, so 1 matches Row(1, "INV1"). A skipped row is no failure, and the trailer
    // still reads DONE.
    unticked = {1};
    const CreditNoteRunResult result = MakeRun(Options(1)).Run({Row(1, "INV1"), Row(2, "INV4")});
    EXPECT_EQ(Kinds(result), (std::vector<Kind>{Kind::NotTicked, Kind::Credited}));
    EXPECT_EQ(result.end, End::Completed);
    EXPECT_TRUE(Logged("DONE"));
}

TEST_F(CreditNoteTest, BrokenRunWritesTheFailedTrailerNotTheCancelledOne) {
    // The callbacks capture this by reference, so it has to outlive the run.
    bool broken = false;
    // The run breaks in its log header; the screen's cancel flag is up from then on.
    CreditNoteRun failing(
        {*set.view(OECreditNote::kHeader),
         *set.view(OECreditNote::kDetail),
         Options(1),
         Texts(),
         {[this](std::int16_t level, const std::string& text) { log.emplace_back(level, text); },
          [](std::int16_t) {},
          [&broken](std::int16_t) {
              // Raised before the throw, so that the cancel callback already answers true when the
              // run handles the exception.
              broken = true;
              throw std::runtime_error("log file is gone");
          },
          [&broken] { return broken; },
          [](int) { return true; },
          [](const CreditNoteOutcome&) {},
          {}}});
    const CreditNoteRunResult result = failing.Run({Row(1, "INV1")});
    EXPECT_EQ(result.end, End::Broken);
    EXPECT_TRUE(Logged("Run failed: log file is gone"));
    EXPECT_TRUE(Logged("FAILED"));
    EXPECT_FALSE(Logged("CANCELLED"));
    // The header is written ahead of the first invoice, so a failure there leaves no credit note
    // behind.
    EXPECT_EQ(Count("OECRDH"), 0);
}

TEST_F(CreditNoteTest, LogHeaderNamesTheOptionsThatApply) {
    const struct {
        const char* name;
        CreditNoteOptions options;
        std::vector<std::string> lines;
    } cases[] = {
        {"chosen date",
         Options(1),
         {"Return Type [Return To Stock]", "Use invoice date [No]", "Credit note date [12/01/2026]",
          ""}},
        {"price adjustment",
         Options(3, "12.5", true),
         {"Return Type [Price Adjustment]", "Use invoice date [No]",
          "Credit note date [12/01/2026]", "Discount charges [Yes]", "Discount % [12.5]", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole log is compared, so lines from the previous case would break the match.
        log.clear();
        MakeRun(c.options).WriteLogHeader(0);
        std::vector<std::string> texts;
        for (const auto& line : log) texts.push_back(line.second);
        EXPECT_EQ(texts, c.lines);
    }
    CreditNoteOptions invoiceDate = Options(2);
    invoiceDate.invoiceDate = true;
    log.clear();
    MakeRun(invoiceDate).WriteLogHeader(0);
    // Return type, the invoice date line and the closing blank: the chosen date is not printed
    // when it does not apply.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], (std::pair<std::int16_t, std::string>{1, "Use invoice date [Yes]"}));
}

}  // namespace
}  // namespace creditnotetest
