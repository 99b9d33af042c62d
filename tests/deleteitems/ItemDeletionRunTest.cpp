// One item of a deletion run against a company database, with the real reference probe and
// the platform's item deletion rules.

#include <string>
#include <vector>

#include "deleteitems/DeleteItemsCoreFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Organizations.h"
#include "platform/store/Statement.h"
#include "platform/store/Transaction.h"
#include "screens/deleteitems/ItemDeletion.h"
#include "screens/deleteitems/ItemReferenceProbe.h"

namespace qz::testing {
namespace {

using Kind = ItemDeletionOutcome::Kind;

// Rules for the order lines of Order Entry 61A; items A1 and A2.
class ItemDeletionRunTest : public CompanyFixture {
  protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        WriteRuleFile(dir.Path(), "Applications.XML", ApplicationsFile({"OE"}));
        WriteRuleFile(dir.Path(), "OE61A.XML", VersionFile({{"OEORDD", "ITEM"}}));
        rules.LoadXML(dir.Path().string());
        ASSERT_TRUE(rules.dApplications().has_value()) << rules.LoadFailure();
        AddItem("A1", "A1");
        AddItem("A2", "A2");
        items = link->company.OpenView("IC0310");
        probe = std::make_unique<ItemReferenceProbe>(
            dbLink, PlanProbeTables(rules, "", {{"OE", "61A", "OE", true}}));
    }
    void TearDown() override {
        probe.reset();
        items.reset();
    }
    ItemDeletion Deletion() {
        return ItemDeletion(*items, [this](const ProbeItem& item) { return probe->Probe(item); });
    }

    DeleteApplication rules;
    std::unique_ptr<platform::store::View> items;
    std::unique_ptr<ItemReferenceProbe> probe;
};

// Listed as unreferenced at Load, then put on an order: Process keeps it and says which table.
TEST_F(ItemDeletionRunTest, AnItemReferencedSinceLoadStays) {
    ItemDeletion deletion = Deletion();
    Exec("INSERT INTO OEORDD (ORDUNIQ, LINENUM, ITEM) VALUES (1, 1, 'A1')");
    const ItemDeletionOutcome outcome = deletion.Delete("A1");
    ASSERT_EQ(outcome.kind, Kind::InUse);
    ASSERT_NE(outcome.probe.table, nullptr);
    EXPECT_EQ(outcome.probe.table->rule->sName, "OEORDD");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'A1'"), 1);
    EXPECT_EQ(deletion.Delete("A2").kind, Kind::Deleted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'A2'"), 0);
}

TEST_F(ItemDeletionRunTest, AnItemOnHandIsRefusedWithTheRulesMessage) {
    Exec("INSERT INTO ICILOC (ITEMNO, LOCATION, QTYONHAND) VALUES ('A1', 'WH1', 5)");
    ItemDeletion deletion = Deletion();
    EXPECT_EQ(deletion.Delete("A1").kind, Kind::Refused);
    EXPECT_GT(link->errors.Count(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'A1'"), 1);
}

// A table the database refuses counts as in use for every item, once refused.
TEST_F(ItemDeletionRunTest, ATableTheDatabaseRefusesKeepsTheItem) {
    WriteRuleFile(dir.Path(), "OE61A.XML", VersionFile({{"NOSUCHTABLE", "ITEM"}}));
    DeleteApplication broken;
    broken.LoadXML(dir.Path().string());
    probe = std::make_unique<ItemReferenceProbe>(
        dbLink, PlanProbeTables(broken, "", {{"OE", "61A", "OE", true}}));
    ItemDeletion deletion = Deletion();
    const ItemDeletionOutcome outcome = deletion.Delete("A1");
    EXPECT_EQ(outcome.kind, Kind::InUse);
    EXPECT_EQ(outcome.probe.outcome, ProbeOutcome::kRefused);
    EXPECT_EQ(probe->TakeNewRefusals().size(), 1u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'A1'"), 1);
}

// Another desk adds an order line for an item, in its own write transaction and only while the
// item exists. Its write made between the probe's answer and the deletion waits for the
// deletion; then it finds no item and adds nothing, so no line names the deleted item.
TEST_F(ItemDeletionRunTest, AnotherDeskCannotReferToTheItemBetweenProbeAndDeletion) {
    platform::store::Database desk(link->db.Path(), platform::store::OpenMode::ReadWrite);
    desk.SetBusyTimeout(0);
    const auto addLine = [&desk](const std::string& item) -> std::string {
        try {
            platform::store::Transaction scope(desk);
            {
                platform::store::Statement exists =
                    desk.Prepare("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = ?");
                exists.Bind(1, platform::Variant(item));
                if (!exists.Step() || exists.Column(0).ToInt64() == 0) return "no item";
            }
            {
                platform::store::Statement insert = desk.Prepare(
                    "INSERT INTO OEORDD (ORDUNIQ, LINENUM, ITEM) SELECT 2, COUNT(*) + 1, ? "
                    "FROM OEORDD WHERE ORDUNIQ = 2");
                insert.Bind(1, platform::Variant(item));
                insert.Run();
            }
            scope.Commit();
            return "added";
        } catch (const platform::PlatformError& failure) {
            if (failure.Number() != platform::errors::kDatabaseBusy) throw;
            return "waits";
        }
    };
    std::string betweenProbeAndDeletion;
    ItemDeletion deletion(*items, [&](const ProbeItem& item) {
        const ProbeResult result = probe->Probe(item);
        betweenProbeAndDeletion = addLine(item.item);
        return result;
    });
    EXPECT_EQ(deletion.Delete("A1").kind, Kind::Deleted);
    EXPECT_EQ(betweenProbeAndDeletion, "waits");
    EXPECT_EQ(addLine("A1"), "no item");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OEORDD WHERE ITEM = 'A1'"), 0);
    EXPECT_EQ(addLine("A2"), "added");
}

}  // namespace
}  // namespace qz::testing
