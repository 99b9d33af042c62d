#include <functional>
#include <memory>
#include <string>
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
    ViewDef noted = view;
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
    void OnPut(View& view, Field& field) override {
        if (field.Name() != "CUSTOMER") return;
        Put(view, "NOTE", "PUT " + field.Value().ToText());
        Put(view, "SALESPER1", "REP1");
        if (field.Value().ToText() == "REFUSED") Refuse("Customer REFUSED is on hold.");
    }
    void OnBeforeInsert(View& view) override {
        Put(view, "NOTE", "INSERTED");
        if (view.GetFields().ByName("ORDNUMBER").Value().ToText() == "BAD")
            Refuse("Order BAD is refused.");
        Field& id = view.GetFields().ByName("ORDUNIQ");
        if (id.Value().ToInt32() == 0) id.PutWithoutVerification(++lastNumber_);
    }
    void OnProcess(View& view) override {
        Put(view, "NOTE", "PROCESSED");
        Put(view, "TYPE", 5);
    }

  private:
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
        rules_.Register("TT0520", std::make_shared<NotingRules>());
        company_ = std::make_unique<CompanyDatabase>(db_, errors_, &rules_);
        orders_ = company_->OpenView(NotedHeader());
        lines_ = company_->OpenView(NotedDetail());
        orders_->Compose({lines_.get()});
        TableWriter writer(db_, OrderHeader());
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

    void ReadOrder(const char* number) {
        orders_->RecordClear();
        orders_->SetOrder(1);
        F(*orders_, "ORDNUMBER").PutWithoutVerification(number);
        ASSERT_TRUE(orders_->Read());
    }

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
        if (&view == lines_.get()) {
            F(*fresh, "ORDUNIQ").PutWithoutVerification(F(*orders_, "ORDUNIQ").Value());
        }
        for (int i = 0; i < fresh->GetFields().Count(); ++i) {
            const Variant& value = view.GetFields()[i].Value();
            const Variant& cleared = fresh->GetFields()[i].Value();
            EXPECT_TRUE(value == cleared) << def.fields[static_cast<size_t>(i)].name << " holds "
                                          << value.ToText() << ", not " << cleared.ToText();
        }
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
             ReadOrder("A");
             lines_->RecordClear();
             lines_->Browse("", true);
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
             orders_->Process();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction transaction(db_);  // rolled back: every case starts from the same rows
        c.path();
        errors_.Clear();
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

}  // namespace
}  // namespace storetest
