#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/ReadTransaction.h"
#include "platform/store/TableWriter.h"
#include "platform/store/Transaction.h"
#include "platform/store/ViewRules.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

// Rules of the test orders: a number for every new order, a dependent field, refusals.
class OrderRules : public ViewRules {
  public:
    void OnPut(View& view, Field& field) override {
        if (field.Name() == "CUSTOMER" && field.Value().ToText() == "REFUSED") {
            view.GetFields().ByName("SALESPER1").PutWithoutVerification("CHANGED");
            Refuse("Customer REFUSED is on hold.");
        }
        if (field.Name() == "CUSTOMER")
            view.GetFields().ByName("SALESPER1").PutWithoutVerification("REP1");
    }
    void OnBeforeInsert(View& view) override {
        Field& id = view.GetFields().ByName("ORDUNIQ");
        if (id.Value().ToInt32() == 0) id.PutWithoutVerification(++lastNumber);
    }
    void OnAfterInsert(View& view) override {
        if (view.GetFields().ByName("ORDNUMBER").Value().ToText() == "AFTER")
            view.GetFields().ByName("TYPE").PutWithoutVerification(3);
    }
    void OnRecordGenerate(View& view) override {
        view.GetFields().ByName("ORDNUMBER").PutWithoutVerification("GEN");
    }
    void OnBeforeDelete(View& view) override {
        if (view.GetFields().ByName("ONHOLD").Value().ToInt32() != 0)
            Refuse("An order on hold cannot be deleted.");
    }
    Variant ComputeField(View& view, const Field& field) override {
        if (field.Name() != "LINES") return {};
        return Variant(view.GetFields().ByName("ORDUNIQ").Value().ToInt32() * 10);
    }
    int lastNumber = 100;
};

class LineRules : public ViewRules {
  public:
    void OnBeforeInsert(View& view) override {
        if (view.GetFields().ByName("ITEM").Value().ToText() == "BAD")
            Refuse("Item BAD does not exist.");
    }
};

class ViewEngineTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        rules_.Register("TT0520", orderRules_);
        rules_.Register("tt0500", std::make_shared<LineRules>());
        company_ = std::make_unique<CompanyDatabase>(db_, errors_, &rules_);
        orders_ = company_->OpenView(OrderHeader());
        lines_ = company_->OpenView(OrderDetail());
        orders_->Compose({lines_.get()});
    }

    void AddOrders(const std::vector<std::pair<std::string, std::string>>& numberAndCustomer) {
        TableWriter writer(db_, OrderHeader());
        int id = 0;
        for (const auto& [number, customer] : numberAndCustomer) {
            writer.Insert({{"ORDUNIQ", ++id}, {"ORDNUMBER", number}, {"CUSTOMER", customer}});
        }
    }

    Field& F(View& view, const char* name) { return view.GetFields().ByName(name); }

    std::vector<std::string> BrowseTexts(View& view, const char* field, const std::string& filter,
                                         bool ascending) {
        std::vector<std::string> texts;
        view.Browse(filter, ascending);
        while (view.Fetch()) texts.push_back(F(view, field).Value().ToText());
        return texts;
    }

    std::int64_t Count(const std::string& sql) {
        Statement query = db_.Prepare(sql);
        return query.Step() ? query.Column(0).ToInt64() : -1;
    }

    RuleRegistry rules_;
    std::shared_ptr<OrderRules> orderRules_ = std::make_shared<OrderRules>();
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> orders_;
    std::unique_ptr<View> lines_;
};

TEST_F(ViewEngineTest, BrowseStartsAtTheCurrentKeyOfTheCurrentOrder) {
    AddOrders({{"A", "900"}, {"B", "100"}, {"C", "500"}, {"D", "100"}, {"E", "300"}});
    orders_->SetOrder(1);
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").PutWithoutVerification("c");
    EXPECT_EQ(BrowseTexts(*orders_, "ORDNUMBER", "", true),
              (std::vector<std::string>{"C", "D", "E"}));
    F(*orders_, "ORDNUMBER").PutWithoutVerification("C");
    EXPECT_EQ(BrowseTexts(*orders_, "ORDNUMBER", "", false),
              (std::vector<std::string>{"C", "B", "A"}));

    orders_->SetOrder(2);
    orders_->RecordClear();
    EXPECT_EQ(BrowseTexts(*orders_, "ORDNUMBER", "", true),
              (std::vector<std::string>{"B", "D", "E", "C", "A"}));
    EXPECT_EQ(orders_->Order(), 2);
    EXPECT_THROW(orders_->SetOrder(3), PlatformError);
}

// One view browsing again and again, with other filters and in either direction, gets each
// browse's own rows, however often the same browse came before.
TEST_F(ViewEngineTest, EachBrowseOfAViewGetsItsOwnFiltersRows) {
    AddOrders({{"A", "1"}, {"B", "2"}, {"C", "1"}, {"D", "2"}});
    struct Case {
        const char* filter;
        bool ascending;
        std::vector<std::string> numbers;
    };
    const std::vector<Case> cases = {
        {"(CUSTOMER=\"1\")", true, {"A", "C"}},        {"(CUSTOMER=\"2\")", true, {"B", "D"}},
        {"(CUSTOMER=\"1\")", false, {"C", "A"}},       {"", true, {"A", "B", "C", "D"}},
        {"(CUSTOMER=\"2\")", false, {"D", "B"}},       {"", false, {"D", "C", "B", "A"}},
        {"(ORDNUMBER<>\"C\")", true, {"A", "B", "D"}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& browse : cases) {
            orders_->RecordClear();
            F(*orders_, "ORDUNIQ").PutWithoutVerification(browse.ascending ? 0 : 9);
            EXPECT_EQ(BrowseTexts(*orders_, "ORDNUMBER", browse.filter, browse.ascending),
                      browse.numbers)
                << browse.filter << (browse.ascending ? " ascending" : " descending");
        }
    }
}

TEST_F(ViewEngineTest, ReadFindsByCurrentKeyIgnoringCase) {
    AddOrders({{"ORD-1", "A"}, {"ORD-2", "B"}});
    orders_->SetOrder(1);
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").PutWithoutVerification("ord-2   ");
    ASSERT_TRUE(orders_->Read());
    EXPECT_EQ(F(*orders_, "ORDUNIQ").Value().ToInt32(), 2);
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "B");
    EXPECT_FALSE(orders_->Dirty());
    EXPECT_EQ(F(*orders_, "LINES").Value().ToInt32(), 20);  // computed by the rules

    F(*orders_, "ORDNUMBER").PutWithoutVerification("ORD-9");
    EXPECT_FALSE(orders_->Read());
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "B");
}

TEST_F(ViewEngineTest, InsertUpdateDelete) {
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").Put("N1");
    F(*orders_, "CUSTOMER").Put("1200");
    EXPECT_TRUE(orders_->Dirty());
    EXPECT_EQ(F(*orders_, "SALESPER1").Value().ToText(), "REP1");  // filled by the rules
    orders_->Insert();
    EXPECT_FALSE(orders_->Dirty());
    EXPECT_EQ(F(*orders_, "ORDUNIQ").Value().ToInt32(), 101);

    F(*orders_, "TOTAL").Put("12345678901.125");
    orders_->Update();
    EXPECT_EQ(
        Count(
            "SELECT count(*) FROM TTORDH WHERE TOTAL > 12345678901.12 AND TOTAL < 12345678901.13"),
        1);

    orders_->RecordClear();
    F(*orders_, "ORDUNIQ").PutWithoutVerification(101);
    ASSERT_TRUE(orders_->Read());
    EXPECT_EQ(F(*orders_, "TOTAL").Value(), Variant(*Decimal::Parse("12345678901.125")));

    F(*orders_, "ONHOLD").Put(true);
    orders_->Update();
    EXPECT_THROW(orders_->Delete(), PlatformError);  // the rules refuse
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 1);
    F(*orders_, "ONHOLD").Put(false);
    orders_->Update();
    orders_->Delete();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 0);
    EXPECT_THROW(orders_->Update(), PlatformError);  // not read
}

// Two desks read the same order and change different fields: each update writes only its own
// changes (the caller's and those the rules made), so both stay.
TEST_F(ViewEngineTest, AnUpdateKeepsAnotherDesksChangeToOtherFields) {
    AddOrders({{"A", "C1"}});
    Database otherDb(path_, OpenMode::ReadWrite);
    ErrorStack otherErrors;
    CompanyDatabase otherCompany(otherDb, otherErrors, &rules_);
    std::unique_ptr<View> other = otherCompany.OpenView(OrderHeader());
    for (View* desk : {orders_.get(), other.get()}) {
        desk->RecordClear();
        F(*desk, "ORDUNIQ").PutWithoutVerification(1);
        ASSERT_TRUE(desk->Read());
    }
    F(*other, "TOTAL").Put(5);
    other->Update();
    F(*orders_, "CUSTOMER").Put("C2");  // the rules fill SALESPER1
    orders_->Update();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDNUMBER = 'A' AND CUSTOMER = 'C2' AND "
                    "SALESPER1 = 'REP1' AND TOTAL = 5"),
              1);
}

// An update that changes a key field moves the row: the view finds it by the new key, and the
// next update goes to it there.
TEST_F(ViewEngineTest, AnUpdateOfAKeyFieldIsFoundByTheNewKey) {
    struct Case {
        const char* field;
        Variant value;
        int order;
        std::vector<std::pair<const char*, Variant>> newKey;
    };
    const std::vector<Case> cases = {
        {"ORDUNIQ", Variant(7), 0, {{"ORDUNIQ", Variant(7)}}},
        {"ORDNUMBER", Variant("Z"), 1, {{"ORDNUMBER", Variant("Z")}}},
        {"CUSTOMER", Variant("C9"), 2, {{"CUSTOMER", Variant("C9")}, {"ORDNUMBER", Variant("A")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        db_.Run("DELETE FROM TTORDH");
        AddOrders({{"A", "C1"}, {"B", "C1"}});
        orders_->SetOrder(0);
        orders_->RecordClear();
        F(*orders_, "ORDUNIQ").PutWithoutVerification(1);
        ASSERT_TRUE(orders_->Read());
        F(*orders_, c.field).PutWithoutVerification(c.value);
        orders_->Update();
        F(*orders_, "TOTAL").Put(3);
        orders_->Update();

        orders_->SetOrder(c.order);
        orders_->RecordClear();
        for (const auto& [field, value] : c.newKey)
            F(*orders_, field).PutWithoutVerification(value);
        ASSERT_TRUE(orders_->Read());
        EXPECT_EQ(F(*orders_, "TOTAL").Value().ToInt32(), 3);
        EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), c.order == 1 ? "Z" : "A");
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE TOTAL = 3"), 1);
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 2);
    }
}

TEST_F(ViewEngineTest, AnUpdateOfARowAnotherDeskDeletedFails) {
    for (bool changeAField : {false, true}) {
        SCOPED_TRACE(changeAField ? "a field changed" : "nothing changed");
        db_.Run("DELETE FROM TTORDH");
        AddOrders({{"A", "C1"}});
        orders_->RecordClear();
        F(*orders_, "ORDUNIQ").PutWithoutVerification(1);
        ASSERT_TRUE(orders_->Read());
        Database(path_, OpenMode::ReadWrite).Run("DELETE FROM TTORDH");
        if (changeAField) F(*orders_, "TOTAL").Put(4);
        errors_.Clear();
        EXPECT_THROW(orders_->Update(), PlatformError);
        ASSERT_EQ(errors_.Count(), 1);
        EXPECT_NE(errors_.Text(0).find("no longer exists"), std::string::npos) << errors_.Text(0);
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 0);
    }
}

// Inside the caller's transaction a failing write undoes only itself: the caller's earlier
// writes stay and its transaction goes on.
TEST_F(ViewEngineTest, AFailingWriteInsideATransactionUndoesOnlyItself) {
    AddOrders({{"A", "C1"}, {"B", "C1"}});
    const std::vector<const RuleRegistry*> registries = {nullptr, &rules_};
    for (const RuleRegistry* rules : registries) {
        SCOPED_TRACE(rules == nullptr ? "without rules" : "with rules");
        db_.Run("UPDATE TTORDH SET TOTAL = 0");
        CompanyDatabase company(db_, errors_, rules);
        std::unique_ptr<View> orders = company.OpenView(OrderHeader());
        Transaction transaction(db_);
        orders->RecordClear();
        F(*orders, "ORDUNIQ").PutWithoutVerification(1);
        ASSERT_TRUE(orders->Read());
        F(*orders, "TOTAL").Put(5);
        orders->Update();
        F(*orders, "ORDUNIQ").PutWithoutVerification(2);
        F(*orders, "TOTAL").Put(6);
        EXPECT_THROW(orders->Update(), PlatformError);  // order 2 exists
        orders->RecordClear();
        F(*orders, "ORDUNIQ").PutWithoutVerification(2);
        EXPECT_THROW(orders->Insert(), PlatformError);
        transaction.Commit();
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDUNIQ = 1 AND TOTAL = 5"), 1);
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE TOTAL = 0"), 1);
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 2);
    }
}

// What the rules change after the row was inserted is written by the next update.
TEST_F(ViewEngineTest, AnUpdateWritesWhatTheRulesChangedAfterTheInsert) {
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").Put("AFTER");
    orders_->Insert();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDNUMBER = 'AFTER' AND TYPE = 0"), 1);
    orders_->Update();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDNUMBER = 'AFTER' AND TYPE = 3"), 1);
}

// A write that fails puts back what the rules changed while it ran.
TEST_F(ViewEngineTest, AFailedInsertPutsBackWhatTheRulesChanged) {
    InsertRow(db_, OrderHeader(), {{"ORDUNIQ", 101}, {"ORDNUMBER", "TAKEN"}});
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").Put("NEW");
    EXPECT_THROW(orders_->Insert(), PlatformError);  // the rules number it 101
    EXPECT_EQ(F(*orders_, "ORDUNIQ").Value().ToInt32(), 0);
    EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), "NEW");
    orders_->Insert();  // numbered 102
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDUNIQ = 102 AND ORDNUMBER = 'NEW'"), 1);
}

TEST_F(ViewEngineTest, RecordGenerateInsertsWhenAsked) {
    orders_->RecordGenerate(false);
    EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), "GEN");
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 0);
    orders_->RecordGenerate(true);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDNUMBER = 'GEN' AND ORDUNIQ = 101"), 1);
}

TEST_F(ViewEngineTest, DuplicateInsertFailsWithMessage) {
    AddOrders({{"A", "1"}});
    orders_->RecordClear();
    F(*orders_, "ORDUNIQ").PutWithoutVerification(1);
    errors_.Clear();
    EXPECT_THROW(orders_->Insert(), PlatformError);
    ASSERT_EQ(errors_.Count(), 1);
    EXPECT_NE(errors_.Text(0).find("already exists"), std::string::npos) << errors_.Text(0);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 1);
}

struct BadPut {
    const char* field;
    Variant value;
    const char* messagePart;
};

TEST_F(ViewEngineTest, BadValuesAreRefusedAndChangeNothing) {
    const std::vector<BadPut> cases = {
        {"CUSTOMER", Variant("1234567890123"), "longer than 12"},
        {"TYPE", Variant("abc"), "not a number"},
        {"TYPE", Variant(40000), "out of range"},
        {"ORDDATE", Variant(20240230), "not a date"},
        {"ORDTIME", Variant(246000), "out of range"},
        {"TOTAL", Variant("12345678901234567"), "does not fit"},
        {"TOTAL", Variant("1234567890123.125"), "15 significant digits"},
    };
    orders_->RecordClear();
    F(*orders_, "CUSTOMER").PutWithoutVerification("KEEP");
    for (const BadPut& c : cases) {
        errors_.Clear();
        Variant before = F(*orders_, c.field).Value();
        EXPECT_THROW(F(*orders_, c.field).PutWithoutVerification(c.value), PlatformError)
            << c.field;
        ASSERT_EQ(errors_.Count(), 1) << c.field;
        EXPECT_NE(errors_.Text(0).find(c.messagePart), std::string::npos) << errors_.Text(0);
        EXPECT_NE(errors_.Text(0).find(c.field), std::string::npos) << errors_.Text(0);
        EXPECT_EQ(F(*orders_, c.field).Value(), before) << c.field;
    }
    // Trailing blanks do not count towards the size.
    F(*orders_, "CUSTOMER").PutWithoutVerification("123456789012    ");
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "123456789012");
}

// A verified put of a list field takes only its entries' values; without verification the
// value goes in as it is.
TEST_F(ViewEngineTest, VerifiedPutOfAListFieldTakesOnlyItsEntries) {
    ViewDef def = OrderHeader();
    def.viewId = "TT0521";
    FieldDef& type = def.fields[static_cast<size_t>(def.PositionOf("TYPE"))];
    type.presentation = kPresentList;
    type.list = {{1, "Active"}, {2, "Standing"}};
    std::unique_ptr<View> orders = company_->OpenView(def);
    orders->RecordClear();
    F(*orders, "TYPE").Put(2);
    for (const Variant& value : {Variant(0), Variant(3), Variant("7")}) {
        errors_.Clear();
        EXPECT_THROW(F(*orders, "TYPE").Put(value), PlatformError) << value.ToText();
        ASSERT_EQ(errors_.Count(), 1);
        EXPECT_NE(errors_.Text(0).find("TYPE"), std::string::npos) << errors_.Text(0);
        EXPECT_NE(errors_.Text(0).find("is not one of its values (1 Active, 2 Standing)"),
                  std::string::npos)
            << errors_.Text(0);
        EXPECT_EQ(F(*orders, "TYPE").Value().ToInt32(), 2);
    }
    F(*orders, "TYPE").PutWithoutVerification(3);
    EXPECT_EQ(F(*orders, "TYPE").Value().ToInt32(), 3);
}

TEST_F(ViewEngineTest, RefusedVerifiedPutRestoresTheRecord) {
    orders_->RecordClear();
    F(*orders_, "CUSTOMER").Put("GOOD");
    errors_.Clear();
    EXPECT_THROW(F(*orders_, "CUSTOMER").Put("REFUSED"), PlatformError);
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "GOOD");
    EXPECT_EQ(F(*orders_, "SALESPER1").Value().ToText(), "REP1");
    ASSERT_EQ(errors_.Count(), 1);
    EXPECT_EQ(errors_.Text(0), "Customer REFUSED is on hold.");
}

TEST_F(ViewEngineTest, HeaderAndLinesAreWrittenInOneTransaction) {
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").Put("NEW");
    for (const char* item : {"A1", "B2", "C3"}) {
        lines_->RecordClear();
        F(*lines_, "ITEM").Put(item);
        F(*lines_, "QTY").Put("2.5");
        lines_->Insert();
    }
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD"), 0);  // kept in memory
    lines_->RecordClear();
    EXPECT_EQ(BrowseTexts(*lines_, "ITEM", "(QTY>1)", true),
              (std::vector<std::string>{"A1", "B2", "C3"}));

    orders_->Insert();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE ORDUNIQ = 101"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD WHERE ORDUNIQ = 101"), 3);
    EXPECT_EQ(Count("SELECT max(LINENUM) FROM TTORDD WHERE ORDUNIQ = 101"), 3);

    // Lines of another order stay out of this order's browse.
    InsertRow(db_, OrderDetail(), {{"ORDUNIQ", 7}, {"LINENUM", 1}, {"ITEM", "OTHER"}});
    lines_->RecordClear();
    EXPECT_EQ(BrowseTexts(*lines_, "ITEM", "", true), (std::vector<std::string>{"A1", "B2", "C3"}));

    // A line added to a saved order is written at once.
    lines_->RecordClear();
    F(*lines_, "ITEM").Put("D4");
    lines_->Insert();
    EXPECT_EQ(Count("SELECT LINENUM FROM TTORDD WHERE ITEM = 'D4'"), 4);

    orders_->Delete();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD WHERE ORDUNIQ = 101"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD"), 1);
}

// Lines kept for an unsaved header browse in key order whatever order they came in, from the
// first or last line or from a key, and a browse goes on past a line deleted under it.
TEST_F(ViewEngineTest, PendingLinesBrowseInKeyOrder) {
    orders_->RecordClear();
    const std::pair<int, const char*> numbered[] = {{3, "C3"}, {1, "A1"}, {2, "B2"}, {0, "D4"}};
    for (const auto& [number, item] : numbered) {
        lines_->RecordClear();
        F(*lines_, "LINENUM").PutWithoutVerification(number);  // 0: the next number
        F(*lines_, "ITEM").Put(item);
        lines_->Insert();
    }
    lines_->RecordClear();
    EXPECT_EQ(BrowseTexts(*lines_, "ITEM", "", true),
              (std::vector<std::string>{"A1", "B2", "C3", "D4"}));
    lines_->RecordClear();
    F(*lines_, "LINENUM").PutWithoutVerification(99);
    EXPECT_EQ(BrowseTexts(*lines_, "ITEM", "(ITEM<>\"C3\")", false),
              (std::vector<std::string>{"D4", "B2", "A1"}));
    ASSERT_TRUE(lines_->GoBottom());
    EXPECT_EQ(F(*lines_, "LINENUM").Value().ToInt32(), 4);
    ASSERT_TRUE(lines_->GoTop());
    EXPECT_EQ(F(*lines_, "ITEM").Value().ToText(), "A1");
    using Items = std::vector<std::string>;
    for (const bool ascending : {true, false}) {
        lines_->RecordClear();
        F(*lines_, "LINENUM").PutWithoutVerification(2);
        const Items expected = ascending ? Items{"B2", "C3", "D4"} : Items{"B2", "A1"};
        EXPECT_EQ(BrowseTexts(*lines_, "ITEM", "", ascending), expected);
    }
    lines_->RecordClear();
    lines_->Browse("", true);
    ASSERT_TRUE(lines_->Fetch());
    ASSERT_TRUE(lines_->Fetch());
    lines_->Delete();
    std::vector<std::string> rest;
    while (lines_->Fetch()) rest.push_back(F(*lines_, "ITEM").Value().ToText());
    EXPECT_EQ(rest, (std::vector<std::string>{"C3", "D4"}));
    orders_->Insert();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD WHERE ITEM <> 'B2'"), 3);
}

TEST_F(ViewEngineTest, FailingLineRollsBackHeaderAndLines) {
    orders_->RecordClear();
    F(*orders_, "ORDNUMBER").Put("NEW");
    for (const char* item : {"A1", "BAD", "C3"}) {
        lines_->RecordClear();
        F(*lines_, "ITEM").Put(item);
        lines_->Insert();
    }
    errors_.Clear();
    EXPECT_THROW(orders_->Insert(), PlatformError);
    ASSERT_EQ(errors_.Count(), 1);
    EXPECT_EQ(errors_.Text(0), "Item BAD does not exist.");
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD"), 0);
    EXPECT_EQ(F(*orders_, "ORDUNIQ").Value().ToInt32(), 0);  // the number was given back
    EXPECT_FALSE(db_.InTransaction());

    // Nothing is lost: mend the bad line and insert again.
    lines_->RecordClear();
    F(*lines_, "ITEM").PutWithoutVerification("BAD");
    lines_->SetOrder(1);
    lines_->Browse("ITEM=\"BAD\"", true);
    ASSERT_TRUE(lines_->Fetch());
    F(*lines_, "ITEM").Put("B2");
    lines_->Update();
    orders_->Insert();
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDD"), 3);
}

// A header's insert that fails at any of its lines leaves every line in memory as it was, and
// the lines' view on the record it held; the lines go to the table in key order, whatever order
// they were added in.
TEST_F(ViewEngineTest, AFailedLineLeavesTheLinesAndTheRecordAsTheyWere) {
    const std::pair<int, const char*> added[] = {{3, "C3"}, {1, "A1"}, {4, "D4"}, {2, "B2"}};
    for (int bad = 0; bad <= 4; ++bad) {  // 4: none fails
        orders_->RecordClear();
        F(*orders_, "ORDNUMBER").Put("NEW" + std::to_string(bad));
        for (const auto& [number, item] : added) {
            lines_->RecordClear();
            F(*lines_, "LINENUM").PutWithoutVerification(number);
            F(*lines_, "ITEM").Put(number == bad + 1 ? "BAD" : item);
            F(*lines_, "QTY").Put(number);
            lines_->Insert();
        }
        lines_->RecordClear();
        F(*lines_, "ITEM").PutWithoutVerification("HELD");
        const auto lines = [&] {
            std::vector<std::string> seen;
            lines_->RecordClear();
            lines_->Browse("", true);
            while (lines_->Fetch()) {
                seen.push_back(std::to_string(F(*lines_, "ORDUNIQ").Value().ToInt32()) + " " +
                               std::to_string(F(*lines_, "LINENUM").Value().ToInt32()) + " " +
                               F(*lines_, "ITEM").Value().ToText() + " " +
                               F(*lines_, "QTY").Value().ToText());
            }
            return seen;
        };
        if (bad == 4) {
            orders_->Insert();
            Statement rows = db_.Prepare("SELECT LINENUM FROM TTORDD ORDER BY rowid");
            std::vector<int> written;
            while (rows.Step()) written.push_back(rows.Column(0).ToInt32());
            EXPECT_EQ(written, (std::vector<int>{1, 2, 3, 4}));
            EXPECT_EQ(F(*lines_, "ITEM").Value().ToText(), "HELD");
            continue;
        }
        EXPECT_THROW(orders_->Insert(), PlatformError) << bad;
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDD"), 0) << bad;
        EXPECT_EQ(F(*lines_, "ITEM").Value().ToText(), "HELD") << bad;
        EXPECT_EQ(F(*lines_, "LINENUM").Value().ToInt32(), 0) << bad;
        std::vector<std::string> expected;
        for (int number = 1; number <= 4; ++number) {
            const std::string item =
                number == bad + 1 ? "BAD"
                                  : std::string(1, 'A' + number - 1) + std::to_string(number);
            expected.push_back("0 " + std::to_string(number) + " " + item + " " +
                               std::to_string(number));
        }
        EXPECT_EQ(lines(), expected) << bad;
    }
}

TEST_F(ViewEngineTest, BrowseSurvivesWritesAcrossBatches) {
    TableWriter writer(db_, OrderHeader());
    for (int i = 1; i <= 600; ++i)
        writer.Insert({{"ORDUNIQ", i}, {"ORDNUMBER", "N" + std::to_string(i)}});
    orders_->RecordClear();
    orders_->Browse("(TOTAL=0)", true);
    int seen = 0;
    while (orders_->Fetch()) {
        F(*orders_, "TOTAL").Put(1);
        orders_->Update();
        ++seen;
    }
    EXPECT_EQ(seen, 600);
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE TOTAL = 1"), 600);
}

// Orders keyed by a decimal uniquifier (not the table's rowid, as in the company database),
// with a second order by number.
const ViewDef& DecimalKeyedOrders() {
    static const ViewDef view = [] {
        ViewDef v;
        v.viewId = "TT0530";
        v.table = "TTORDX";
        v.description = "Test orders keyed by a decimal";
        v.fields = {MakeField(1, "ORDUNIQ", FieldType::Decimal, 15),
                    MakeField(2, "ORDNUMBER", FieldType::Text, 22)};
        v.keys = {{{"ORDUNIQ"}}, {{"ORDNUMBER"}}};
        return v;
    }();
    return view;
}

// A long browse on an order whose segments repeat (ORDNUMBER, ignoring case) still brings
// rows of equal segments in primary-key order, wherever they lie: near the start, where a
// stretch of the index begins or ends, or near the end; and every row once without them.
TEST_F(ViewEngineTest, EqualSegmentsComeInPrimaryKeyOrderAnywhereInALongBrowse) {
    constexpr int kNumbers = 2600;
    CreateTable(db_, DecimalKeyedOrders());
    auto orders = company_->OpenView(DecimalKeyedOrders());
    const auto number = [](int i) {
        std::string digits = std::to_string(i);
        return "N" + std::string(5 - digits.size(), '0') + digits;
    };
    for (int equalAt : {-1, 5, 63, 64, 65, 66, 1000, 1087, 1088, 1089, 1090, 2100, 2599}) {
        SCOPED_TRACE("equal segments at " + std::to_string(equalAt));
        db_.Run("DELETE FROM TTORDX");
        std::vector<std::int64_t> expected;
        {
            Transaction transaction(db_);
            TableWriter writer(db_, DecimalKeyedOrders());
            for (int i = 0; i < kNumbers; ++i) {
                if (i != equalAt) {
                    writer.Insert({{"ORDUNIQ", 3 * i + 1}, {"ORDNUMBER", number(i)}});
                    expected.push_back(3 * i + 1);
                    continue;
                }
                // The higher keys are written first, so the table's own order differs.
                std::string lower = number(i);
                lower[0] = 'n';
                writer.Insert({{"ORDUNIQ", 3 * i + 3}, {"ORDNUMBER", lower}});
                writer.Insert({{"ORDUNIQ", 3 * i + 2}, {"ORDNUMBER", number(i)}});
                writer.Insert({{"ORDUNIQ", 3 * i + 1}, {"ORDNUMBER", number(i)}});
                expected.insert(expected.end(), {3 * i + 1, 3 * i + 2, 3 * i + 3});
            }
            transaction.Commit();
        }
        orders->SetOrder(1);
        orders->RecordClear();
        orders->Browse("", true);
        std::vector<std::int64_t> seen;
        while (orders->Fetch()) seen.push_back(F(*orders, "ORDUNIQ").Value().ToInt64());
        EXPECT_EQ(seen, expected);
    }
}

// A browse opened again after every row (each row is updated, which lets the browse go) goes
// on in order from inside a group of equal segments, from a group's end and from the end of a
// customer's orders, both ways.
TEST_F(ViewEngineTest, ABrowseOpenedAgainAfterEveryRowKeepsItsOrder) {
    std::vector<std::int32_t> byKey;  // customer, number, then ORDUNIQ
    {
        TableWriter writer(db_, OrderHeader());
        std::vector<std::pair<std::string, std::string>> rows;
        for (const char* customer : {"C1", "C2", "C3"})
            for (const char* number : {"A", "A", "A", "B", "C", "C"})
                rows.emplace_back(customer, number);
        // Written last first, so the table's own order is not the browse's.
        for (auto i = static_cast<std::int32_t>(rows.size()); i > 0; --i) {
            const auto& [customer, number] = rows[static_cast<size_t>(i - 1)];
            writer.Insert({{"ORDUNIQ", i}, {"ORDNUMBER", number}, {"CUSTOMER", customer}});
            byKey.insert(byKey.begin(), i);
        }
    }
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        orders_->SetOrder(2);
        orders_->RecordClear();
        if (!ascending) {  // a descending browse starts at the record's key and goes down
            F(*orders_, "CUSTOMER").PutWithoutVerification("Z");
            F(*orders_, "ORDNUMBER").PutWithoutVerification("Z");
        }
        orders_->Browse("", ascending);
        std::vector<std::int32_t> seen;
        while (orders_->Fetch()) {
            seen.push_back(F(*orders_, "ORDUNIQ").Value().ToInt32());
            F(*orders_, "TOTAL").Put(static_cast<std::int32_t>(seen.size()));
            orders_->Update();
        }
        std::vector<std::int32_t> expected = byKey;
        if (!ascending) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(ViewEngineTest, OpenBrowseLetsOtherWritersAndRollbacksThrough) {
    AddOrders({{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}});
    Database other(path_, OpenMode::ReadWrite);
    orders_->SetOrder(1);
    orders_->RecordClear();
    orders_->Browse("", true);
    std::vector<std::string> seen;
    while (orders_->Fetch()) {
        std::string number = F(*orders_, "ORDNUMBER").Value().ToText();
        seen.push_back(number);
        if (number == "A") InsertRow(other, OrderHeader(), {{"ORDUNIQ", 50}, {"ORDNUMBER", "BB"}});
        // A write after another connection's commit must not meet an old read snapshot.
        F(*orders_, "TOTAL").Put(7);
        orders_->Update();
        if (number == "B") {
            // A failing insert rolls back while the browse is open; the browse goes on.
            auto more = company_->OpenView(OrderHeader());
            more->RecordClear();
            F(*more, "ORDUNIQ").PutWithoutVerification(1);
            EXPECT_THROW(more->Insert(), PlatformError);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "BB", "C", "D"}));
    EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE TOTAL = 7"), 5);
}

// A fetched row's fields are read when asked for; whatever happens after the fetch, the record
// shows the row as it was fetched, also once the browse has run out of rows.
TEST_F(ViewEngineTest, AFetchedRowKeepsItsFieldsWhateverComesAfterIt) {
    struct Case {
        const char* what;
        std::function<void(Database&)> afterLastFetch;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Database&) {}},
        {"another desk changes the row",
         [](Database& other) {
             other.Run("UPDATE TTORDH SET CUSTOMER = 'CHANGED', TOTAL = 9 WHERE ORDNUMBER = 'B'");
         }},
        {"another desk deletes the row",
         [](Database& other) { other.Run("DELETE FROM TTORDH WHERE ORDNUMBER = 'B'"); }},
        {"this desk writes another row",
         [this](Database&) {
             auto more = company_->OpenView(OrderHeader());
             more->RecordClear();
             F(*more, "ORDNUMBER").PutWithoutVerification("C");
             more->Insert();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.Run("DELETE FROM TTORDH");
        TableWriter writer(db_, OrderHeader());
        writer.Insert({{"ORDUNIQ", 1}, {"ORDNUMBER", "A"}, {"CUSTOMER", "CA"}, {"TOTAL", 1}});
        writer.Insert({{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "CB"}, {"TOTAL", 2}});
        Database other(path_, OpenMode::ReadWrite);
        orders_->SetOrder(1);
        orders_->RecordClear();
        orders_->Browse("(ORDNUMBER<=\"B\")", true);
        ASSERT_TRUE(orders_->Fetch());
        ASSERT_TRUE(orders_->Fetch());
        EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), "B");
        c.afterLastFetch(other);
        EXPECT_FALSE(orders_->Fetch());
        EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "CB");
        EXPECT_EQ(F(*orders_, "TOTAL").Value().ToInt32(), 2);
        EXPECT_EQ(F(*orders_, "ORDUNIQ").Value().ToInt32(), 2);
    }
}

// A browse opened inside a transaction that ends first reads on in one snapshot: the last row
// is finished as it was fetched, whatever another desk wrote since.
TEST_F(ViewEngineTest, ABrowseOpenedInATransactionKeepsItsSnapshotAfterTheCommit) {
    TableWriter writer(db_, OrderHeader());
    writer.Insert({{"ORDUNIQ", 1}, {"ORDNUMBER", "A"}, {"CUSTOMER", "CA"}, {"TOTAL", 1}});
    writer.Insert({{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "CB"}, {"TOTAL", 2}});
    Database other(path_, OpenMode::ReadWrite);
    orders_->SetOrder(1);
    orders_->RecordClear();
    {
        Transaction transaction(db_);
        orders_->Browse("(ORDNUMBER<=\"B\")", true);
        ASSERT_TRUE(orders_->Fetch());
        transaction.Commit();
    }
    ASSERT_TRUE(orders_->Fetch());
    other.Run("UPDATE TTORDH SET CUSTOMER = 'CHANGED', TOTAL = 9 WHERE ORDNUMBER = 'B'");
    EXPECT_FALSE(orders_->Fetch());
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "CB");
    EXPECT_EQ(F(*orders_, "TOTAL").Value().ToInt32(), 2);
}

// A browse selects the fields its callers have read. A field first read on any row, or once
// the browse has ended, shows that row's value, and so does every later row; the rows are as
// the browse began, whatever another desk commits meanwhile.
TEST_F(ViewEngineTest, AFieldFirstReadOnAnyRowShowsThatRowsValue) {
    constexpr int kRows = 5;
    struct Case {
        const char* what;
        int firstRead;  // the row on which CUSTOMER and TOTAL are first read; past kRows: at the
                        // end
    };
    const std::vector<Case> cases = {{"on the first row", 1},
                                     {"on a middle row", 3},
                                     {"on the last row", kRows},
                                     {"after the browse ended", kRows + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.Run("DELETE FROM TTORDH");
        TableWriter writer(db_, OrderHeader());
        for (int i = 1; i <= kRows; ++i) {
            writer.Insert({{"ORDUNIQ", i},
                           {"ORDNUMBER", "N" + std::to_string(i)},
                           {"CUSTOMER", "C" + std::to_string(i)},
                           {"TOTAL", i * 10}});
        }
        Database other(path_, OpenMode::ReadWrite);
        auto view = company_->OpenView(OrderHeader());  // nothing read from it yet
        view->SetOrder(1);
        view->RecordClear();
        view->Browse("", true);
        const auto row = [&] {
            return F(*view, "CUSTOMER").Value().ToText() + " " +
                   std::to_string(F(*view, "TOTAL").Value().ToInt32());
        };
        std::vector<std::string> seen;
        std::vector<std::string> expected;
        for (int i = 1; view->Fetch(); ++i) {
            if (i == 1) other.Run("UPDATE TTORDH SET CUSTOMER = 'CHANGED', TOTAL = 0");
            seen.push_back(F(*view, "ORDNUMBER").Value().ToText());
            expected.push_back("N" + std::to_string(i));
            if (i < c.firstRead) continue;
            seen.back() += " " + row();
            expected.back() += " C" + std::to_string(i) + " " + std::to_string(i * 10);
        }
        if (c.firstRead > kRows) {
            seen.push_back(row());
            expected.push_back("C5 50");
        }
        EXPECT_EQ(seen, expected);
    }
}

// Between fetches a write comes while only the key of the browse's row was read: the record
// still shows the whole row, and a row written back keeps the fields never read.
TEST_F(ViewEngineTest, AWriteBetweenFetchesSeesWholeRows) {
    struct Case {
        const char* what;
        bool updateTheRow;  // else another view of this desk writes another table
    };
    for (const Case& c :
         {Case{"the browsed view updates its row", true}, Case{"another view writes", false}}) {
        SCOPED_TRACE(c.what);
        db_.Run("DELETE FROM TTORDH");
        db_.Run("DELETE FROM TTORDD");
        TableWriter writer(db_, OrderHeader());
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            writer.Insert({{"ORDUNIQ", i},
                           {"ORDNUMBER", "N" + n},
                           {"CUSTOMER", "C" + n},
                           {"SALESPER3", "S" + n},
                           {"TOTAL", i}});
        }
        auto view = company_->OpenView(OrderHeader());
        auto other = company_->OpenView(OrderDetail());
        view->SetOrder(1);
        view->RecordClear();
        view->Browse("", true);
        std::vector<std::string> seen;
        for (int i = 1; view->Fetch(); ++i) {
            if (c.updateTheRow) {
                F(*view, "TYPE").PutWithoutVerification(2);
                view->Update();
            } else {
                other->RecordClear();
                F(*other, "ORDUNIQ").PutWithoutVerification(i);
                F(*other, "LINENUM").PutWithoutVerification(1);
                other->Insert();
            }
            seen.push_back(F(*view, "CUSTOMER").Value().ToText() + " " +
                           F(*view, "SALESPER3").Value().ToText() + " " +
                           std::to_string(F(*view, "TOTAL").Value().ToInt32()));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"C1 S1 1", "C2 S2 2", "C3 S3 3", "C4 S4 4"}));
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE CUSTOMER = 'C' || ORDUNIQ AND "
                        "SALESPER3 = 'S' || ORDUNIQ AND TOTAL = ORDUNIQ"),
                  4);
        EXPECT_EQ(Count("SELECT count(*) FROM TTORDH WHERE TYPE = 2"), c.updateTheRow ? 4 : 0);
    }
}

TEST_F(ViewEngineTest, GoTopAndGoBottom) {
    AddOrders({{"A", ""}, {"B", ""}, {"C", ""}});
    orders_->SetOrder(1);
    orders_->Browse("", true);
    ASSERT_TRUE(orders_->GoBottom());
    EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), "C");
    ASSERT_TRUE(orders_->GoTop());
    EXPECT_EQ(F(*orders_, "ORDNUMBER").Value().ToText(), "A");
}

TEST_F(ViewEngineTest, UnknownViewAndFieldFailClearly) {
    EXPECT_THROW(company_->OpenView("XX9999"), PlatformError);
    EXPECT_NE(errors_.Text(errors_.Count() - 1).find("XX9999"), std::string::npos);
    EXPECT_THROW(orders_->GetFields().ByName("NOPE"), PlatformError);
    EXPECT_EQ(orders_->GetFields().FindName("nope"), nullptr);
    EXPECT_EQ(orders_->GetFields().ByNumber(3).Name(), "CUSTOMER");
    EXPECT_EQ(orders_->GetFields()[1].Name(), "ORDNUMBER");
}

// Reads the order by number again after a record clear, as the business rules do, and says
// how many statements that stepped.
int StatementsOfReadingAgain(View& orders, const std::string& number) {
    int stepped = 0;
    sqlite3* handle = orders.Company().Db().Handle();
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &stepped);
    orders.RecordClear();
    orders.SetOrder(1);
    orders.GetFields().ByName("ORDNUMBER").PutWithoutVerification(number);
    const bool found = orders.Read();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return found ? stepped : -1;
}

// The row read last is taken back without a statement while the connection's transaction has
// written and rolled back nothing since; any of those, or no transaction, reads it again.
TEST_F(ViewEngineTest, ARowReadAgainInTheSameUnchangedTransactionIsNotReadTwice) {
    struct Case {
        const char* what;
        bool inTransaction;
        std::function<void(Database&, View& other)> between;
        int statements;
        const char* customer;
    };
    const auto renameCustomer = [](View& other) {
        other.RecordClear();
        other.SetOrder(1);
        other.GetFields().ByName("ORDNUMBER").PutWithoutVerification("A");
        ASSERT_TRUE(other.Read());
        other.GetFields().ByName("CUSTOMER").PutWithoutVerification("CHANGED");
        other.Update();
    };
    const std::vector<Case> cases = {
        {"nothing in between", true, [](Database&, View&) {}, 0, "100"},
        {"another view updates the row", true,
         [&](Database&, View& other) { renameCustomer(other); }, 1, "CHANGED"},
        {"a savepoint is rolled back", true,
         [&](Database& db, View& other) {
             Transaction inner(db);
             renameCustomer(other);
         },
         1, "100"},
        {"no transaction", false, [](Database&, View&) {}, 1, "100"},
    };
    AddOrders({{"A", "100"}, {"B", "200"}});
    auto other = company_->OpenView(OrderHeader());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Transaction> transaction;
        if (c.inTransaction) transaction.emplace(db_);
        ASSERT_EQ(StatementsOfReadingAgain(*orders_, "A"), 1);
        c.between(db_, *other);
        EXPECT_EQ(StatementsOfReadingAgain(*orders_, "A"), c.statements);
        EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), c.customer);
        EXPECT_EQ(F(*orders_, "LINES").Value().ToInt32(), 10);
        EXPECT_FALSE(orders_->Dirty());
        // Another order is read, not taken back.
        EXPECT_EQ(StatementsOfReadingAgain(*orders_, "B"), 1);
        EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "200");
    }
}

// A row kept in one transaction is read again in the next, even when this connection wrote
// nothing: a read-only transaction ends without a commit hook, and another desk may have
// changed the row in between.
TEST_F(ViewEngineTest, ARowKeptInOneReadTransactionIsReadAgainInTheNext) {
    AddOrders({{"A", "100"}});
    {
        ReadTransaction first(db_);
        ASSERT_EQ(StatementsOfReadingAgain(*orders_, "A"), 1);
    }
    Database otherDesk;
    otherDesk.Open(path_, OpenMode::ReadWrite);
    otherDesk.Run("UPDATE TTORDH SET CUSTOMER = 'DESK'");
    otherDesk.Close();
    ReadTransaction second(db_);
    EXPECT_EQ(StatementsOfReadingAgain(*orders_, "A"), 1);
    EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), "DESK");
}

// A row counts as read at the stamp of its own table: writes to other tables leave it, and the
// view's own update makes the record the row (no read back). A write to the row's table by
// another view or statement, or a rolled-back savepoint after the update, reads it again; what
// is taken back is what a new view reads.
TEST_F(ViewEngineTest, ARowUpdatedByItsViewOrBesideWritesToOtherTablesIsNotReadAgain) {
    struct Case {
        const char* what;
        std::function<void(Database&, View& own)> between;
        int statements;
        const char* customer;
    };
    const auto updateOwn = [this](View& own) {
        F(own, "CUSTOMER").PutWithoutVerification("OWN ");
        F(own, "TOTAL").PutWithoutVerification(Variant(*Decimal::Parse("12.500")));
        F(own, "ONHOLD").PutWithoutVerification(Variant(true));
        own.Update();
    };
    const std::vector<Case> cases = {
        {"its view updates the row", [&](Database&, View& own) { updateOwn(own); }, 0, "OWN"},
        {"another table is written",
         [](Database& db, View&) {
             TableWriter(db, OrderDetail()).Insert({{"ORDUNIQ", 1}, {"LINENUM", 7}});
         },
         0, "100"},
        {"its update, then a statement writes its table",
         [&](Database& db, View& own) {
             updateOwn(own);
             db.Run("UPDATE TTORDH SET CUSTOMER = 'RAW' WHERE ORDNUMBER = 'A'");
         },
         1, "RAW"},
        {"its update in a savepoint rolled back",
         [&](Database& db, View& own) {
             Transaction inner(db);
             updateOwn(own);
         },
         1, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.Exec("DELETE FROM TTORDH; DELETE FROM TTORDD");
        AddOrders({{"A", "100"}, {"B", "200"}});
        Transaction transaction(db_);
        ASSERT_EQ(StatementsOfReadingAgain(*orders_, "A"), 1);
        c.between(db_, *orders_);
        EXPECT_EQ(StatementsOfReadingAgain(*orders_, "A"), c.statements);
        EXPECT_EQ(F(*orders_, "CUSTOMER").Value().ToText(), c.customer);
        auto fresh = company_->OpenView(OrderHeader());
        ASSERT_EQ(StatementsOfReadingAgain(*fresh, "A"), 1);
        for (int i = 0; i < fresh->GetFields().Count(); ++i)
            EXPECT_EQ(orders_->GetFields()[i].Value(), fresh->GetFields()[i].Value()) << i;
    }
}

// Rules that check before the row is written (an order of customer REFUSED is refused), and
// in `writesElsewhere` first write a line of order 9.
class CheckingRules : public ViewRules {
  public:
    explicit CheckingRules(bool writesElsewhere) : writesElsewhere_(writesElsewhere) {}
    void OnBeforeInsert(View& view) override { Check(view); }
    void OnBeforeUpdate(View& view) override { Check(view); }
    void OnBeforeDelete(View& view) override { Check(view); }
    bool OnlyChecksBefore(WriteKind /*kind*/) const override { return !writesElsewhere_; }

  private:
    void Check(View& view) {
        if (writesElsewhere_)
            InsertRow(view.Company().Db(), OrderDetail(), {{"ORDUNIQ", 9}, {"LINENUM", 1}});
        if (view.GetFields().ByName("CUSTOMER").Value().ToText() == "REFUSED")
            Refuse("Customer REFUSED is on hold.");
    }
    bool writesElsewhere_;
};

int savepointStatements = 0;

int CountSavepointStatements(unsigned, void*, void* statement, void*) {
    const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    for (const char* word : {"SAVEPOINT", "RELEASE", "ROLLBACK TO"})
        if (sql.rfind(word, 0) == 0) ++savepointStatements;
    return 0;
}

// Inside the caller's transaction, an insert or update whose rules only check before it is one
// statement and takes no savepoint; one whose rules write, and every delete (its details go
// with it), takes its own. Whichever it is, a failing write leaves both tables as they were.
TEST_F(ViewEngineTest, OnlyAWriteOfMoreThanOneStatementTakesASavepoint) {
    enum Kind { kInsert, kUpdate, kDelete };
    struct Case {
        const char* what;
        Kind kind;
        int order;  // the order inserted, or read to update or delete
        bool fails;
        int checking;  // savepoint statements with rules that only check
        int writing;   // with rules that write another row
    };
    const std::vector<Case> cases = {
        {"insert", kInsert, 4, false, 0, 2},
        {"insert of a key that exists", kInsert, 2, true, 0, 3},
        {"update", kUpdate, 1, false, 0, 2},
        {"update to a key that exists", kUpdate, 1, true, 0, 3},
        {"update refused", kUpdate, 3, true, 0, 3},
        {"delete", kDelete, 1, false, 2, 2},
        {"delete refused", kDelete, 3, true, 3, 3},
    };
    const auto tables = [this] {
        std::string rows;
        for (const char* sql :
             {"SELECT ORDUNIQ || ' ' || CUSTOMER || ' ' || TOTAL FROM TTORDH ORDER BY ORDUNIQ",
              "SELECT ORDUNIQ || ' ' || LINENUM FROM TTORDD ORDER BY ORDUNIQ, LINENUM"}) {
            Statement query = db_.Prepare(sql);
            while (query.Step()) rows += query.Column(0).ToText() + ";";
        }
        return rows;
    };
    for (const bool writesElsewhere : {false, true}) {
        RuleRegistry registry;
        registry.Register("TT0520", std::make_shared<CheckingRules>(writesElsewhere));
        CompanyDatabase company(db_, errors_, &registry);
        std::unique_ptr<View> orders = company.OpenView(OrderHeader());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (writesElsewhere ? ", rules write" : ""));
            db_.Run("DELETE FROM TTORDD");
            db_.Run("DELETE FROM TTORDH");
            AddOrders({{"A", "C1"}, {"B", "C1"}, {"R", "REFUSED"}});
            Transaction transaction(db_);
            const std::string before = tables();
            orders->RecordClear();
            F(*orders, "ORDUNIQ").PutWithoutVerification(c.order);
            if (c.kind != kInsert) {
                ASSERT_TRUE(orders->Read());
            }
            savepointStatements = 0;
            sqlite3_trace_v2(db_.Handle(), SQLITE_TRACE_STMT, CountSavepointStatements, nullptr);
            const auto write = [&] {
                if (c.kind == kInsert) orders->Insert();
                if (c.kind == kUpdate) {
                    F(*orders, "TOTAL").PutWithoutVerification(5);
                    if (c.fails) F(*orders, "ORDUNIQ").PutWithoutVerification(2);
                    orders->Update();
                }
                if (c.kind == kDelete) orders->Delete();
            };
            if (c.fails) {
                EXPECT_THROW(write(), PlatformError);
            } else {
                write();
            }
            sqlite3_trace_v2(db_.Handle(), 0, nullptr, nullptr);
            EXPECT_EQ(savepointStatements, writesElsewhere ? c.writing : c.checking);
            EXPECT_EQ(tables() == before, c.fails);
        }
    }
}

}  // namespace
}  // namespace storetest
