/*
 * Installs the demo company into scratch folders and checks the result through read-only SQL and
 * directory listings. The DemoInstallation tests share one prepared installation, renamed to
 * "first", and the comparison test puts its own next to it. The load-state test goes from an
 * order's index to its state through DemoOrderCycle and to its number through DemoOrders, then
 * compares query counts with the flags in kStates. The DemoInstallerTarget tests use a fresh
 * folder each and look at refusals and replacement, including what is left in the parent folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoQueries.h"
#include "demo/DemoDeleteOrders.h"
#include "demo/DemoInstaller.h"
#include "demo/DemoOrderState.h"
#include "demo/DemoOrders.h"
#include "platform/base/PlatformError.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/ScratchFolder.h"

namespace demo {
namespace {

namespace fs = std::filesystem;
using platform::store::Database;
using platform::store::OpenMode;

constexpr int kOrders = 40;  // two rounds of the order cycle
// The expected counts and the second installation below use kOrders, while "first" was made with
// the template's count, so the two must be equal.
static_assert(kOrders == testsupport::kDemoTemplateOrders);

std::string CompanyDatabase(const fs::path& root) {
    return (root / "SharedData" / "Company" / "SAMLTD" / "SAMLTD.db").string();
}

using demotest::Count;

// Every row of every table as text, in table and row order.
std::string Dump(Database& db) {
    // An empty table still adds its "#" line, so a table present on one side only shows up too. A
    // table T with the one row (1, a) becomes "#T" and then "1|a|".
    std::string text;
    std::vector<std::string> tables;
    platform::store::Statement list =
        db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (list.Step()) tables.push_back(list.Column(0).ToText());
    for (const std::string& table : tables) {
        // SQLite promises no row order without ORDER BY, so equal tables could otherwise give
        // different texts.
        platform::store::Statement rows =
            db.Prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        text += "#" + table + "\n";
        while (rows.Step()) {
            for (int i = 0; i < rows.ColumnCount(); ++i) text += rows.Column(i).ToText() + "|";
            text += "\n";
        }
    }
    return text;
}

// Setup and teardown run once for the suite, not per test, so a test must leave "first" unchanged
// for the others.
class DemoInstallation : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        first_ = new testsupport::DemoCopy;
        // The parent is taken before the rename, after which the path given by Root() no longer
        // exists; the tests start from parent_ instead.
        parent_ = fs::path(first_->Root()).parent_path();
        fs::rename(first_->Root(), parent_ / "first");
    }
    static void TearDownTestSuite() { delete first_; }

    // The demo template (the installer's work with kOrders orders), as "first" in parent_.
    static testsupport::DemoCopy* first_;
    static fs::path parent_;
};
testsupport::DemoCopy* DemoInstallation::first_ = nullptr;
fs::path DemoInstallation::parent_;

TEST_F(DemoInstallation, WritesTheFoldersAndDatabases) {
    const fs::path root = parent_ / "first";
    // COMPANY and Company are two different folders on a case-sensitive file system, so the
    // spelling matters here.
    for (const char* folder :
         {"Programs/Runtime", "Programs/QZ61A", "SharedData/COMPANY", "SharedData/Company/SAMLTD",
          "Programs/QZ61A/Resources/AccpacQZ6101/ENG"}) {
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "SharedData" / "SYSTEM.db"));
    EXPECT_TRUE(fs::is_regular_file(root / DemoInstaller::kMarkerFile));
    Database company(CompanyDatabase(root), OpenMode::ReadOnly);
    // The installer adds DemoDeleteOrders::kOrders orders to the number asked for, so the total is
    // 40 plus that set.
    EXPECT_EQ(Count(company, "SELECT COUNT(*) FROM OEORDH"),
              kOrders + demo::DemoDeleteOrders::kOrders);
    EXPECT_GT(Count(company, "SELECT COUNT(*) FROM ARCSP"), 0);
    EXPECT_FALSE(company.TableExists("CSAUTH"));
    Database system((root / "SharedData" / "SYSTEM.db").string(), OpenMode::ReadOnly);
    EXPECT_EQ(Count(system, "SELECT COUNT(*) FROM SYORG WHERE COMPANYID = 'SAMLTD'"), 1);
}

// New documents never take a number an order names as its last shipment or invoice.
TEST_F(DemoInstallation, LastShipmentAndInvoiceNumbersExist) {
    Database company(CompanyDatabase(parent_ / "first"), OpenMode::ReadOnly);
    // Without at least one order that names a shipment, the next check would pass with nothing to
    // look at.
    EXPECT_GT(Count(company, "SELECT COUNT(*) FROM OEORDH WHERE LASTSHINUM <> ''"), 0);
    EXPECT_EQ(Count(company,
                    "SELECT COUNT(*) FROM OEORDH o WHERE LASTSHINUM <> '' AND NOT EXISTS "
                    "(SELECT 1 FROM OESHIH s WHERE s.SHINUMBER = o.LASTSHINUM AND "
                    "s.ORDNUMBER = o.ORDNUMBER)"),
              0);
    EXPECT_EQ(Count(company,
                    "SELECT COUNT(*) FROM OEORDH o WHERE LASTINVNUM <> '' AND NOT EXISTS "
                    "(SELECT 1 FROM OEINVH i WHERE i.INVNUMBER = o.LASTINVNUM AND "
                    "i.ORDNUMBER = o.ORDNUMBER)"),
              0);
}

TEST_F(DemoInstallation, TwoRunsWriteTheSameCompany) {
    // The same order count is needed for equal databases. A value taken from the clock, a random
    // source or the target path could make the dumps differ.
    DemoInstaller({(parent_ / "second").string(), kOrders}).Install();
    Database first(CompanyDatabase(parent_ / "first"), OpenMode::ReadOnly);
    Database second(CompanyDatabase(parent_ / "second"), OpenMode::ReadOnly);
    EXPECT_EQ(Dump(first), Dump(second));
}

// How the loading of orders for shipping treats an order of each state.
struct StateCase {
    DemoOrderState state;
    bool passesStaticFilter;  // active order, not cleared, not on hold
    // Looks at the lines alone, so a Quote has true here although the header filter rejects it.
    bool itemLinesToShip;
    bool backordered;  // a line with a backordered quantity
    bool committed;    // a line with a committed quantity
    bool prepaid;
};

// The flags are found by state, so the rows need not follow the order of the cycle. Complete and
// NothingToShip must both pass the header filter and offer no item line, while Cleared already
// fails at the header.
const StateCase kStates[] = {
    {DemoOrderState::Open, true, true, false, true, false},
    {DemoOrderState::Backordered, true, true, true, true, false},
    {DemoOrderState::NotCommitted, true, true, true, false, false},
    {DemoOrderState::MiscellaneousOnly, true, false, false, false, false},
    {DemoOrderState::OtherLocation, true, true, false, true, false},
    {DemoOrderState::MixedLocations, true, true, false, true, false},
    {DemoOrderState::PartlyShipped, true, true, false, true, false},
    {DemoOrderState::Prepaid, true, true, false, true, true},
    {DemoOrderState::OnHold, false, true, false, true, false},
    {DemoOrderState::Quote, false, true, false, true, false},
    {DemoOrderState::Future, false, true, false, true, false},
    {DemoOrderState::Standing, false, true, false, true, false},
    {DemoOrderState::Complete, true, false, false, false, false},
    {DemoOrderState::Cleared, false, false, false, false, false},
    {DemoOrderState::NothingToShip, true, false, false, false, false},
};

const char* kStaticFilter =
    "SELECT COUNT(*) FROM OEORDH WHERE ORDNUMBER = ?1 AND TYPE = 1 AND COMPLETE < 3 AND ONHOLD = 0";
// A line with 5 ordered and 0 backordered counts through the first half of the OR, one with 0
// ordered and 3 backordered through the second, and one with 0 in both does not count.
const char* kItemLinesToShip =
    "SELECT COUNT(*) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?1 "
    "AND "
    "d.LINETYPE = 1 AND d.COMPLETE = 0 AND ((d.QTYORDERED > 0 AND d.QTYBACKORD = 0) OR "
    "d.QTYBACKORD > 0)";
const char* kBackordered =
    "SELECT COUNT(*) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?1 "
    "AND d.QTYBACKORD > 0";
const char* kCommitted =
    "SELECT COUNT(*) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?1 "
    "AND d.QTYCOMMIT > 0";
const char* kMiscellaneousToShip =
    "SELECT COUNT(*) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?1 "
    "AND "
    "d.LINETYPE = 2 AND d.COMPLETE = 0";
// Customer and order number must both match, so a payment that names the order under another
// customer is not counted.
const char* kPrepayment =
    "SELECT COUNT(*) FROM ARTCP p JOIN OEORDH h ON h.CUSTOMER = p.IDCUST AND h.ORDNUMBER = "
    "p.IDORDER "
    "WHERE h.ORDNUMBER = ?1 AND p.CODEPYMTYP = 'CA' AND p.TRANSTYPE = 57 AND p.PAYMTYPE = 4";
const char* kLinesAtOrderLocation =
    "SELECT COUNT(*) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?1 "
    "AND "
    "d.LINETYPE = 1 AND d.LOCATION = h.LOCATION";
const char* kLineLocations =
    "SELECT COUNT(DISTINCT d.LOCATION) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ "
    "WHERE h.ORDNUMBER = ?1 AND d.LINETYPE = 1";

TEST_F(DemoInstallation, HoldsOrdersInEveryLoadState) {
    Database db(CompanyDatabase(parent_ / "first"), OpenMode::ReadOnly);
    // The state of an order follows from its index modulo the cycle length: in a cycle of 20
    // entries, index 23 has the state of entry 3. This must agree with how the installer hands out
    // states.
    const std::vector<DemoOrderState>& cycle = DemoOrderCycle();
    for (const StateCase& expected : kStates) {
        int found = 0;
        for (int index = 0; index < kOrders; ++index) {
            if (cycle[static_cast<size_t>(index) % cycle.size()] != expected.state) continue;
            ++found;
            const std::string order = DemoOrders::OrderNumber(index);
            const std::string name = DemoOrderStateName(expected.state) + " " + order;
            EXPECT_EQ(Count(db, kStaticFilter, order) > 0, expected.passesStaticFilter) << name;
            EXPECT_EQ(Count(db, kItemLinesToShip, order) > 0, expected.itemLinesToShip) << name;
            EXPECT_EQ(Count(db, kBackordered, order) > 0, expected.backordered) << name;
            EXPECT_EQ(Count(db, kCommitted, order) > 0, expected.committed) << name;
            EXPECT_EQ(Count(db, kPrepayment, order) > 0, expected.prepaid) << name;
            if (expected.state == DemoOrderState::MiscellaneousOnly) {
                EXPECT_GT(Count(db, kMiscellaneousToShip, order), 0) << name;
            }
            // The item lines were already shown to exist by itemLinesToShip, so a count of 0 means
            // that they are all elsewhere, not that there are none.
            if (expected.state == DemoOrderState::OtherLocation) {
                EXPECT_EQ(Count(db, kLinesAtOrderLocation, order), 0) << name;
            }
            if (expected.state == DemoOrderState::MixedLocations) {
                EXPECT_GE(Count(db, kLineLocations, order), 2) << name;
            }
        }
        // A state absent from the cycle would run none of the checks above and pass unnoticed.
        EXPECT_GT(found, 0) << DemoOrderStateName(expected.state);
    }
}

TEST(DemoInstallerTarget, RefusesAFolderThatHoldsSomethingElseAndWritesNothing) {
    const testsupport::ScratchFolder scratch("qzdemotest-");
    const fs::path& parent = scratch.Path();
    const fs::path root = parent / "busy";
    fs::create_directories(root);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the installer looks at the folder.
    std::ofstream(root / "notes.txt") << "keep me";
    EXPECT_THROW(DemoInstaller({root.string(), 5}).Install(), platform::PlatformError);
    EXPECT_TRUE(fs::is_regular_file(root / "notes.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
    // A refused run must not leave a work folder beside the target either.
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 1);
}

TEST(DemoInstallerTarget, RefusesBadOptions) {
    const testsupport::ScratchFolder scratch("qzdemotest-");
    const fs::path& parent = scratch.Path();
    EXPECT_THROW(DemoInstaller({"", 5}).Install(), platform::PlatformError);
    EXPECT_THROW(DemoInstaller({"/", 5}).Install(), platform::PlatformError);
    EXPECT_THROW(DemoInstaller({(parent / "x").string(), -3}).Install(), platform::PlatformError);
    // One above the maximum is the smallest count that is too large.
    EXPECT_THROW(DemoInstaller({(parent / "x").string(), DemoInstaller::kMaxOrders + 1}).Install(),
                 platform::PlatformError);
    EXPECT_THROW(DemoInstaller({(parent / "missing" / "x").string(), 5}).Install(),
                 platform::PlatformError);
    // One check at the end covers all five refusals: neither "x" nor the "missing" parent may have
    // been created.
    EXPECT_TRUE(fs::is_empty(parent));
}

TEST(DemoInstallerTarget, ReplacesAPreviousDemoInstallation) {
    const testsupport::ScratchFolder scratch("qzdemotest-");
    const fs::path& parent = scratch.Path();
    const fs::path root = parent / "demo";
    DemoInstaller({root.string(), 3}).Install();
    // The trailing slash matters because std::filesystem gives "demo" itself, not its parent, as
    // the parent path of "demo/". The summary must report the root without the slash.
    const DemoSummary summary = DemoInstaller({root.string() + "/", 1}).Install();
    Database company(CompanyDatabase(root), OpenMode::ReadOnly);
    // One order plus the fixed set shows that the 3 orders of the first run were replaced, not
    // added to.
    EXPECT_EQ(Count(company, "SELECT COUNT(*) FROM OEORDH"), 1 + demo::DemoDeleteOrders::kOrders);
    EXPECT_EQ(summary.orders, 1);
    EXPECT_EQ(summary.root, root.string());
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace demo
