/*
 * Deletes an item through its view and checks that its own records go with it, that another item's
 * records stay, and that a refused deletion removes nothing. Each test starts from a new database
 * holding two items with the same set of detail rows, so one serves as the control for the other.
 * The view does the deleting under the registered business rules, while the checks count rows
 * directly with SQL.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/PlatformError.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/View.h"
#include "testsupport/ScratchFolder.h"

namespace {

using platform::store::Database;
using platform::store::OpenMode;

// The tables of an item's own records, each holding one row of item "GONE" and one of "KEPT".
const char* const kOwnTables[] = {"ICITEM", "ICUNIT", "ICITEMO", "ICITMV", "ICCUSI",
                                  "ICITMC", "ICITMS", "ICITMX",  "ICITMN", "ICILOC"};

class ItemDeletionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The rules are registered before the company database receives the registry and opens the
        // item view.
        platform::business::RegisterBusinessRules(rules);
        db = std::make_unique<Database>(dir.File("company.db"), OpenMode::Create);
        platform::store::CreateSchema(*db, platform::store::Catalogue::Instance());
        for (const char* item : {"GONE", "KEPT"}) AddItemWithDetails(item);
        company = std::make_unique<platform::store::CompanyDatabase>(*db, errors, &rules);
        items = company->OpenView("IC0310");
    }

    // Writes one row for the item into each table of kOwnTables, so a table added there needs an
    // insert here too. The quantities at WH1 are not set, which leaves the item free to be
    // deleted.
    void AddItemWithDetails(const std::string& item) {
        const std::string key = "'" + item + "'";
        db->Exec("INSERT INTO ICITEM (ITEMNO, FMTITEMNO) VALUES (" + key + ", " + key +
                 ");"
                 "INSERT INTO ICUNIT (ITEMNO, UNIT) VALUES (" +
                 key +
                 ", 'EA');"
                 "INSERT INTO ICITEMO (ITEMNO, OPTFIELD) VALUES (" +
                 key +
                 ", 'COLOR');"
                 "INSERT INTO ICITMV (ITEMNO, VENDTYPE, VENDNUM) VALUES (" +
                 key +
                 ", 1, 'V');"
                 "INSERT INTO ICCUSI (ITEMNO, CUSTNO, CUSTITEM) VALUES (" +
                 key +
                 ", 'C', 'X');"
                 "INSERT INTO ICITMC (ITEMNO, SEQ) VALUES (" +
                 key +
                 ", 1);"
                 "INSERT INTO ICITMS (ITEMNO, YEAR, PERIOD) VALUES (" +
                 key +
                 ", '2025', 1);"
                 "INSERT INTO ICITMX (ITEMNO, AUTHORITY) VALUES (" +
                 key +
                 ", 'STATE');"
                 "INSERT INTO ICITMN (ITEMNO, MANITEMNO) VALUES (" +
                 key +
                 ", 'M');"
                 "INSERT INTO ICILOC (ITEMNO, LOCATION) VALUES (" +
                 key + ", 'WH1');");
    }

    // Counts the item's rows directly in the table, independently of the view under test.
    int Rows(const std::string& table, const std::string& item) {
        platform::store::Statement count =
            db->Prepare("SELECT COUNT(*) FROM " + table + " WHERE ITEMNO = ?");
        count.Bind(1, platform::Variant(item));
        count.Step();
        return static_cast<int>(count.Column(0).ToInt64());
    }

    // Reads the item and deletes it; the message of a refusal, or empty.
    std::string Delete(const std::string& item) {
        // The key is set without verification, and Read then loads the record that Delete acts on.
        items->GetFields().ByName("ITEMNO").PutWithoutVerification(platform::Variant(item));
        // A failed read gets its own text, since an empty result would pass for a successful
        // deletion.
        if (!items->Read()) return "not read";
        try {
            items->Delete();
            return {};
        } catch (const platform::PlatformError& refused) {
            return refused.Description();
        }
    }

    // Members are destroyed in reverse order: the view goes before its company, the company before
    // the database, errors and rules it was given, and the folder last, once the database file in
    // it is closed.
    testsupport::ScratchFolder dir;
    platform::ErrorStack errors;
    platform::store::RuleRegistry rules;
    std::unique_ptr<Database> db;
    std::unique_ptr<platform::store::CompanyDatabase> company;
    std::unique_ptr<platform::store::View> items;
};

TEST_F(ItemDeletionTest, TakesTheItemWithItsOwnRecordsAndNothingElse) {
    EXPECT_EQ(Delete("GONE"), "");
    for (const char* table : kOwnTables) {
        EXPECT_EQ(Rows(table, "GONE"), 0) << table;
        EXPECT_EQ(Rows(table, "KEPT"), 1) << table;
    }
}

TEST_F(ItemDeletionTest, IsRefusedWhileTheItemHasAQuantityAtALocation) {
    // One quantity at a time is set to 2 and put back to 0, so each of the four must block the
    // deletion by itself.
    for (const char* quantity : {"QTYONHAND", "QTYONORDER", "QTYSALORDR", "QTYCOMMIT"}) {
        db->Exec("UPDATE ICILOC SET " + std::string(quantity) + " = 2 WHERE ITEMNO = 'GONE'");
        std::string refusal = Delete("GONE");
        EXPECT_NE(refusal.find("still has quantities at location WH1"), std::string::npos)
            << quantity << ": " << refusal;
        // A refusal must leave the detail rows too, not just the item.
        for (const char* table : kOwnTables) EXPECT_EQ(Rows(table, "GONE"), 1) << table;
        db->Exec("UPDATE ICILOC SET " + std::string(quantity) + " = 0 WHERE ITEMNO = 'GONE'");
    }
    // With all quantities back at 0 the same item can be deleted, so nothing else was holding it.
    EXPECT_EQ(Delete("GONE"), "");
}

TEST_F(ItemDeletionTest, IsRefusedWhileAnotherUserKeepsTheDatabaseLocked) {
    Database other(dir.File("company.db"), OpenMode::ReadWrite);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row. The item can
    // still be read, so the refusal comes from the deletion itself.
    other.Exec("BEGIN IMMEDIATE");
    // With no waiting time the locked database is reported immediately instead of after a delay.
    db->SetBusyTimeout(0);
    std::string refusal = Delete("GONE");
    EXPECT_NE(refusal.find("busy"), std::string::npos) << refusal;
    other.Exec("ROLLBACK");
    for (const char* table : kOwnTables) EXPECT_EQ(Rows(table, "GONE"), 1) << table;
}

}  // namespace
