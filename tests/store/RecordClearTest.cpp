/*
 * Checks that a view which has been used gives the same record after RecordClear as a view opened
 * a moment ago. Every case runs a path of puts, reads, browses or writes on the fixture's composed
 * order and lines views, then compares field by field with a fresh view that was cleared and,
 * where needed, given a few puts. NotingRules change further fields during those paths, so there
 * is more to reset than the test itself wrote. The views live through all cases of a test, while a
 * transaction per case takes the table rows back.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/TableWriter.h"
#include "platform/store/Transaction.h"
#include "platform/store/ViewRules.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

// `view` with a text field without a column (NOTE) and a place holder at its end.
ViewDef WithNote(const ViewDef& view) {
    // Works on a copy, because OrderHeader and OrderDetail hand out shared static definitions.
    ViewDef noted = view;
    // Numbers go on after the last field: the header has 14 fields, so NOTE is 15 and FILLER 16;
    // the detail has 5, so they are 6 and 7.
    const int number = static_cast<int>(view.fields.size()) + 1;
    noted.fields.push_back(MakeField(number, "NOTE", FieldType::Text, 20));
    noted.fields.back().stored = false;
    noted.fields.push_back(MakeField(number + 1, "FILLER", FieldType::Int16, 2));
    noted.fields.back().stored = false;
    noted.fields.back().filler = true;
    return noted;
}

const ViewDef& NotedHeader() {
    static const ViewDef view = WithNote(OrderHeader());
    return view;
}

const ViewDef& NotedDetail() {
    static const ViewDef view = WithNote(OrderDetail());
    return view;
}

// Rules that write stored fields and the field without a column on their own.
class NotingRules : public ViewRules {
  public:
    // Writes NOTE and SALESPER1 before it refuses, so a refused put has more than CUSTOMER to
    // undo. After GOOD and then REFUSED, NOTE must read PUT GOOD again.
    void OnPut(View& view, Field& field) override {
        if (field.Name() != "CUSTOMER") return;
        Put(view, "NOTE", "PUT " + field.Value().ToText());
        Put(view, "SALESPER1", "REP1");
        if (field.Value().ToText() == "REFUSED") Refuse("Customer REFUSED is on hold.");
    }
    // NOTE is set before BAD is refused, which gives the undo of a failed insert something to take
    // back. BAD is refused before it gets a number.
    void OnBeforeInsert(View& view) override {
        Put(view, "NOTE", "INSERTED");
        if (view.GetFields().ByName("ORDNUMBER").Value().ToText() == "BAD")
            Refuse("Order BAD is refused.");
        Field& id = view.GetFields().ByName("ORDUNIQ");
        // A key that was put stays; 0 is replaced by the next number, 101 for the first. The
        // counter is not part of the transaction, so a rollback does not lower it.
        if (id.Value().ToInt32() == 0) id.PutWithoutVerification(++lastNumber_);
    }
    void OnProcess(View& view) override {
        Put(view, "NOTE", "PROCESSED");
        Put(view, "TYPE", 5);
    }

  private:
    // Puts without verification, so that a write made by the rules does not run OnPut again.
    static void Put(View& view, const char* name, const Variant& value) {
        view.GetFields().ByName(name).PutWithoutVerification(value);
    }
    int lastNumber_ = 100;
};

// A cleared record holds what a newly opened view's cleared record holds, whatever wrote the
// record before: puts, reads, fetches, lines in memory, inserts, refusals, Process.
class RecordClearTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Rules are registered for the header's view id alone; NOTE in a line holds just what a
        // test puts there.
        rules_.Register("TT0520", std::make_shared<NotingRules>());
        company_ = std::make_unique<CompanyDatabase>(db_, errors_, &rules_);
        orders_ = company_->OpenView(NotedHeader());
        lines_ = company_->OpenView(NotedDetail());
        orders_->Compose({lines_.get()});
        // The rows are written through the plain definition and read through the noted one; both
        // name the same table.
        TableWriter writer(db_, OrderHeader());
        // The two orders fill different fields, A a TOTAL and B a TYPE, so a value left over from
        // one shows when the other is expected. Both lines belong to order 1.
        writer.Insert({{"ORDUNIQ", 1}, {"ORDNUMBER", "A"}, {"CUSTOMER", "100"}, {"TOTAL", "9.5"}});
        writer.Insert({{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "200"}, {"TYPE", 2}});
        for (int line = 1; line <= 2; ++line) {
            InsertRow(db_, OrderDetail(),
                      {{"ORDUNIQ", 1},
                       {"LINENUM", line},
                       {"ITEM", "I" + std::to_string(line)},
                       {"QTY", "3"},
                       {"LOCATION", "WH"}});
        }
    }

    Field& F(View& view, const char* name) { return view.GetFields().ByName(name); }

    // Key order 1 is ORDNUMBER. A failed ASSERT leaves just this helper, and the calling case goes
    // on.
    void ReadOrder(const char* number) {
        orders_->RecordClear();
        orders_->SetOrder(1);
        F(*orders_, "ORDNUMBER").PutWithoutVerification(number);
        ASSERT_TRUE(orders_->Read());
    }

    // Leaves the order unsaved, so its two lines stay in memory. LINENUM is not put, and the lines
    // get 1 and 2, which is how a case can read P1 by line number 1.
    void AddPendingLines() {
        orders_->RecordClear();
        F(*orders_, "ORDNUMBER").Put("NEW");
        for (const char* item : {"P1", "P2"}) {
            lines_->RecordClear();
            F(*lines_, "ITEM").Put(item);
            F(*lines_, "NOTE").Put(std::string("NOTE ") + item);
            lines_->Insert();
        }
    }

    // Every field of `view` equals the field of a newly opened view of `def`, cleared, but for
    // the order's key in the lines, which is the order's.
    void ExpectCleared(View& view, const ViewDef& def, const std::string& what) {
        SCOPED_TRACE(what);
        auto fresh = company_->OpenView(def);
        fresh->RecordClear();
        // The fresh lines view is not composed with an order and so has no key to take over. With
        // order A read, the lines are expected to hold ORDUNIQ 1.
        if (&view == lines_.get()) {
            F(*fresh, "ORDUNIQ").PutWithoutVerification(F(*orders_, "ORDUNIQ").Value());
        }
        // Both views have the same definition, so one index means the same field in each. NOTE and
        // FILLER are compared too, and a difference does not stop the loop, so one run reports all
        // differing fields.
        for (int i = 0; i < fresh->GetFields().Count(); ++i) {
            const Variant& value = view.GetFields()[i].Value();
            const Variant& cleared = fresh->GetFields()[i].Value();
            EXPECT_TRUE(value == cleared) << def.fields[static_cast<size_t>(i)].name << " holds "
                                          << value.ToText() << ", not " << cleared.ToText();
        }
    }

    // Every field of `view` equals the field of a newly opened view of `def`, cleared, then
    // given `puts`.
    void ExpectPut(View& view, const ViewDef& def,
                   const std::vector<std::pair<const char*, Variant>>& puts) {
        // Unlike ExpectCleared, this adds no order key for the lines: a case that expects ORDUNIQ
        // other than 0 must list it.
        auto fresh = company_->OpenView(def);
        fresh->RecordClear();
        // These puts run no rules, so values that the rules fill in must be listed among the puts
        // as well.
        for (const auto& [name, value] : puts) F(*fresh, name).PutWithoutVerification(value);
        for (int i = 0; i < fresh->GetFields().Count(); ++i) {
            const Variant& value = view.GetFields()[i].Value();
            const Variant& expected = fresh->GetFields()[i].Value();
            EXPECT_TRUE(value == expected) << def.fields[static_cast<size_t>(i)].name << " holds "
                                           << value.ToText() << ", not " << expected.ToText();
        }
    }

    // The clear gives the line its order's key, and LINENUM completes it, so the order must be on
    // the wanted row first. Returns false when that order has no such line.
    bool ReadLine(int line) {
        lines_->RecordClear();
        F(*lines_, "LINENUM").PutWithoutVerification(line);
        return lines_->Read();
    }

    RuleRegistry rules_;
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> orders_;
    std::unique_ptr<View> lines_;
};

TEST_F(RecordClearTest, AClearedRecordHoldsWhatANewViewHoldsAfterEveryWritePath) {
    struct Case {
        const char* what;
        bool lines;  // the path ends on the lines, which are cleared first
        std::function<void()> path;
    };
    const std::vector<Case> cases = {
        {"put of a stored field", false,
         [&] {
             orders_->RecordClear();
             // The rules also set NOTE to PUT 300 and SALESPER1 to REP1 here; both have to go with
             // the clear.
             F(*orders_, "CUSTOMER").Put("300");
             F(*orders_, "TOTAL").Put("12.25");
         }},
        {"put of a field without a column", false,
         [&] {
             orders_->RecordClear();
             F(*orders_, "NOTE").Put("SET");
             F(*orders_, "LINES").PutWithoutVerification(4);
         }},
        {"read", false, [&] { ReadOrder("A"); }},
        {"read, then puts", false,
         [&] {
             ReadOrder("B");
             F(*orders_, "CUSTOMER").Put("400");
         }},
        {"read taken back after a clear", false,
         [&] {
             // Reading the same row twice in one unchanged transaction lets the view take the row
             // back without a statement. The clear inside the second ReadOrder must not have
             // damaged what it kept.
             Transaction transaction(db_);
             ReadOrder("A");
             ReadOrder("A");
             EXPECT_EQ(F(*orders_, "TOTAL").Value().ToText(), "9.5");
         }},
        {"fetch of a browse", false,
         [&] {
             orders_->RecordClear();
             orders_->Browse("", true);
             ASSERT_TRUE(orders_->Fetch());
             ASSERT_TRUE(orders_->Fetch());
         }},
        {"fetch of a browse of lines", true,
         [&] {
             // The order is read first because the lines browse within their order.
             ReadOrder("A");
             lines_->RecordClear();
             lines_->Browse("", true);
             // One of the two lines is fetched, so the browse still has a row to give when the
             // clear comes.
             ASSERT_TRUE(lines_->Fetch());
             F(*lines_, "NOTE").Put("FETCHED");
         }},
        {"a line in memory browsed", true,
         [&] {
             AddPendingLines();
             lines_->RecordClear();
             lines_->Browse("", true);
             ASSERT_TRUE(lines_->Fetch());
             ASSERT_TRUE(lines_->Fetch());
             // NOTE has no column, so this value can only come from the line kept in memory.
             EXPECT_EQ(F(*lines_, "NOTE").Value().ToText(), "NOTE P2");
         }},
        {"a line in memory read", true,
         [&] {
             AddPendingLines();
             lines_->RecordClear();
             F(*lines_, "LINENUM").PutWithoutVerification(1);
             ASSERT_TRUE(lines_->Read());
             EXPECT_EQ(F(*lines_, "NOTE").Value().ToText(), "NOTE P1");
         }},
        {"an insert with lines", false,
         [&] {
             AddPendingLines();
             orders_->Insert();
         }},
        {"an insert with lines, the lines", true,
         [&] {
             AddPendingLines();
             // The lines are cleared while the order holds its new number. That is 102 here,
             // because the case before used 101 and the rollback did not give it back.
             orders_->Insert();
         }},
        {"an undo after a refused put", false,
         [&] {
             orders_->RecordClear();
             F(*orders_, "CUSTOMER").Put("GOOD");
             EXPECT_THROW(F(*orders_, "CUSTOMER").Put("REFUSED"), PlatformError);
             EXPECT_EQ(F(*orders_, "NOTE").Value().ToText(), "PUT GOOD");
         }},
        {"an undo after a refused insert", false,
         [&] {
             orders_->RecordClear();
             F(*orders_, "ORDNUMBER").Put("BAD");
             // By the time of the refusal the rules have set NOTE to INSERTED, which the undo and
             // then the clear must remove.
             EXPECT_THROW(orders_->Insert(), PlatformError);
         }},
        {"an update", false,
         [&] {
             ReadOrder("A");
             F(*orders_, "CUSTOMER").Put("500");
             orders_->Update();
         }},
        {"process", false,
         [&] {
             ReadOrder("B");
             // The rules put TYPE 5 over the 2 that was read from row B.
             orders_->Process();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction transaction(db_);  // rolled back: every case starts from the same rows
        c.path();
        // Refused puts and inserts leave messages in the shared stack; dropping them keeps one
        // case's errors out of the next.
        errors_.Clear();
        // The lines are cleared while the order still stands on its row, so the key they take over
        // may be other than 0. The checks below clear the order first and then the lines again.
        if (c.lines) {
            lines_->RecordClear();
            ExpectCleared(*lines_, NotedDetail(), "the lines");
        }
        orders_->RecordClear();
        ExpectCleared(*orders_, NotedHeader(), "the order");
        lines_->RecordClear();
        ExpectCleared(*lines_, NotedDetail(), "the lines after the order");
    }
}

// A clear after a row was loaded leaves resetting the stored fields to the next operation (a
// read that finds its row replaces them): whatever follows sees the record a clear gives.
TEST_F(RecordClearTest, WhatFollowsAClearAfterALoadSeesTheClearedRecord) {
    using Puts = std::vector<std::pair<const char*, Variant>>;
    struct Case {
        const char* what;
        std::function<void()> path;
        // Points to a view that the fixture owns.
        View* view;
        Puts expected;  // puts on a cleared record that give the record expected
    };
    // Brings the order to the state under test: row A was loaded and cleared, and no field has
    // been touched since.
    const auto clearedAfterA = [&] {
        ReadOrder("A");
        orders_->RecordClear();
        orders_->SetOrder(1);
    };
    const std::vector<Case> cases = {
        {"a read that finds nothing",
         [&] {
             clearedAfterA();
             // Of row A nothing may come back, neither CUSTOMER 100 nor TOTAL 9.5; the failed read
             // keeps just the key that was put.
             F(*orders_, "ORDNUMBER").PutWithoutVerification("Z");
             EXPECT_FALSE(orders_->Read());
         },
         orders_.get(),
         {{"ORDNUMBER", "Z"}}},
        {"puts, then a read that finds nothing",
         [&] {
             clearedAfterA();
             // These puts skip the rules, so NOTE stays KEPT and SALESPER1 stays empty.
             F(*orders_, "CUSTOMER").PutWithoutVerification("900");
             F(*orders_, "NOTE").PutWithoutVerification("KEPT");
             F(*orders_, "ORDNUMBER").PutWithoutVerification("Z");
             EXPECT_FALSE(orders_->Read());
         },
         orders_.get(),
         {{"CUSTOMER", "900"}, {"NOTE", "KEPT"}, {"ORDNUMBER", "Z"}}},
        {"puts, then a read that finds its row",
         [&] {
             clearedAfterA();
             // The row found replaces this put: B was written without a TOTAL, so the 4 must be
             // gone after the read.
             F(*orders_, "TOTAL").PutWithoutVerification("4");
             F(*orders_, "ORDNUMBER").PutWithoutVerification("B");
             EXPECT_TRUE(orders_->Read());
         },
         orders_.get(),
         {{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "200"}, {"TYPE", 2}}},
        {"a read by another key order",
         [&] {
             clearedAfterA();
             orders_->SetOrder(0);
             F(*orders_, "ORDUNIQ").PutWithoutVerification(2);
             EXPECT_TRUE(orders_->Read());
         },
         orders_.get(),
         {{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "200"}, {"TYPE", 2}}},
        {"a second clear",
         [&] {
             clearedAfterA();
             F(*orders_, "TOTAL").PutWithoutVerification("4");
             F(*orders_, "NOTE").PutWithoutVerification("GONE");
             orders_->RecordClear();
         },
         orders_.get(),
         {}},
        {"a refused put",
         [&] {
             clearedAfterA();
             // The undo must lead back to the cleared record, not to row A, which was loaded
             // before the clear.
             EXPECT_THROW(F(*orders_, "CUSTOMER").Put("REFUSED"), PlatformError);
         },
         orders_.get(),
         {}},
        {"a verified put",
         [&] {
             clearedAfterA();
             F(*orders_, "CUSTOMER").Put("700");
         },
         orders_.get(),
         {{"CUSTOMER", "700"}, {"NOTE", "PUT 700"}, {"SALESPER1", "REP1"}}},
        {"a browse that finds nothing",
         [&] {
             clearedAfterA();
             // The customers are 100 and 200, so the filter matches no row and the record stays
             // cleared.
             orders_->Browse("CUSTOMER = \"999\"", true);
             EXPECT_FALSE(orders_->Fetch());
         },
         orders_.get(),
         {}},
        {"an insert, read back",
         [&] {
             clearedAfterA();
             F(*orders_, "ORDNUMBER").PutWithoutVerification("C");
             EXPECT_FALSE(orders_->Read());
             // With a key given, the rules do not number the order. Had the insert written fields
             // left from A, reading C back would show them; NOTE is not expected, as INSERTED was
             // never stored.
             F(*orders_, "ORDUNIQ").PutWithoutVerification(3);
             orders_->Insert();
             ReadOrder("C");
         },
         orders_.get(),
         {{"ORDUNIQ", 3}, {"ORDNUMBER", "C"}}},
        {"an update after a read that found its row",
         [&] {
             clearedAfterA();
             F(*orders_, "ORDNUMBER").PutWithoutVerification("B");
             ASSERT_TRUE(orders_->Read());
             F(*orders_, "SALESPER2").PutWithoutVerification("S2");
             orders_->Update();
             ReadOrder("B");
         },
         orders_.get(),
         {{"ORDUNIQ", 2},
          {"ORDNUMBER", "B"},
          {"CUSTOMER", "200"},
          {"TYPE", 2},
          {"SALESPER2", "S2"}}},
        {"a line read that finds nothing",
         [&] {
             ReadOrder("A");
             ASSERT_TRUE(ReadLine(1));
             EXPECT_FALSE(ReadLine(9));
         },
         lines_.get(),
         {{"ORDUNIQ", 1}, {"LINENUM", 9}}},
        {"a line read after another",
         [&] {
             ReadOrder("A");
             ASSERT_TRUE(ReadLine(1));
             ASSERT_TRUE(ReadLine(2));
         },
         lines_.get(),
         {{"ORDUNIQ", 1}, {"LINENUM", 2}, {"ITEM", "I2"}, {"QTY", "3"}, {"LOCATION", "WH"}}},
        {"the lines after their order's clear",
         [&] {
             ReadOrder("A");
             ASSERT_TRUE(ReadLine(1));
             orders_->RecordClear();
         },
         lines_.get(),
         {{"LINENUM", 1}, {"ITEM", "I1"}, {"QTY", "3"}, {"LOCATION", "WH"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction transaction(db_);  // rolled back: every case starts from the same rows
        c.path();
        errors_.Clear();
        ExpectPut(*c.view, c.view == lines_.get() ? NotedDetail() : NotedHeader(), c.expected);
    }
}

// The lines take their order's key when the order moves (read, clear, insert), not when its key
// is put afterwards; a key the lines are given after the move stays theirs.
TEST_F(RecordClearTest, LinesHoldTheirOrdersKeyAsItWasWhenTheOrderMoved) {
    using Puts = std::vector<std::pair<const char*, Variant>>;
    // Names no ORDUNIQ, so as it stands it expects key 0, the key of a cleared order.
    const Puts line1 = {{"LINENUM", 1}, {"ITEM", "I1"}, {"QTY", "3"}, {"LOCATION", "WH"}};
    // Takes the puts by value, so line1 itself stays unchanged for the other cases.
    const auto with = [&](Puts puts, const char* name, const Variant& value) {
        puts.emplace_back(name, value);
        return puts;
    };
    // The line takes key 1 when read and 0 when its order is cleared; the cases go on from there.
    const auto orderCleared = [&] {
        ReadOrder("A");
        ASSERT_TRUE(ReadLine(1));
        orders_->RecordClear();
    };
    struct Case {
        const char* what;
        std::function<void()> path;
        Puts expected;
    };
    const std::vector<Case> cases = {
        {"the order's key put",
         [&] {
             orderCleared();
             // Putting a key does not move the order, so the line keeps 0 and does not take 7.
             F(*orders_, "ORDUNIQ").PutWithoutVerification(7);
         },
         line1},
        {"the order's key put, verified",
         [&] {
             orderCleared();
             F(*orders_, "ORDUNIQ").Put(7);
         },
         line1},
        {"the order's key put twice",
         [&] {
             orderCleared();
             F(*orders_, "ORDUNIQ").PutWithoutVerification(7);
             // The order's key ends at its old value, and the 7 in between must leave no trace in
             // the line.
             F(*orders_, "ORDUNIQ").PutWithoutVerification(0);
         },
         line1},
        {"the line's key put after the order moved",
         [&] {
             ReadOrder("A");
             ASSERT_TRUE(ReadLine(1));
             // This move gives the line key 2; the 5 put into the line afterwards must win over
             // it.
             ReadOrder("B");
             F(*lines_, "ORDUNIQ").PutWithoutVerification(5);
         },
         with(line1, "ORDUNIQ", 5)},
        {"an order inserted, its key set by its rules",
         [&] {
             orderCleared();
             F(*orders_, "ORDNUMBER").PutWithoutVerification("N");
             // Expects 101, the first number of this test's own rules object. A case placed before
             // this one that lets the rules number an order would shift it.
             orders_->Insert();
         },
         with(line1, "ORDUNIQ", 101)},
        {"an order insert refused",
         [&] {
             orderCleared();
             F(*orders_, "ORDNUMBER").PutWithoutVerification("BAD");
             // BAD is refused before it is numbered, so the order has not moved and the line keeps
             // 0.
             EXPECT_THROW(orders_->Insert(), PlatformError);
         },
         line1},
        {"the order read, then cleared",
         [&] {
             orderCleared();
             ReadOrder("B");
             orders_->RecordClear();
         },
         line1},
        {"the order read by its key",
         [&] {
             orderCleared();
             orders_->SetOrder(0);
             F(*orders_, "ORDUNIQ").PutWithoutVerification(2);
             // The put of 2 alone would not reach the line; the read that finds row B does.
             ASSERT_TRUE(orders_->Read());
         },
         with(line1, "ORDUNIQ", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction transaction(db_);  // rolled back: every case starts from the same rows
        c.path();
        errors_.Clear();
        ExpectPut(*lines_, NotedDetail(), c.expected);
    }
}

}  // namespace
}  // namespace storetest
