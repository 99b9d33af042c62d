/*
 * Tests how credits are spread over open schedules, first for one document and then for the rows
 * of a grid. What a document can give is its balance less its pending amount and what is already
 * applied; the engine walks the schedules in the chosen order and gives each the smaller of that
 * remainder and its own open amount. The results are written to the model, so the tests read them
 * from the totals on both sides. Schedules have to be in the model before a document is applied,
 * which for rows is the task of the loadSchedules callback.
 */
#include "ApplyEngineFixture.h"

namespace applytest {
namespace {

// One apply-from document against schedules in document order.
struct AutoCase {
    const char* name;
    // Negative, as for any credit; the schedule amounts below are positive.
    const char* balance;
    const char* pending;
    std::vector<const char*> schedules;  // balances
    std::vector<const char*> pendings;   // per schedule, "0" when shorter
    // Per schedule, false when shorter.
    std::vector<bool> skipped;
    std::vector<const char*> applied;  // expected per schedule
};

// In the first case 100 pays 60 and 30 in full and leaves 10 for the 50. With 20 pending on the
// first schedule only 40 of it is open, so 30 remains for the last. A document of 100 with 30
// pending gives at most 70, and one of 50 with 50 pending gives nothing.
const AutoCase kAutoCases[] = {
    {"paid in order, the last in part",
     "-100",
     "0",
     {"60", "30", "50"},
     {},
     {},
     {"60", "30", "10"}},
    {"a schedule's pending amount stays open",
     "-100",
     "0",
     {"60", "30", "50"},
     {"20"},
     {},
     {"40", "30", "30"}},
    {"the document's pending amount stays open", "-100", "-30", {"500"}, {}, {}, {"70"}},
    {"a skipped schedule is passed over",
     "-100",
     "0",
     {"60", "30", "50"},
     {},
     {false, true},
     {"60", "0", "40"}},
    {"a schedule pending in full gets nothing", "-50", "0", {"20", "40"}, {"20"}, {}, {"0", "40"}},
    {"nothing left on the document: nothing applied", "-50", "-50", {"20"}, {}, {}, {"0"}},
};

class AutoApplyDocumentTest : public ApplyModelTest {};

TEST_F(AutoApplyDocumentTest, SpreadsTheDocumentOverTheSchedulesInOrder) {
    for (const AutoCase& c : kAutoCases) {
        // The cases share one fixture and reuse the same customer and document numbers, so each
        // starts from an empty model. References from the case before are dead after this.
        model.Clear();
        cCustomer& customer = Customer("R2000");
        cDocument& from = From(customer, "RCP-1", c.balance, c.pending);
        std::vector<cDocument*> schedules;
        for (std::size_t i = 0; i < c.schedules.size(); ++i) {
            const char* pending = i < c.pendings.size() ? c.pendings[i] : "0";
            // Numbered in table order, so document order visits them as the case lists them.
            cDocument& s =
                Schedule(customer, "INV-" + std::to_string(i), 1, c.schedules[i], pending);
            // The length is tested first, because the list may be shorter than the schedules.
            s.skip = i < c.skipped.size() && c.skipped[i];
            schedules.push_back(&s);
        }
        AutoApplication(model).AutoApplyDocument(customer, from, DocumentOrder::DocumentNumber);
        std::vector<Currency> expected;
        Currency sum;
        for (const char* amount : c.applied) {
            expected.push_back(Amt(amount));
            sum = sum + Amt(amount);
        }
        EXPECT_EQ(Totals(schedules), expected) << c.name;
        // The document's total mirrors the schedules' with the opposite sign: 60 + 30 + 10 applied
        // makes -100.
        EXPECT_EQ(from.cyTotalApplied, -sum) << c.name;
        // Only applications above zero are ever made: no transaction of 0 is left behind.
        for (cDocument* s : schedules) {
            // A schedule that received nothing has no transaction list at all.
            if (!s->dctApplyTransactions) continue;
            for (const auto& t : s->dctApplyTransactions->Entries()) {
                EXPECT_GT(t.item->amtapply, Currency()) << c.name;
            }
        }
    }
}

// A document applied by hand past its pending amount has a negative remainder: automatic
// application must not apply that negative remainder to a schedule.
TEST_F(AutoApplyDocumentTest, NeverAppliesANegativeAmount) {
    cCustomer& customer = Customer("R2000");
    cDocument& from = From(customer, "RCP-1", "-100", "-30");
    cDocument& first = Schedule(customer, "INV-1", 1, "100");
    cDocument& second = Schedule(customer, "INV-2", 1, "100");
    model.SetApplied(first, from, Amt("90"));  // typed amounts do not hold back pending
    // The remainder is 100 - 90 - 30 = -20, while both schedules still have room, 10 and 100.
    // Taking the smaller amount without a check for zero would apply -20.
    AutoApplication(model).AutoApplyDocument(customer, from, DocumentOrder::DocumentNumber);
    EXPECT_EQ(second.cyTotalApplied, Currency());
    // Not even a transaction of 0 may be created.
    EXPECT_EQ(second.dctApplyTransactions, nullptr);
    EXPECT_EQ(from.cyTotalApplied, Amt("-90"));
}

TEST_F(AutoApplyDocumentTest, ANationalAccountAppliesToItsMembersInTheChosenOrder) {
    cCustomer& account = Customer("NA1", "NA1");
    cCustomer& north = Customer("M1", "NA1");
    cCustomer& south = Customer("M2", "NA1");
    // The members are listed against the order of their numbers, so the results below cannot come
    // from the order of this list.
    Members("NA1", {"M2", "M1"});
    cDocument& from = From(account, "RCP-1", "-50");
    cDocument& late = Schedule(north, "INV-1", 1, "40", "0", 20261220);
    cDocument& early = Schedule(south, "INV-2", 1, "40", "0", 20261205);
    // INV-2 is due first and takes its full 40 of the 50, leaving 10 for INV-1.
    AutoApplication(model).AutoApplyDocument(account, from, DocumentOrder::DueDate);
    EXPECT_EQ(early.cyTotalApplied, Amt("40"));
    EXPECT_EQ(late.cyTotalApplied, Amt("10"));
    // By document number the customer decides first.
    model.Unapply(from);
    AutoApplication(model).AutoApplyDocument(account, from, DocumentOrder::DocumentNumber);
    EXPECT_EQ(late.cyTotalApplied, Amt("40"));
    EXPECT_EQ(early.cyTotalApplied, Amt("10"));
}

TEST_F(AutoApplyDocumentTest, AWalkResumesAfterTakenBackApplications) {
    cCustomer& customer = Customer("R2000");
    cDocument& first = From(customer, "RCP-1", "-60");
    cDocument& second = From(customer, "RCP-2", "-60");
    cDocument& a = Schedule(customer, "INV-1", 1, "50");
    cDocument& b = Schedule(customer, "INV-2", 1, "50");
    // One engine serves all the calls, so anything it remembers of the first walk must not hide a
    // schedule that was opened again.
    AutoApplication engine(model);
    // Fills INV-1 with 50 and puts 10 on INV-2; the next call takes both back.
    engine.AutoApplyDocument(customer, first, DocumentOrder::DocumentNumber);
    engine.UnapplyFromRow(first);  // INV-1 is open again
    engine.AutoApplyDocument(customer, second, DocumentOrder::DocumentNumber);
    // The second receipt starts again at INV-1: 50 there, and its last 10 on INV-2.
    EXPECT_EQ(a.cyTotalApplied, Amt("50"));
    EXPECT_EQ(b.cyTotalApplied, Amt("10"));
}

class AutoApplyRowsTest : public ApplyModelTest {};

TEST_F(AutoApplyRowsTest, RowsInGridOrderSkippedAndFullyAppliedRowsLeftOut) {
    cCustomer& customer = Customer("R2000");
    // The higher number stands in the upper row, so the totals show that rows are served by
    // position and not by document number.
    cDocument& upper = From(customer, "RCP-2", "-70");
    cDocument& lower = From(customer, "RCP-1", "-70");
    cDocument& skipped = From(customer, "CRN-1", "-10");
    skipped.skip = true;
    cDocument& a = Schedule(customer, "INV-1", 1, "50");
    cDocument& b = Schedule(customer, "INV-2", 1, "50");
    std::vector<int> loaded, applied;
    AutoApplyCallbacks callbacks;
    // The schedules are already in the model, so the callbacks merely record which rows they were
    // called for.
    callbacks.loadSchedules = [&](int row) { loaded.push_back(row); };
    callbacks.applied = [&](int row) { applied.push_back(row); };
    AutoApplication(model).AutoApplyAll(
        {{&customer, &upper}, {&customer, &lower}, {&customer, &skipped}},
        DocumentOrder::DocumentNumber, callbacks);
    // The upper row takes 50 from INV-1 and 20 from INV-2. The lower row finds 30 open and keeps
    // 40 of its 70.
    EXPECT_EQ(upper.cyTotalApplied, Amt("-70"));
    EXPECT_EQ(lower.cyTotalApplied, Amt("-30"));
    EXPECT_EQ(a.cyTotalApplied, Amt("50"));
    EXPECT_EQ(b.cyTotalApplied, Amt("50"));
    // The skipped row 2 is left out before its schedules are even asked for.
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(applied, (std::vector<int>{0, 1}));
    // A second Auto Apply leaves the fully applied row alone.
    loaded.clear();
    AutoApplication(model).AutoApplyAll({{&customer, &upper}}, DocumentOrder::DocumentNumber,
                                        callbacks);
    // A row with nothing left to give does not cause a read of its schedules.
    EXPECT_TRUE(loaded.empty());
}

TEST_F(AutoApplyRowsTest, ApplyFromRowAnswersWhyNothingWasApplied) {
    cCustomer& account = Customer("NA1", "NA1");
    cCustomer& member = Customer("M1", "NA1");
    cCustomer& idle = Customer("NA2", "NA2");
    cCustomer& single = Customer("R3000");
    Members("NA1", {"M1"});
    // This account's sole member is itself, so there is no other customer whose schedules could be
    // used instead.
    Members("NA2", {"NA2"});
    cDocument& schedule = Schedule(member, "INV-1", 1, "40");
    cDocument& accountReceipt = From(account, "RCP-1", "-50");
    // Pending equals the whole balance: 50 - 50 leaves nothing to apply.
    cDocument& used = From(member, "RCP-2", "-50", "-50");
    cDocument& skipped = From(member, "RCP-3", "-10");
    skipped.skip = true;
    // Their schedules are started but none is added, so both customers have an empty set.
    model.StartSchedules(idle);
    model.StartSchedules(single);
    AutoApplication engine(model);
    // Neither a customer nor a national account's members with open schedules.
    EXPECT_EQ(engine.ApplyFromRow(idle, From(idle, "RCP-4", "-10"), DocumentOrder::DocumentNumber),
              RowApplyOutcome::NoSchedules);
    EXPECT_EQ(
        engine.ApplyFromRow(single, From(single, "RCP-5", "-10"), DocumentOrder::DocumentNumber),
        RowApplyOutcome::NoSchedules);
    // The account's own customer has no schedules: its members' are applied to.
    EXPECT_EQ(engine.ApplyFromRow(account, accountReceipt, DocumentOrder::DocumentNumber),
              RowApplyOutcome::Applied);
    // The schedule limits the amount: 40 of the receipt's 50 is used and 10 stays on it.
    EXPECT_EQ(schedule.cyTotalApplied, Amt("40"));
    EXPECT_EQ(accountReceipt.cyTotalApplied, Amt("-40"));
    // Opens INV-1 again, so the NothingLeft below is owed to the document and not to a filled
    // schedule, and the last receipt has something to pay.
    engine.UnapplyFromRow(accountReceipt);
    EXPECT_EQ(engine.ApplyFromRow(member, used, DocumentOrder::DocumentNumber),
              RowApplyOutcome::NothingLeft);
    // A row's own Skip keeps it out of Auto Apply only.
    EXPECT_EQ(engine.ApplyFromRow(member, skipped, DocumentOrder::DocumentNumber),
              RowApplyOutcome::Applied);
    // The whole 10 goes to INV-1 although the row is marked to be skipped.
    EXPECT_EQ(skipped.cyTotalApplied, Amt("-10"));
}

}  // namespace
}  // namespace applytest
