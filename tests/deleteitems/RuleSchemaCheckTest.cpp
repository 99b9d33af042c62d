/*
 * Checks delete rules against real company tables, from the schema check through to the deletion
 * itself. Rules are loaded from XML and turned by PlanProbeTables into a plan for the active
 * applications; that plan feeds either CheckRulesAgainstSchema or an ItemReferenceProbe. One
 * fixture uses rules written by the test, the other the rules and company database of a demo copy.
 * The last test joins everything: it puts an item into each table that can name one, then tries to
 * delete it.
 */
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deleteitems/DeleteItemsCoreFixture.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/store/TableWriter.h"
#include "platform/store/View.h"
#include "screens/deleteitems/ICInventoryItem.h"
#include "screens/deleteitems/ItemDeletion.h"
#include "screens/deleteitems/RuleSchemaCheck.h"
#include "testsupport/DemoTemplate.h"

namespace qz::testing {
namespace {

class RuleSchemaCheckTest : public CompanyFixture {};

// The demo company with the rules the demo installer shipped.
class ShippedRulesTest : public CompanyFixture {
  protected:
    // Points the base fixture at the demo's database. The demo member is built only after the base
    // class constructor has finished, so this path must not be needed before then.
    std::string CompanyPath() override {
        return platform::erp::Installation(demo.Root()).CompanyDatabasePath("SAMLTD");
    }
    std::string RulesFolder() const {
        return platform::erp::Installation(demo.Root()).ProgramsFolder() + "/QZ61A/DeleteItemsXML";
    }
    // Ten applications, all active at 61A, the version whose rule files the demo tests use.
    static std::vector<platform::erp::ActiveApplication> DemoApplications() {
        std::vector<platform::erp::ActiveApplication> active;
        for (const char* code : {"CS", "OE", "IC", "AR", "AP", "PO", "GL", "TX", "OB", "QZ"}) {
            active.push_back({code, "61A", code, true});
        }
        return active;
    }

    testsupport::DemoCopy demo;
};

TEST_F(RuleSchemaCheckTest, NamesEachRuleWhoseTableOrColumnIsMissingByFileAndLine) {
    WriteRuleFile(dir.Path(), "Applications.XML", ApplicationsFile({"OE"}));
    WriteRuleFile(dir.Path(), "OE61A.XML",
                  VersionFile({{"OEORDD", "ITEM"}, {"OEGONE", "ITEM"}, {"OESHID", "ITEMX"}}));
    DeleteApplication rules;
    rules.LoadXML(dir.Path().string());
    std::vector<ProbeTable> plan = PlanProbeTables(rules, "", {{"OE", "61A", "OE", true}});

    std::vector<RuleProblem> problems = CheckRulesAgainstSchema(dbLink, plan);

    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, "OE61A.XML");
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_EQ(problems[0].table, "OEGONE");
    EXPECT_TRUE(problems[0].tableMissing);
    EXPECT_EQ(problems[1].line, 5);
    EXPECT_EQ(problems[1].column, "ITEMX");
    EXPECT_FALSE(problems[1].tableMissing);
    // The check must finish every query it opens on the link, including those for a missing table
    // or column.
    EXPECT_EQ(dbLink.OpenQueries(), 0u);
}

TEST_F(ShippedRulesTest, FitTheCompanySchema) {
    DeleteApplication rules;
    rules.LoadXML(RulesFolder());
    ASSERT_TRUE(rules.dApplications().has_value()) << rules.LoadFailure();
    std::vector<ProbeTable> plan = PlanProbeTables(rules, "61A", DemoApplications());
    // Without this count an empty plan would pass the next check, having nothing to compare.
    EXPECT_EQ(plan.size(), 10u);
    EXPECT_TRUE(CheckRulesAgainstSchema(dbLink, plan).empty());
}

TEST_F(ShippedRulesTest, LeaveExactlyTheUnreferencedSampleItems) {
    DeleteApplication rules;
    rules.LoadXML(RulesFolder());
    ItemReferenceProbe probe(dbLink, PlanProbeTables(rules, "61A", DemoApplications()));
    std::vector<ProbeItem> items;
    platform::store::Statement query = link->db.Prepare(
        "SELECT ITEMNO, FMTITEMNO FROM ICITEM WHERE FMTITEMNO LIKE 'XD-%' ORDER BY ITEMNO");
    while (query.Step()) items.push_back({query.Column(0).ToText(), query.Column(1).ToText()});
    // The results are matched to the items by position, so the batch must answer once for each
    // item and in the order given.
    std::vector<ProbeResult> results = probe.ProbeBatch(items);
    std::vector<std::string> unreferenced;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!results[i].InUse()) unreferenced.push_back(items[i].formatted);
    }
    EXPECT_EQ(items.size(), 10u);
    EXPECT_EQ(unreferenced,
              (std::vector<std::string>{"XD-10001", "XD-10002", "XD-10003", "XD-10021"}));
}

// The tables of the company database that hold an item number: one view of each, by the
// columns that hold it.
std::vector<std::pair<const platform::store::ViewDef*, std::vector<std::string>>> ItemTables() {
    std::vector<std::pair<const platform::store::ViewDef*, std::vector<std::string>>> tables;
    std::vector<std::string> seen;
    for (const platform::store::ViewDef& view : platform::store::Catalogue::Instance().Views()) {
        // Several views may share one table, and only the first suitable one is taken. Views that
        // are read-only, have no table or belong to the system database are passed over.
        if (view.systemDatabase || view.readOnly || view.table.empty() ||
            std::find(seen.begin(), seen.end(), view.table) != seen.end())
            continue;
        std::vector<std::string> columns;
        for (const platform::store::FieldDef& field : view.fields) {
            if (field.stored && !field.filler &&
                (field.name == "ITEMNO" || field.name == "ITEM" || field.name == "FMTITEMNO"))
                columns.push_back(field.name);
        }
        if (columns.empty()) continue;
        // Marked as seen only once an item column is found, so a view without one does not hide a
        // later view of the same table.
        seen.push_back(view.table);
        tables.emplace_back(&view, columns);
    }
    return tables;
}

// Every table that names an item either keeps the item (a rule covers it) or loses its rows
// with the item: a deletion never leaves a row naming an item that is gone.
TEST_F(ShippedRulesTest, EveryTableThatNamesAnItemKeepsItOrGoesWithIt) {
    DeleteApplication rules;
    rules.LoadXML(RulesFolder());
    ItemReferenceProbe probe(dbLink, PlanProbeTables(rules, "61A", DemoApplications()));
    ICInventoryItem set;
    // The views must be open before one of them is handed to the deletion below.
    set.OPEN_(*connection);
    ItemDeletion deletion(*set.view(ICInventoryItem::kItems),
                          [&probe](const ProbeItem& item) { return probe.Probe(item); });
    const auto tables = ItemTables();
    // Guards the loop: if the catalogue search found few tables or none, the test would otherwise
    // pass without proving much.
    EXPECT_GT(tables.size(), 15u);
    int number = 0;
    for (const auto& [view, columns] : tables) {
        // A new item for each table (ZZ-T1, ZZ-T2 and so on) means that the row inserted below is
        // the only added reference, so the outcome speaks for that table alone.
        const std::string item = "ZZ-T" + std::to_string(++number);
        AddItem(item, item);
        if (view->table != "ICITEM") {
            std::map<std::string, platform::Variant> values;
            // Every item column of the row gets the same text, so counting by the first column is
            // enough to find it.
            for (const std::string& column : columns) values[column] = platform::Variant(item);
            platform::store::InsertRow(link->db, *view, values);
        }
        const ItemDeletionOutcome outcome = deletion.Delete(item);
        const int rows = Count("SELECT COUNT(*) FROM " + view->table + " WHERE " + columns.front() +
                               " = '" + item + "'");
        // Two endings pass: the item is reported in use and the row may stay, or no row naming it
        // is left. An item deleted while its row remains fails, and the message names the table.
        EXPECT_TRUE(outcome.kind == ItemDeletionOutcome::Kind::InUse || rows == 0)
            << view->table << " still names the deleted item " << item;
    }
}

}  // namespace
}  // namespace qz::testing
