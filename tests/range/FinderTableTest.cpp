/*
 * Checks the table that gives a range field its finder: the view, key order, filter and the fields
 * shown, searched and returned. The fixture's tests run SetupFinder on the first from control and
 * read the result from that control's finder. The table test needs no screen and compares the
 * records with the catalogue's view definitions. Further tests open the finders on the demo
 * company's data and switch a module off to see which view takes its place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RangeFixture.h"
#include "platform/store/Catalogue.h"
#include "range/RangeFieldFinder.h"
#include "support/Dictionary.h"
#include "support/JSON.h"

namespace rangetest {
namespace {

using qz::RangeField;
using qz::RangeFieldFinder::SetupFinder;

bool Has(const std::vector<int>& list, int field) {
    return std::find(list.begin(), list.end(), field) != list.end();
}

// The screen's engine as its parts see it: its connection and set-up.
qz::RangeContext EngineContext(const RangeScreen& screen) {
    // The services stay empty; only the connection and the set-up are filled in from the screen.
    qz::RangeContext context(qz::RangeServices{});
    context.connection = screen.rm.conAccpac();
    context.setup = screen.rm.Setup();
    return context;
}

class FinderTest : public RangeTest {
  protected:
    FinderTest() {
        // The static filter is set for all tests of the fixture, so that OrderFinderAtItsOrder can
        // see it arrive in the finder.
        Screen().Open([](qz::RangeModule& rm) { rm.SetStaticFilter("(TYPE=1)"); });
    }
    // Puts the control into a known state: the button is on, so finding it off later is
    // SetupFinder's doing, and the blank finder keeps nothing of an earlier set-up.
    platform::ui::AccpacFieldEditControl& Control() {
        auto& control = *Screen().from[0];
        control.SetViewFinderButton(true);
        control.Finder() = platform::ui::ViewFinder();
        return control;
    }
    // The field is passed by reference because SetupFinder may write to it, as it does with the
    // filter of a tax group. An empty result means that no finder was set up.
    std::string Setup(RangeField& field) {
        return SetupFinder(EngineContext(Screen()), Control(), field);
    }
    static RangeField Field(const std::string& view, int order) {
        RangeField field;
        field.ViewID = view;
        field.order = static_cast<std::int16_t>(order);
        return field;
    }
};

TEST_F(FinderTest, OrderFinderAtItsOrder) {
    auto field = Field("OE0520", 1);
    EXPECT_FALSE(Setup(field).empty());
    const auto& finder = Screen().from[0]->Finder();
    EXPECT_EQ(finder.ViewID, "OE0520");
    EXPECT_EQ(finder.ViewOrder, 1);
    EXPECT_EQ(finder.DisplayFieldIDs.size(), 46u);
    EXPECT_TRUE(finder.SearchFieldIDs.empty());
    EXPECT_EQ(finder.ReturnFieldIDs, std::vector<int>{2});
    EXPECT_EQ(finder.Filter, "(TYPE=1)") << "the screen's own view takes the static filter";
    EXPECT_TRUE(Screen().from[0]->ViewFinderButton());
}

TEST_F(FinderTest, NoRecordSwitchesTheButtonOff) {
    // The view alone is not enough: OE0520 gets its finder at order 1 in the test above, but none
    // at order 0.
    for (auto field : {Field("OE0520", 0), Field("XX0001", 0), Field("AR0028", 0)}) {
        SCOPED_TRACE(field.ViewID);
        EXPECT_EQ(Setup(field), "");
        EXPECT_FALSE(Screen().from[0]->ViewFinderButton());
    }
}

TEST_F(FinderTest, BatchAndRateTypeFindersOfTheDocumentRanges) {
    for (const char* view : {"AR0031", "CS0004"}) {
        SCOPED_TRACE(view);
        auto field = Field(view, 0);
        EXPECT_FALSE(Setup(field).empty());
        const auto& finder = Screen().from[0]->Finder();
        EXPECT_EQ(finder.ViewID, view);
        EXPECT_EQ(finder.ReturnFieldIDs, std::vector<int>{1});
        EXPECT_TRUE(Screen().from[0]->ViewFinderButton());
    }
}

TEST_F(FinderTest, FieldsOfModulesThatAreOffAreDropped) {
    auto customer = Field("AR0024", 0);
    Setup(customer);
    // A reference to the control's one finder, which the later Setup calls overwrite; the customer
    // checks must therefore come before them.
    const auto& finder = Screen().from[0]->Finder();
    EXPECT_FALSE(Has(finder.DisplayFieldIDs, 32)) << "the demo company has one currency";
    EXPECT_FALSE(Has(finder.DisplayFieldIDs, 4)) << "no national accounts";
    EXPECT_FALSE(Has(finder.SearchFieldIDs, 32));
    EXPECT_EQ(finder.DisplayFieldIDs.size(), 22u);
    EXPECT_EQ(finder.OPTValuesView(), "AR0400");
    auto receipt = Field("PO0420", 1);
    Setup(receipt);
    EXPECT_FALSE(Has(Screen().from[0]->Finder().DisplayFieldIDs, 268)) << "PM is not active";
    auto account = Field("GL0008", 0);
    Setup(account);
    EXPECT_EQ(Screen().from[0]->Finder().ViewID, "GL0008");
}

TEST_F(FinderTest, TaxGroupsOfTheScreensLedger) {
    auto tax = Field("TX0003", 0);
    Setup(tax);
    // An empty filter is filled in on the field itself as well as on the finder; a filter already
    // set, as in the second half, is kept.
    EXPECT_EQ(tax.Filter, "(TTYPE=1)");
    EXPECT_EQ(Screen().from[0]->Finder().Filter, "(TTYPE=1)");
    auto kept = Field("TX0003", 0);
    kept.Filter = "(TTYPE=2)";
    Setup(kept);
    EXPECT_EQ(kept.Filter, "(TTYPE=2)");
}

TEST_F(FinderTest, OptionalFieldValues) {
    auto field = Field("CS0012", 0);
    // The field number to offer. It shows up first among the display fields and as the only
    // returned field, while the search stays on field 4.
    field.optidx = 12;
    Setup(field);
    const auto& finder = Screen().from[0]->Finder();
    EXPECT_EQ(finder.ViewID, "CS0012");
    EXPECT_EQ(finder.ViewOrder, 1);
    EXPECT_EQ(finder.InitKeyType, 3);
    EXPECT_EQ(finder.DisplayFieldIDs, (std::vector<int>{12, 4}));
    EXPECT_EQ(finder.SearchFieldIDs, std::vector<int>{4});
    EXPECT_EQ(finder.ReturnFieldIDs, std::vector<int>{12});
}

// A finder record's key order and every field number it shows, searches or returns.
struct FinderFields {
    std::string view;
    int order;
    std::vector<int> fields;
};

FinderFields FieldsOfRecord(const std::string& view, const std::string& record) {
    // The record is JSON text, parsed anew at each call.
    const auto parsed = qz::JSON::Parse(record).As<qz::Dictionary>();
    FinderFields fields{view, parsed->Item(platform::Variant("ViewOrder")).ToInt32(), {}};
    for (const char* list : {"DisplayFieldIDs", "SearchFieldIDs", "ReturnFieldIDs"}) {
        for (int field : qz::RangeFieldFinder::ToFieldIDs(parsed->Item(platform::Variant(list))))
            fields.fields.push_back(field);
    }
    return fields;
}

// Every record of the finder table, and the finders set up outside it (optional field values,
// the catalogue modules' own), name real fields of their view and a key order it has.
TEST(FinderTable, EveryFinderFieldIsARealFieldAndTheOrderExists) {
    // These finders have no record in the table, so their fields are listed by hand and must be
    // kept in step with the code that sets them up.
    std::vector<FinderFields> finders = {
        {"CS0012", 1, {4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 21}},
        {"AR0500", 0, {2, 43, 4}},
        {"OE0465", 0, {1, 2, 3, 7, 30}},
    };
    const std::vector<std::string> views = qz::RangeFieldFinder::FinderViews();
    // With an empty table the loop below would check only the finders listed by hand and still
    // pass.
    ASSERT_FALSE(views.empty());
    for (const std::string& view : views)
        finders.push_back(FieldsOfRecord(view, qz::RangeFieldFinder::FinderRecord(view)));
    const auto& catalogue = platform::store::Catalogue::Instance();
    for (const FinderFields& finder : finders) {
        const platform::store::ViewDef* view = catalogue.Find(finder.view);
        ASSERT_NE(view, nullptr) << finder.view;
        // Orders count from 0: a view with two keys has the orders 0 and 1.
        EXPECT_LT(finder.order, static_cast<int>(view->keys.size())) << finder.view;
        for (int number : finder.fields) {
            const platform::store::FieldDef* field = view->FindFieldNumber(number);
            // Stops the test here, as the next line reads through the pointer.
            ASSERT_NE(field, nullptr) << finder.view << " field " << number;
            EXPECT_FALSE(field->filler) << finder.view << " field " << number;
        }
    }
}

// Every finder of the table lists the demo company's records wherever its view has some: the
// finder shows what the view holds, never an empty list in front of a filled table.
TEST_F(FinderTest, EveryFinderListsTheRecordsOfItsView) {
    const platform::ui::ViewOpener opener = Screen().connection.CompanyDBLinkRW()->ViewOpener();
    std::vector<std::string> listed;
    for (const std::string& view : qz::RangeFieldFinder::FinderViews()) {
        SCOPED_TRACE(view);
        // The order comes from the record itself, because SetupFinder gives no finder for an order
        // that does not fit.
        const auto order = FieldsOfRecord(view, qz::RangeFieldFinder::FinderRecord(view)).order;
        auto field = Field(view, order);
        if (Setup(field).empty()) continue;  // a module the demo company does not license
        const auto& finder = Screen().from[0]->Finder();
        auto records = opener(finder.ViewID);
        ASSERT_NE(records, nullptr);
        // The view is read directly with the finder's own filter, so an empty result here is a
        // reason to skip and not a failure of the list.
        records->Browse(finder.Filter, true);
        if (!records->Fetch()) continue;
        EXPECT_FALSE(finder.List(opener).empty());
        listed.push_back(view);
    }
    // The loop may skip views, so these four have to have been listed; otherwise the test could
    // pass without checking a single finder.
    for (const char* view : {"AR0024", "IC0310", "OE0520", "AR0036"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), view), listed.end())
            << view << " has records on the demo company";
    }
}

TEST_F(RangeTest, ItemsAndLocationsFallBackToPurchasing) {
    // Done before the screen is built, so that it opens with IC already off.
    SetApplication(folder_.Path(), "IC", false);
    RangeScreen screen(folder_.Path());
    screen.Open();
    // Asking for the IC view or for the PO view ends at the same finder, which returns field 7.
    for (const char* view : {"IC0310", "PO0124"}) {
        RangeField field;
        field.ViewID = view;
        field.order = 0;
        screen.from[0]->SetViewFinderButton(true);
        SetupFinder(EngineContext(screen), *screen.from[0], field);
        EXPECT_EQ(screen.from[0]->Finder().ViewID, "PO0124") << view;
        EXPECT_EQ(screen.from[0]->Finder().ReturnFieldIDs, std::vector<int>{7});
    }
}

}  // namespace
}  // namespace rangetest
