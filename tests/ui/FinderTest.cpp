/*
 * Runs the finder, the field edit control and the data source against two small tables in a
 * scratch company database. The fixture fills the tables through views and builds an opener that
 * turns a view id into an open view; finders, controls and data sources reach records through that
 * opener. The form is given headless desktop services, so a test queues the finder's answer
 * beforehand and reads the message boxes afterwards. Controls are bound either to a free-standing
 * field or to a field of an open view. Views have to close before the company and its database,
 * which fixes the order of the teardown.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/ViewFieldBinding.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace platform;
using namespace platform::ui;
using store::FieldType;

// The name also serves as the description, so a definition made here has no separate wording for
// the two.
store::FieldDef MakeField(int number, const std::string& name, FieldType type, int size) {
    store::FieldDef field;
    field.number = number;
    field.name = name;
    field.description = name;
    field.type = type;
    field.size = size;
    return field;
}

store::ViewDef Customers() {
    store::ViewDef v;
    v.viewId = "TT0400";
    v.table = "TTCUS";
    v.description = "Test customers";
    v.fields = {MakeField(1, "IDCUST", FieldType::Text, 12),
                MakeField(2, "NAMECUST", FieldType::Text, 60),
                MakeField(3, "IDGRP", FieldType::Text, 6)};
    // The position in this list is the order number the tests use: 0 sorts by IDCUST, 1 by
    // NAMECUST. IDCUST ends the second key so that customers of the same name still differ in it.
    v.keys = {{{"IDCUST"}}, {{"NAMECUST", "IDCUST"}}};
    return v;
}

store::ViewDef OptionalSetup() {
    store::ViewDef v;
    v.viewId = "TT0500";
    v.table = "TTOPTS";
    v.description = "Test optional field set-up";
    v.fields = {MakeField(1, "LOCATION", FieldType::Int16, 2),
                MakeField(2, "OPTFIELD", FieldType::Text, 12)};
    // LOCATION leads the key, so records sort by location first and the same OPTFIELD may stand
    // under several locations.
    v.keys = {{{"LOCATION", "OPTFIELD"}}};
    return v;
}

class FinderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Open((dir_ / "company.db").string(), store::OpenMode::Create);
        store::CreateTable(db_, customers_);
        store::CreateTable(db_, setup_);
        company_ = std::make_unique<store::CompanyDatabase>(db_, errors_);
        // Ids go in as 1200, 1100, 1400, 1300, neither in id order nor in name order, so a sorted
        // listing can only come from the key the finder chose.
        AddCustomer("1200", "Mr. Ronald Black", "RTL");
        AddCustomer("1100", "Bargain Mart", "RTL");
        AddCustomer("1400", "Ace Hardware", "WHS");
        AddCustomer("1300", "Ronald's Outlet", "WHS");
        AddSetup(0, "1100");
        AddSetup(0, "1400");
        AddSetup(1, "1200");
        // The two test definitions are not looked up by id elsewhere: their ids are matched here
        // and the whole definition is passed on, while other ids go to the company by name. The
        // lambda uses company_, so it must not be called once TearDown has reset it.
        opener_ = [this](const std::string& id) -> std::unique_ptr<store::View> {
            if (id == customers_.viewId) return company_->OpenView(customers_);
            if (id == setup_.viewId) return company_->OpenView(setup_);
            return company_->OpenView(id);
        };
        form_.SetServices(desktop_.Services());
    }
    void TearDown() override {
        form_.Remove("adsCustomers");  // views close before their database
        form_.Remove("adsSetup");
        // The company was built on db_, so it goes before the database is closed.
        company_.reset();
        db_.Close();
    }

    // Each call opens its own view, clears the record so that no field keeps an earlier value, and
    // inserts; the view closes on return. It needs company_, so SetUp calls it only after making
    // that.
    void AddCustomer(const std::string& id, const std::string& name, const std::string& group) {
        auto view = company_->OpenView(customers_);
        view->RecordClear();
        view->GetFields().ByName("IDCUST").Put(Variant(id));
        view->GetFields().ByName("NAMECUST").Put(Variant(name));
        view->GetFields().ByName("IDGRP").Put(Variant(group));
        view->Insert();
    }
    void AddSetup(int location, const std::string& field) {
        auto view = company_->OpenView(setup_);
        view->RecordClear();
        // LOCATION is an Int16 field, so the int is narrowed to give the Variant the field's own
        // type.
        view->GetFields().ByName("LOCATION").Put(Variant(static_cast<std::int16_t>(location)));
        view->GetFields().ByName("OPTFIELD").Put(Variant(field));
        view->Insert();
    }
    // Takes the first displayed column, which is the first entry of DisplayFieldIDs and not field
    // number 1. A row without display columns makes at(0) throw.
    static std::vector<std::string> FirstColumn(const std::vector<FinderRow>& rows) {
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(row.display.at(0));
        return texts;
    }

    // Members are built in this order and destroyed in reverse: dir_ needs scratch_ first, and the
    // folder outlives the database kept in it.
    testsupport::ScratchFolder scratch_{"qzuifinder-"};
    std::filesystem::path dir_ = scratch_.Path();
    store::Database db_;
    ErrorStack errors_;
    std::unique_ptr<store::CompanyDatabase> company_;
    store::ViewDef customers_ = Customers();
    store::ViewDef setup_ = OptionalSetup();
    ViewOpener opener_;
    HeadlessServices desktop_;
    Form form_{"frmTest"};
};

TEST_F(FinderTest, ListsInViewOrderUnderTheFilterAndSearches) {
    ViewFinder finder;
    finder.ViewID = "TT0400";
    finder.ViewOrder = 1;
    // The columns follow this list, not the field numbers: the name comes first, then the id.
    finder.DisplayFieldIDs = {2, 1};
    finder.SearchFieldIDs = {2};
    finder.ReturnFieldIDs = {1};
    EXPECT_EQ(FirstColumn(finder.List(opener_)),
              (std::vector<std::string>{"Ace Hardware", "Bargain Mart", "Mr. Ronald Black",
                                        "Ronald's Outlet"}));
    // The search ignores case and matches inside the text, so "ronald" finds "Mr. Ronald Black" as
    // well as "Ronald's Outlet".
    EXPECT_EQ(FirstColumn(finder.List(opener_, "ronald")),
              (std::vector<std::string>{"Mr. Ronald Black", "Ronald's Outlet"}));
    // WHS holds 1300 and 1400. By name "Ace Hardware" precedes "Ronald's Outlet", so 1400 is the
    // first row although its id is higher.
    finder.Filter = "IDGRP = \"WHS\"";
    const auto rows = finder.List(opener_);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].display, (std::vector<std::string>{"Ace Hardware", "1400"}));
    EXPECT_EQ(rows[0].returned.at(0).ToText(), "1400");
    // An unfinished expression has to fail rather than list the records unfiltered.
    finder.Filter = "IDGRP = ";
    EXPECT_THROW(finder.List(opener_), PlatformError);
}

TEST_F(FinderTest, StartsAtTheInitialKeyAndListsEveryRecordWithOptionalFieldInfos) {
    ViewFinder finder;
    finder.ViewID = "TT0400";
    finder.ViewOrder = 0;
    finder.DisplayFieldIDs = {1};
    finder.ReturnFieldIDs = {1};
    // No customer has the id 1250. With this key type the list begins at the next higher id,
    // leaving 1300 and 1400.
    finder.InitKeyType = 3;
    finder.InitKeyValue = {Variant("1250")};
    EXPECT_EQ(FirstColumn(finder.List(opener_)), (std::vector<std::string>{"1300", "1400"}));
    // The initial value 1250 is still set, but with this type it no longer cuts the list: all four
    // customers return.
    finder.InitKeyType = 1;
    EXPECT_EQ(finder.List(opener_).size(), 4u);
    // The optional-field views describe the records' optional fields; every record is listed.
    finder.SetOPTInfos("TT0400", "TT0501", "TT0500", 0);
    EXPECT_EQ(FirstColumn(finder.List(opener_)),
              (std::vector<std::string>{"1100", "1200", "1300", "1400"}));
    // TT0400 defines fields 1 to 3 only, so field 9 cannot be displayed and listing fails.
    finder.DisplayFieldIDs = {9};
    EXPECT_THROW(finder.List(opener_), PlatformError);
}

TEST_F(FinderTest, FinderButtonPutsTheChosenReturnValueIntoTheControl) {
    // The 2 is the control's index; it comes back as the first number in "button 2 4".
    auto& edit = form_.Add<AccpacFieldEditControl>("afecFrom", 2);
    auto field = std::make_shared<erp::FreeField>();
    field->Create(FieldType::Text, 0);
    edit.SetField(std::make_shared<FreeFieldBinding>(field));
    edit.SetViewOpener(opener_);
    std::vector<std::string> events;
    edit.OnButton = [&](int index, int code) {
        events.push_back("button " + std::to_string(index) + " " + std::to_string(code));
        edit.Finder().ViewID = "TT0400";  // set up when the button is pressed, as the screens do
        edit.Finder().DisplayFieldIDs = {1, 2};
        // The order matters: the last field listed is the one that goes into the control. Here
        // IDGRP is returned first and IDCUST last, so choosing WHS stores 1300.
        edit.Finder().ReturnFieldIDs = {3, 1};
    };
    edit.OnValidate = [&](bool&) { events.push_back("validate " + edit.Text()); };
    EXPECT_THROW(edit.PressFinder(), PlatformError);  // no finder button yet
    edit.SetViewFinderButton(true);
    desktop_.finders.QueueValue("WHS");
    EXPECT_TRUE(edit.PressFinder());
    EXPECT_EQ(field->Value().ToText(),
              "1300");  // first WHS row in key order: the last return field
    EXPECT_EQ(edit.ReturnedValues().at(0).ToText(), "WHS");
    // One press gives one button event and then one validation. The validate entry already reads
    // 1300, so the value is stored before OnValidate runs.
    EXPECT_EQ(events, (std::vector<std::string>{"button 2 4", "validate 1300"}));
    EXPECT_FALSE(edit.PressFinder());  // nothing queued: cancelled, value kept
    EXPECT_EQ(edit.Text(), "1300");
    // A queued answer that fits no row is a failure, unlike an empty queue, which counts as a
    // cancel.
    desktop_.finders.QueueValue("NONE");
    EXPECT_THROW(edit.PressFinder(), PlatformError);
    edit.Clear();
    EXPECT_EQ(field->Value().ToText(), "");
}

TEST_F(FinderTest, ListFieldTakesTheEntryWhoseTextTheUserEnters) {
    auto& edit = form_.Add<AccpacFieldEditControl>("afecDocumentType");
    auto field = std::make_shared<erp::FreeField>();
    field->Create(FieldType::Int16, 6);
    field->SetPresentation(store::kPresentList);
    field->AppendListEntry(0, "Requisition");
    field->AppendListEntry(1, "Purchase Order");
    edit.SetField(std::make_shared<FreeFieldBinding>(field));
    // The entry is found whatever its case, and the field stores its value, 1, while the control
    // goes on showing the text.
    edit.Enter("purchase order");
    EXPECT_EQ(field->Value().ToInt32(), 1);
    EXPECT_EQ(edit.Text(), "Purchase Order");
    edit.Enter("0");  // the stored value itself still goes in
    EXPECT_EQ(edit.Text(), "Requisition");
    edit.Enter("Quote");  // no such entry: not a number either
    EXPECT_EQ(edit.Text(), "Requisition");
    // The boxes are not cleared in this test, so a count of one also shows that the two accepted
    // entries raised none.
    ASSERT_EQ(desktop_.messageBoxes.Boxes().size(), 1u);
}

// A value the field refuses, typed by the user, shows a message box naming the control the
// user typed into (its caption, else the field's description) and why; the field keeps its
// value and no Validate follows. The field's own name is never shown.
TEST_F(FinderTest, TypedValueTheFieldRefusesShowsABoxNamingTheControl) {
    auto& date = form_.Add<AccpacFieldEditControl>("afecShipmentDate");
    auto dateField = std::make_shared<erp::FreeField>();
    dateField->Create(FieldType::Date, 6);
    dateField->SetName("ORDDATE");
    dateField->SetDescription("Order Date");
    // Dates are numbers in year, month, day order, so 17 December 2026 is 20261217; the kept
    // column below compares that number as text.
    dateField->SetValue(Variant::FromDate(20261217));
    date.SetField(std::make_shared<FreeFieldBinding>(dateField));
    // Only the date control gets a caption. The list control has none, so its boxes fall back on
    // the description "Return Type".
    date.SetCaption("Shipment Date");
    auto& list = form_.Add<AccpacFieldEditControl>("afecReturnType");
    auto listField = std::make_shared<erp::FreeField>();
    listField->Create(FieldType::Int16, 6);
    listField->SetName("RETURNTYPE");
    listField->SetDescription("Return Type");
    listField->SetPresentation(store::kPresentList);
    listField->AppendListEntry(1, "Return to Stock");
    listField->AppendListEntry(2, "Damaged");
    listField->SetValue(Variant(std::int16_t{1}));
    list.SetField(std::make_shared<FreeFieldBinding>(listField));
    int validates = 0;
    list.OnValidate = [&](bool&) { ++validates; };
    // Text that cannot be converted is quoted in the box, while digits are taken as a number and
    // shown bare: "20261345" is read as a number and refused because there is no month 13.
    const struct {
        AccpacFieldEditControl* control;
        const char* typed;
        const char* box;
        const char* kept;
    } cases[] = {
        {&date, "13/45/2026", R"(Shipment Date: "13/45/2026" is not a date.)", "20261217"},
        {&date, "abc", R"(Shipment Date: "abc" is not a date.)", "20261217"},
        {&date, "20261345", "Shipment Date: 20261345 is not a date.", "20261217"},
        {&list, "4", "Return Type: 4 is not one of its values (1 Return to Stock, 2 Damaged).",
         "1"},
        {&list, "Quote", R"(Return Type: "Quote" is not a number.)", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that the count of one below belongs to this entry alone.
        desktop_.messageBoxes.Clear();
        // Enter returns true even when the field refuses the value; the refusal shows only in the
        // box and in the kept value.
        EXPECT_TRUE(c.control->Enter(c.typed));
        ASSERT_EQ(desktop_.messageBoxes.Boxes().size(), 1u);
        const MessageBoxRequest& box = desktop_.messageBoxes.Boxes()[0].request;
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(c.control->Value().ToText(), c.kept);
    }
    EXPECT_EQ(validates, 0);
    list.Enter("2");  // an accepted entry is validated as before
    EXPECT_EQ(validates, 1);
    // Typed dates are read month first: 03/16/2026 becomes 20260316.
    date.Enter("03/16/2026");
    EXPECT_EQ(dateField->Value().ToDate(), 20260316);
}

// A list field holds only its entries' values, whoever puts them: the user's entry, the program
// and the free-standing field itself refuse any other value and keep the one they had (the
// user is told in a message box, the program by a failure).
TEST_F(FinderTest, ListFieldRefusesValuesOutsideItsList) {
    auto& edit = form_.Add<AccpacFieldEditControl>("afecReturnType");
    auto field = std::make_shared<erp::FreeField>();
    field->Create(FieldType::Int16, 6);
    field->SetName("RETURNTYPE");
    field->SetPresentation(store::kPresentList);
    for (int value = 1; value <= 3; ++value)
        field->AppendListEntry(value, "Type " + std::to_string(value));
    field->SetValue(Variant(std::int16_t{2}));
    edit.SetField(std::make_shared<FreeFieldBinding>(field));
    for (const char* typed : {"4", "0", "7"}) {  // the user's entry: a box, no failure
        SCOPED_TRACE(typed);
        desktop_.messageBoxes.Clear();
        edit.Enter(typed);
        ASSERT_EQ(desktop_.messageBoxes.Boxes().size(), 1u);
        EXPECT_NE(desktop_.messageBoxes.Boxes()[0].request.text.find("is not one of its values"),
                  std::string::npos);
        EXPECT_EQ(field->Value().ToInt32(), 2);
    }
    // Three ways for the program to put a value: through the control as a value, through the
    // control as text, and straight into the field. Each has to throw and leave the 2 in place.
    const struct {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"program's 7", [&] { edit.SetValue(Variant(std::int16_t{7})); }},
        {"program's text 4", [&] { edit.SetText("4"); }},
        {"field's own 0", [&] { field->SetValue(Variant(std::int16_t{0})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.put();
            // This records the failure without leaving the test, so the value check and the
            // remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const PlatformError& e) {
            EXPECT_NE(e.Description().find("RETURNTYPE"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find("is not one of its values"), std::string::npos)
                << e.Description();
        }
        EXPECT_EQ(field->Value().ToInt32(), 2);
    }
    edit.SetText("type 3");  // an entry's text stands for its value
    EXPECT_EQ(field->Value().ToInt32(), 3);
    edit.Clear();  // no blank entry: the first entry
    EXPECT_EQ(field->Value().ToInt32(), 1);
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(edit.ListEntries(), nullptr);
    EXPECT_EQ(edit.ListEntries()->size(), 3u);
}

TEST_F(FinderTest, DataSourceActivatesItsChildrenAndNeedsALink) {
    auto& parent = form_.Add<AccpacDataSource>("adsCustomers");
    auto& child = form_.Add<AccpacDataSource>("adsSetup");
    parent.SetViewID("TT0400");
    child.SetViewID("TT0500");
    child.SetParentDataSource(&parent);
    EXPECT_THROW(parent.SetActive(true), PlatformError);  // no link yet
    EXPECT_THROW(parent.Fetch(), PlatformError);          // not active
    // Only the parent is given the opener and activated, yet the child becomes active too;
    // SetActive(false) later takes both down again.
    parent.SetDBLink(opener_);
    parent.SetActive(true);
    EXPECT_TRUE(child.Active());
    EXPECT_EQ(parent.Description(), "Test customers");
    parent.SetOrder(0);
    // Order 0 is the IDCUST key, so putting 1300 into that field and calling Read fetches the
    // record with that id.
    parent.Field("IDCUST").PutWithoutVerification(Variant("1300"));
    EXPECT_TRUE(parent.Read());
    // This index counts from 0 in definition order, so 1 is NAMECUST, although its field number is
    // 2.
    EXPECT_EQ(parent.Field(1).Value().ToText(), "Ronald's Outlet");
    auto& name = form_.Add<AccpacFieldEditControl>("afecName");
    name.SetField(std::make_shared<ViewFieldBinding>(parent.Field("NAMECUST")));
    EXPECT_EQ(name.Text(), "Ronald's Outlet");
    name.Enter("Ronald's Outlet Inc.");
    EXPECT_EQ(parent.Field(1).Value().ToText(), "Ronald's Outlet Inc.");
    // The control's binding was made from a field of the parent's view, so it is dropped before
    // the data source is deactivated.
    name.SetField(nullptr);
    parent.SetActive(false);
    EXPECT_FALSE(child.Active());
    // The child already hangs under this parent, so the link would close a circle and is refused.
    EXPECT_THROW(parent.SetParentDataSource(&child), PlatformError);
}

}  // namespace
