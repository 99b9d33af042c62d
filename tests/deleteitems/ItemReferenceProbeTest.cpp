/*
 * Tests how a plan of tables is built from the rule files and how ItemReferenceProbe uses it to
 * tell whether an item is still referred to. PlanProbeTables turns rules, an IC version and the
 * active applications into an ordered table list; Probe walks that list for one item and
 * ProbeBatch for many. A hit, a refused statement or a cancel each keeps the item from counting as
 * free. The fixture writes its rule files and loads them before each test, and tests that need
 * other rules overwrite OE61A.XML and load a second DeleteApplication.
 */
#include <string>
#include <vector>

#include "deleteitems/DeleteItemsCoreFixture.h"
#include "platform/erp/Organizations.h"
#include "screens/deleteitems/ItemReferenceProbe.h"

namespace qz::testing {
namespace {

using platform::erp::ActiveApplication;

class ItemReferenceProbeTest : public CompanyFixture {
  protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        WriteRuleFile(dir.Path(), "Applications.XML", ApplicationsFile({"IC", "OE", "PO"}));
        WriteRuleFile(dir.Path(), "IC61A.XML", VersionFile({{"ICREOR", "ITEMNO"}}));
        WriteRuleFile(dir.Path(), "OE61A.XML",
                      VersionFile({{"OEORDD", "ITEM"}, {"OESHID", "ITEM"}}));
        WriteRuleFile(dir.Path(), "PO61A.XML", VersionFile({{"POPORL", "ITEMNO"}}));
        rules.LoadXML(dir.Path().string());
        ASSERT_TRUE(rules.dApplications().has_value()) << rules.LoadFailure();
    }

    // The IC version is passed apart from the application list because the plan takes the IC
    // tables from it alone; an empty version leaves them out even when the list has an active IC
    // entry.
    std::vector<ProbeTable> Plan(const std::vector<ActiveApplication>& applications,
                                 const std::string& icVersion = "61A") {
        return PlanProbeTables(rules, icVersion, applications);
    }
    static std::vector<ActiveApplication> Active() {
        return {{"IC", "61A", "IC", true}, {"OE", "61A", "OE", true}, {"PO", "61A", "PO", true}};
    }
    static std::vector<std::string> Names(const std::vector<ProbeTable>& tables) {
        std::vector<std::string> names;
        for (const ProbeTable& table : tables) names.push_back(table.rule->sName);
        return names;
    }
    // The counter goes up before use, so each line under order 1 gets its own LINENUM. The item is
    // pasted between quotes, so it must not contain a quote itself.
    void AddOrderLine(const std::string& item) {
        Exec("INSERT INTO OEORDD (ORDUNIQ, LINENUM, ITEM) VALUES (1, " + std::to_string(++lines) +
             ", '" + item + "')");
    }

    DeleteApplication rules;
    int lines = 0;
};

TEST_F(ItemReferenceProbeTest,
       PlansInventoryControlFirstThenActiveApplicationsWhoseSelectorIsTheirId) {
    // Only OE survives from this list, and its two tables follow ICREOR, which comes from the
    // version argument. The last check below asks for OE 62A, for which no rule file was written,
    // and gets an empty plan.
    std::vector<ActiveApplication> applications = {
        {"PO", "61A", "PO", false},  // not active
        {"OE", "61A", "oe", true},   // selector differs only in case
        {"IC", "61A", "IC", true},   // already first
        {"PM", "65A", "PM", true},   // not catalogued
        {"PO", "62A", "XX", true},   // selector is another id
    };
    EXPECT_EQ(Names(Plan(applications)), (std::vector<std::string>{"ICREOR", "OEORDD", "OESHID"}));
    EXPECT_EQ(Names(Plan(applications, "")), (std::vector<std::string>{"OEORDD", "OESHID"}));
    EXPECT_EQ(Names(Plan({{"OE", "62A", "OE", true}}, "")), std::vector<std::string>{});
}

TEST_F(ItemReferenceProbeTest, FindsAnItemByEitherFormAndQuotesNothingIntoTheStatement) {
    struct Case {
        const char* stored;
        const char* formatted;
        const char* onTheLine;  // nullptr: no line
        bool inUse;
    };
    // A line may hold the stored or the formatted number, and letter case does not count: C7 is
    // found through c-7 although its formatted form is C-7. By the time the text with OR is
    // probed, five order lines exist, so splicing it into the statement would make the condition
    // true and report the item as in use.
    for (const Case& c : std::vector<Case>{
             {"A1", "A-1", "A1", true},
             {"A2", "A-2", "A-2", true},
             {"A3", "a3", "A3", true},
             {"A'4", "A'4", "A'4", true},
             {"B\\5", "B\\5", "B\\5", true},
             {"Q6", "Q-6", nullptr, false},
             {"X') OR ('1'='1", "", nullptr, false},
             {"C7", "C-7", "c-7", true},
         }) {
        if (c.onTheLine != nullptr) {
            // The values are bound because A'4 would end a quoted literal early.
            platform::store::Statement insert =
                link->db.Prepare("INSERT INTO OEORDD (ORDUNIQ, LINENUM, ITEM) VALUES (1, ?, ?)");
            insert.Bind(1, platform::Variant(static_cast<std::int32_t>(++lines)));
            insert.Bind(2, platform::Variant(std::string(c.onTheLine)));
            insert.Run();
        }
        ItemReferenceProbe probe(dbLink, Plan(Active()));
        ProbeResult result = probe.Probe({c.stored, c.formatted});
        EXPECT_EQ(result.InUse(), c.inUse) << c.stored;
        if (c.inUse) {
            ASSERT_NE(result.table, nullptr);
            EXPECT_EQ(result.table->rule->sName, "OEORDD") << c.stored;
        }
    }
    AddOrderLine("Z9");
    // Six cases added a line and Z9 makes seven, so the count also shows that no probed text
    // changed the table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OEORDD"), lines);
}

TEST_F(ItemReferenceProbeTest, StopsAtTheFirstTableThatHoldsTheItem) {
    Exec("INSERT INTO ICREOR (ITEMNO, LOCATION, REORDFOR) VALUES ('R1', 'WH1', 1)");
    AddOrderLine("R1");
    std::vector<std::string> asked;
    ItemReferenceProbe probe(dbLink, Plan(Active()));
    // The first hook is polled for a cancel and the second is told of each table as it is asked.
    // Leaving the first empty means the probe cannot be cancelled.
    ProbeHooks hooks{{}, [&](const ProbeTable& table) { asked.push_back(table.rule->sName); }};
    ProbeResult result = probe.Probe({"R1", "R1"}, hooks);
    EXPECT_EQ(result.outcome, ProbeOutcome::kReferenced);
    // R1 is also on an order line, but ICREOR comes first in the plan and settles the answer, so
    // OEORDD is not asked. FREE is in no table and has to pass through all four, in plan order.
    EXPECT_EQ(asked, std::vector<std::string>{"ICREOR"});
    asked.clear();
    EXPECT_FALSE(probe.Probe({"FREE", "FREE"}, hooks).InUse());
    EXPECT_EQ(asked, (std::vector<std::string>{"ICREOR", "OEORDD", "OESHID", "POPORL"}));
}

// The same table and column named again (any case, in the same or another application's file)
// is asked once per item, in one place of the plan.
TEST_F(ItemReferenceProbeTest, AsksEachTableAndColumnOnceHoweverOftenTheRulesNameIt) {
    // Four of these six rules are OEORDD with ITEM, differing at most in case, and ICREOR is
    // already planned from the IC file. That leaves OEORDD and OESHID to add to ICREOR and POPORL.
    WriteRuleFile(dir.Path(), "OE61A.XML",
                  VersionFile({{"OEORDD", "ITEM"},
                               {"OEORDD", "ITEM"},
                               {"oeordd", "item"},
                               {"ICREOR", "ITEMNO"},
                               {"OESHID", "ITEM"},
                               {"OEORDD", "ITEM"}}));
    DeleteApplication repeated;
    repeated.LoadXML(dir.Path().string());
    ASSERT_TRUE(repeated.dApplications().has_value()) << repeated.LoadFailure();
    int probes = 0;
    ProbeHooks hooks{{}, [&](const ProbeTable&) { ++probes; }};
    ItemReferenceProbe single(dbLink, PlanProbeTables(repeated, "61A", Active()));
    EXPECT_FALSE(single.Probe({"FREE", "FREE"}, hooks).InUse());
    EXPECT_EQ(probes, 4);  // ICREOR, OEORDD, OESHID, POPORL
    probes = 0;
    ItemReferenceProbe batch(dbLink, PlanProbeTables(repeated, "61A", Active()));
    // The hook is called once per table for the whole batch, so two items still give four calls
    // and not eight.
    EXPECT_EQ(batch.ProbeBatch({{"F1", "F1"}, {"F2", "F2"}}, hooks).size(), 2u);
    EXPECT_EQ(probes, 4);
}

TEST_F(ItemReferenceProbeTest, ARefusedStatementMeansInUseAndIsReportedOncePerTable) {
    WriteRuleFile(dir.Path(), "OE61A.XML",
                  VersionFile({{"NOTABLE", "ITEM"}, {"OEORDD", "NOCOLUMN"}, {"OESHID", "ITEM"}}));
    DeleteApplication broken;
    broken.LoadXML(dir.Path().string());
    // The empty IC version puts NOTABLE first in the plan. Each item stops there, which is why the
    // result and the refusals name only NOTABLE although OEORDD has no column NOCOLUMN either.
    ItemReferenceProbe probe(dbLink, PlanProbeTables(broken, "", Active()));
    for (const char* item : {"F1", "F2", "F3"}) {
        ProbeResult result = probe.Probe({item, item});
        EXPECT_EQ(result.outcome, ProbeOutcome::kRefused) << item;
        ASSERT_NE(result.table, nullptr);
        EXPECT_EQ(result.table->rule->sName, "NOTABLE");
    }
    // Three items met the same refusal, yet it is listed once. Taking the list also empties it, so
    // a caller can report new refusals after each step without repeating old ones.
    std::vector<ProbeTable> refusals = probe.TakeNewRefusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].rule->sName, "NOTABLE");
    EXPECT_TRUE(probe.TakeNewRefusals().empty());
}

TEST_F(ItemReferenceProbeTest, ACancelCountsAsInUse) {
    ItemReferenceProbe probe(dbLink, Plan(Active()));
    int asked = 0;
    // The hook answers false on its first two calls and true from the third, so the cancel comes
    // partway through the batch. Both items must then be marked cancelled, since an incomplete
    // search cannot show that an item is free.
    ProbeHooks hooks{[&] { return ++asked > 2; }, {}};
    std::vector<ProbeResult> results = probe.ProbeBatch({{"A", "A"}, {"B", "B"}}, hooks);
    EXPECT_EQ(results[0].outcome, ProbeOutcome::kCancelled);
    EXPECT_EQ(results[1].outcome, ProbeOutcome::kCancelled);
}

TEST_F(ItemReferenceProbeTest, AnEmptyCatalogueRunsNoStatementAndFindsNothing) {
    AddOrderLine("E1");
    // Nothing is loaded into these rules, so the plan is empty in spite of the active
    // applications. E1 is on an order line and still comes back as not in use: with no tables the
    // answer says nothing about the data.
    DeleteApplication empty;
    ItemReferenceProbe probe(dbLink, PlanProbeTables(empty, "61A", Active()));
    EXPECT_TRUE(probe.Tables().empty());
    EXPECT_FALSE(probe.Probe({"E1", "E1"}).InUse());
}

TEST_F(ItemReferenceProbeTest, ABatchAnswersAsItemByItemAndFreesEveryQuery) {
    std::vector<ProbeItem> items;
    // The three steps overlap on purpose of the check: item 77 is on two order lines, once in each
    // form, item 26 is only in POPORL, and item 1 is nowhere. Each must get one answer at its own
    // index, the same from the batch as from a single probe.
    for (int i = 0; i < 450; ++i) {
        std::string item = "I" + std::to_string(i);
        items.push_back({item, "F-" + std::to_string(i)});
        if (i % 7 == 0) AddOrderLine(item);
        if (i % 11 == 0) AddOrderLine("F-" + std::to_string(i));
        if (i % 13 == 0) {
            Exec("INSERT INTO POPORL (PORHSEQ, PORLREV, ITEMNO) VALUES (1, " + std::to_string(i) +
                 ", '" + item + "')");
        }
    }
    ItemReferenceProbe probe(dbLink, Plan(Active()));
    std::vector<ProbeResult> batch = probe.ProbeBatch(items);
    ASSERT_EQ(batch.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool expected = i % 7 == 0 || i % 11 == 0 || i % 13 == 0;
        EXPECT_EQ(batch[i].InUse(), expected) << items[i].item;
        EXPECT_EQ(probe.Probe(items[i]).InUse(), expected) << items[i].item;
    }
    // A query left open could keep its read going and hold up a later write, so none may remain
    // after either way of probing.
    EXPECT_EQ(dbLink.OpenQueries(), 0u);
}

TEST_F(ItemReferenceProbeTest, AsksAnItemsTablesInOneReadTransaction) {
    std::vector<bool> inTransaction;
    // The state is recorded while each table is being asked, because after Probe returns the
    // transaction has already ended. One transaction over all four tables gives the item a single
    // consistent view of the data.
    ProbeHooks hooks{{},
                     [&](const ProbeTable&) { inTransaction.push_back(link->db.InTransaction()); }};
    ItemReferenceProbe probe(dbLink, Plan(Active()));
    EXPECT_FALSE(probe.Probe({"FREE", "FREE"}, hooks).InUse());
    EXPECT_EQ(inTransaction, std::vector<bool>(4, true));
    EXPECT_FALSE(link->db.InTransaction());
    // The line is added after the first probe and the same probe object finds it, so neither an
    // old snapshot nor an old answer is kept between calls.
    AddOrderLine("USED");
    EXPECT_TRUE(probe.Probe({"USED", "USED"}).InUse());
}

}  // namespace
}  // namespace qz::testing
