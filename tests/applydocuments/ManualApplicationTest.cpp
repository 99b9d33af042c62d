/*
 * Checks how ManualApplication applies one document to a schedule. ApplyToSchedule takes as much
 * as both sides allow, while SetApplyAmount takes a typed amount and refuses it when it is
 * negative or above the limit. Each test builds its documents through the fixture in one shared
 * model, then reads the result and the running totals. Apply-from documents carry negative amounts
 * and schedules positive ones, so one application shows with opposite signs in the two totals.
 */
#include "ApplyEngineFixture.h"

namespace applytest {
namespace {

class ManualApplicationTest : public ApplyModelTest {
  protected:
    void SetUp() override { customer_ = &Customer("R2000"); }
    // Set in SetUp to the address of the fixture's customer; the tests do not own it.
    cCustomer* customer_ = nullptr;
};

// Ticking applies what is left on both sides once open batches are counted.
TEST_F(ManualApplicationTest, TickingHoldsBackThePendingAmountsOfBothSides) {
    // The document has 100 open and the schedule 60 - 20 = 40, so the smaller side decides and 40
    // is applied.
    cDocument& from = From(*customer_, "RCP-1", "-100");
    cDocument& schedule = Schedule(*customer_, "INV-1", 1, "60", "20");
    ManualResult result = ManualApplication(model).ApplyToSchedule(schedule, from);
    EXPECT_EQ(result.outcome, ManualOutcome::Applied);
    EXPECT_EQ(result.amount, Amt("40"));

    // Here the document is the tighter side: 100 - 30 = 70 against an open schedule of 500.
    cDocument& pendingFrom = From(*customer_, "RCP-2", "-100", "-30");
    cDocument& large = Schedule(*customer_, "INV-2", 1, "500");
    result = ManualApplication(model).ApplyToSchedule(large, pendingFrom);
    EXPECT_EQ(result.amount, Amt("70"));
    EXPECT_EQ(pendingFrom.cyTotalApplied, Amt("-70"));
}

// Amounts are kept as text and parsed with Amt in the loop. The limit is compared only when the
// outcome is AboveLimit, the document name in each case.
struct TypedCase {
    const char* name;
    const char* amount;
    ManualOutcome outcome;
    const char* limit;
    const char* document;
};

// Apply-from balance -100 with pending -30; schedule of 500 with 40 pending and 400 applied
// from elsewhere: 70 left on the document, 60 on the schedule.
const TypedCase kTypedCases[] = {
    {"what the schedule has left", "60", ManualOutcome::Applied, "0", ""},
    {"above what the schedule has left", "61", ManualOutcome::AboveLimit, "60", "INV-2"},
    {"zero takes the application back", "0", ManualOutcome::Applied, "0", ""},
    {"a negative amount is refused", "-5", ManualOutcome::Negative, "0", "INV-2"},
};

TEST_F(ManualApplicationTest, TypedAmountsAreCheckedAgainstWhatBothSidesHaveLeft) {
    cDocument& other = From(*customer_, "CRN-9", "-450");
    cDocument& from = From(*customer_, "RCP-2", "-100", "-30");
    cDocument& schedule = Schedule(*customer_, "INV-2", 1, "500", "40");
    model.SetApplied(schedule, other, Amt("400"));
    // The rows run in order on the same pair of documents. When 61 is tried the pair already holds
    // 60, yet the limit is still 60: a typed amount replaces the earlier one instead of adding to
    // it.
    for (const TypedCase& c : kTypedCases) {
        const ManualResult result =
            ManualApplication(model).SetApplyAmount(schedule, from, Amt(c.amount));
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.document, c.document) << c.name;
        if (c.outcome == ManualOutcome::AboveLimit) {
            EXPECT_EQ(result.limit, Amt(c.limit)) << c.name;
        }
        if (c.outcome != ManualOutcome::Applied) continue;
        EXPECT_EQ(ApplyModel::Applied(schedule, from), Amt(c.amount)) << c.name;
        EXPECT_EQ(schedule.cyTotalApplied, Amt("400") + Amt(c.amount)) << c.name;
        EXPECT_EQ(from.cyTotalApplied, -Amt(c.amount)) << c.name;
    }
    // The document's own pending amount limits too.
    model.SetApplied(schedule, other, Currency());
    // With the 400 taken back the schedule has 500 - 40 = 460 left, so the document's 100 - 30 =
    // 70 is now the limit and 71 is one too many.
    const ManualResult result = ManualApplication(model).SetApplyAmount(schedule, from, Amt("71"));
    EXPECT_EQ(result.outcome, ManualOutcome::AboveLimit);
    EXPECT_EQ(result.limit, Amt("70"));
    EXPECT_EQ(result.document, "RCP-2");
    EXPECT_FALSE(result.scheduleSide);
}

// Open batches that meanwhile hold more than is left: the application can only be taken back.
TEST_F(ManualApplicationTest, AnApplicationOverTakenByPendingAmountsCanOnlyBeTakenBack) {
    cDocument& from = From(*customer_, "RCP-1", "-100");
    cDocument& schedule = Schedule(*customer_, "INV-1", 1, "100");
    ASSERT_EQ(ManualApplication(model).SetApplyAmount(schedule, from, Amt("80")).outcome,
              ManualOutcome::Applied);
    // The 80 already applied stays, but only 100 - 50 = 50 may be typed now, so even lowering it
    // to 60 is refused.
    model.SetPending(from, Amt("-50"));
    ManualResult result = ManualApplication(model).SetApplyAmount(schedule, from, Amt("60"));
    EXPECT_EQ(result.outcome, ManualOutcome::AboveLimit);
    EXPECT_EQ(result.limit, Amt("50"));
    // Pending now equals the whole balance, so the limit is zero and any positive amount is too
    // much.
    model.SetPending(from, Amt("-100"));
    result = ManualApplication(model).SetApplyAmount(schedule, from, Amt("10"));
    EXPECT_EQ(result.outcome, ManualOutcome::AboveLimit);
    EXPECT_EQ(result.limit, Currency());
    EXPECT_EQ(ManualApplication(model).ApplyToSchedule(schedule, from).outcome,
              ManualOutcome::NothingLeft);
    // Zero is accepted even at a limit of zero, which is what lets the 80 be taken back on both
    // sides.
    result = ManualApplication(model).SetApplyAmount(schedule, from, Currency());
    EXPECT_EQ(result.outcome, ManualOutcome::Applied);
    EXPECT_EQ(from.cyTotalApplied, Currency());
    EXPECT_EQ(schedule.cyTotalApplied, Currency());
}

// Ticking with nothing left names the document that has nothing left and applies nothing.
TEST_F(ManualApplicationTest, TickingWithNothingLeftNamesTheDocumentAndAppliesNothing) {
    // RCP-1 has 100 - 30 = 70 to give, and INV-1 takes all of it, so INV-2 finds nothing left on
    // RCP-1.
    cDocument& from = From(*customer_, "RCP-1", "-100", "-30");
    cDocument& first = Schedule(*customer_, "INV-1", 1, "100");
    cDocument& second = Schedule(*customer_, "INV-2", 1, "100");
    ASSERT_EQ(ManualApplication(model).SetApplyAmount(first, from, Amt("70")).outcome,
              ManualOutcome::Applied);
    ManualResult result = ManualApplication(model).ApplyToSchedule(second, from);
    EXPECT_EQ(result.outcome, ManualOutcome::NothingLeft);
    EXPECT_EQ(result.document, "RCP-1");
    EXPECT_EQ(second.cyTotalApplied, Currency());

    // INV-1 still has 100 - 70 = 30 open, so only 30 of the 200 is applied.
    cDocument& other = From(*customer_, "CRN-1", "-200");
    result = ManualApplication(model).ApplyToSchedule(first, other);
    EXPECT_EQ(result.outcome, ManualOutcome::Applied);
    EXPECT_EQ(result.amount, Amt("30"));
    result = ManualApplication(model).ApplyToSchedule(first, other);  // already at its most
    EXPECT_EQ(result.amount, Amt("30"));
    // CRN-2 has its full 200, so this time the schedule is the side named, and scheduleSide is
    // true.
    cDocument& third = From(*customer_, "CRN-2", "-200");
    result = ManualApplication(model).ApplyToSchedule(first, third);
    EXPECT_EQ(result.outcome, ManualOutcome::NothingLeft);
    EXPECT_EQ(result.document, "INV-1");
    EXPECT_TRUE(result.scheduleSide);
}

}  // namespace
}  // namespace applytest
