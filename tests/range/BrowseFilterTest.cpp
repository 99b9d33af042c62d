/*
 * Pins down the filter text that the range module builds from the screen's rows, its static filter
 * and the additional criteria, and which input it refuses. A test opens a screen, chooses a field
 * for a row, fills that row's from and to controls and compares BrowseFilter, FilterClause or
 * RangesValid with what it expects. The values go in after Choose because they belong to the field
 * chosen for the row. Optional fields and criteria are followed further, into the loaded rows and
 * the stored settings.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/base/PlatformError.h"

namespace rangetest {
namespace {

using platform::Variant;

// One row of the screen and the whole BrowseFilter text it must give. An empty Variant on one side
// leaves that control as Choose set it; empty on both sides means both controls are cleared.
struct ClauseCase {
    const char* field;
    Variant from;
    Variant to;
    const char* expected;
};

TEST_F(RangeTest, EachKindOfRowGivesItsClause) {
    // Text bounds are quoted with a trailing blank; a quote inside gets a backslash before it,
    // while a backslash stays single. Cleared dates still give a clause, with 00000000 on both
    // sides. Order Type and On Hold compare one value for equality, and Salespersons from blank to
    // eight Z's covers everyone, so it adds no clause.
    const std::vector<ClauseCase> cases = {
        {"Order Number", Variant("A"), Variant("B"), "(ORDNUMBER>=\"A \") AND (ORDNUMBER<=\"B \")"},
        {"Order Number", Variant("A\"1"), Variant("Z"),
         "(ORDNUMBER>=\"A\\\"1 \") AND (ORDNUMBER<=\"Z \")"},
        {"Order Number", Variant("x\\y"), Variant("Z"),
         "(ORDNUMBER>=\"x\\y \") AND (ORDNUMBER<=\"Z \")"},
        {"Order Date", Variant(), Variant(), "(ORDDATE>=00000000) AND (ORDDATE<=00000000)"},
        {"Order Date", Variant::FromDate(20260105), Variant::FromDate(20261231),
         "(ORDDATE>=20260105) AND (ORDDATE<=20261231)"},
        {"Order Type", Variant(std::int16_t{3}), Variant(), "(TYPE=3)"},
        {"On Hold", Variant(true), Variant(), "(ONHOLD=1)"},
        {"Salespersons", Variant(""), Variant(std::string(8, 'Z')), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // A new screen for each case, so that the field and values of the case before cannot reach
        // this one.
        RangeScreen screen(folder_.Path());
        screen.Open();
        screen.Choose(0, c.field);
        if (!c.from.IsEmpty()) screen.from[0]->SetValue(c.from);
        if (!c.to.IsEmpty()) screen.to[0]->SetValue(c.to);
        // Without the clearing, the case would test whatever Choose left in the controls instead
        // of empty ones.
        if (c.from.IsEmpty() && c.to.IsEmpty()) {
            screen.from[0]->Clear();
            screen.to[0]->Clear();
        }
        EXPECT_EQ(screen.rm.BrowseFilter(), c.expected);
    }
}

TEST_F(RangeTest, AllEntryAddsNothingAndOtherEntriesAnEquality) {
    auto& screen = Screen();
    screen.Open();
    // Allowed before Choose, so that the row starts on the (All) entry as soon as the field is
    // chosen.
    screen.rm.FieldByName("ONHOLD")->Setallowall(true);
    screen.Choose(0, "On Hold");
    EXPECT_FALSE(screen.to[0]->Visible());
    EXPECT_EQ(screen.from[0]->DisplayValue(), "(All)");
    EXPECT_EQ(screen.rm.BrowseFilter(), "");
    qz::RangeModule::SetControlValue(*screen.from[0], "Yes");
    EXPECT_EQ(screen.rm.BrowseFilter(), "(ONHOLD=1)");
    qz::RangeModule::SetControlValue(*screen.from[0], "No");
    EXPECT_EQ(screen.rm.BrowseFilter(), "(ONHOLD=0)");
    // The entry is found in lower case too: the ONHOLD=0 clause of the step before disappears.
    qz::RangeModule::SetControlValue(*screen.from[0], "(all)");
    EXPECT_EQ(screen.rm.BrowseFilter(), "");
}

TEST_F(RangeTest, NumbersGoIntoFiltersWithAPoint) {
    auto& screen = Screen();
    screen.Open();
    // The screen does not offer this field itself. It is registered under the caption Total, and
    // the combo gets the same text so that Choose can pick it.
    screen.rm.CreateRangeField(qz::FieldRef::OfDataSource(*screen.orders, 155), {}, 0, "Total");
    screen.combos[0]->AddItem("Total");
    screen.Choose(0, "Total");
    screen.from[0]->SetValue(Variant(*platform::Decimal::Parse("1234.5")));
    screen.to[0]->SetValue(Variant(*platform::Decimal::Parse("-0.25")));
    EXPECT_EQ(screen.rm.BrowseFilter(), "(ORDTOTAL>=1234.5) AND (ORDTOTAL<=-0.25)");
    // BrowseFilter builds its clause even though 1234.5 lies above -0.25; only RangesValid notices
    // the inverted range, so a filter text alone does not show that the row is valid.
    EXPECT_FALSE(screen.rm.RangesValid());
}

TEST_F(RangeTest, SalespersonsRowCoversTheFiveSalespersons) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Salespersons");
    screen.from[0]->SetValue(Variant("JS"));
    screen.to[0]->SetValue(Variant("JS"));
    // Equal bounds shrink to one equality for each of the five fields.
    EXPECT_EQ(screen.rm.FilterClause(0),
              "((SALESPER1=\"JS \") OR (SALESPER2=\"JS \") OR (SALESPER3=\"JS \") OR "
              "(SALESPER4=\"JS \") OR "
              "(SALESPER5=\"JS \"))");
    screen.to[0]->SetValue(Variant("MM"));
    const std::string clause = screen.rm.FilterClause(0);
    // Both bounds are tested on the same field before the OR. Were they tested apart, an order
    // with salespersons AA and ZZ would pass for JS to MM, ZZ meeting the lower bound and AA the
    // upper. Only the start of the long clause is compared.
    EXPECT_EQ(clause.rfind("(((SALESPER1>=\"JS \") AND (SALESPER1<=\"MM \")) OR ((SALESPER2>=", 0),
              0u)
        << clause;
}

TEST_F(RangeTest, RowsAreJoinedAfterTheStaticFilterAndCriteriaComeLast) {
    auto& screen = Screen();
    screen.Open([](qz::RangeModule& rm) { rm.SetStaticFilter("(TYPE=1)"); });
    EXPECT_EQ(screen.rm.BrowseFilter(), "(TYPE=1)");
    screen.Choose(0, "Order Number");
    screen.from[0]->SetValue(Variant("ORD000002"));
    screen.to[0]->SetValue(Variant("ORD000004"));
    screen.rm.SetCriteria("CUSTOMER != \"\"");
    // The key depends on the AS version; SharedCriteriaLiveUnderTheCommonKey covers the shared
    // one.
    EXPECT_EQ(screen.rm.CriteriaKeyWord(), "OE0520.0_FILTER") << "AS 63A is not active";
    EXPECT_EQ(screen.rm.BrowseFilter(),
              "(TYPE=1) AND (ORDNUMBER>=\"ORD000002 \") AND (ORDNUMBER<=\"ORD000004 \") AND "
              "(CUSTOMER != \"\")");
    EXPECT_EQ(screen.rm.BrowseFilter("OE0500"), "(TYPE=1)")
        << "another view gets neither rows nor criteria";
    // Both bounds are inclusive: orders 2, 3 and 4 load.
    EXPECT_EQ(screen.Load(), 3);
}

TEST_F(RangeTest, CriteriaThatWouldWidenTheSelectionAreRefused) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Number");
    screen.from[0]->SetValue(Variant("ORD000002"));
    screen.to[0]->SetValue(Variant("ORD000002"));
    // Put between parentheses, the first text would read (TYPE=1) OR (TYPE!=1), which holds for
    // every order and would cancel the row's range. The second lacks a value and the third names
    // an unknown field.
    for (const char* criteria : {"TYPE=1) OR (TYPE!=1", "TYPE=", "NOSUCHFIELD=1"}) {
        SCOPED_TRACE(criteria);
        screen.rm.SetCriteria(criteria);
        try {
            screen.rm.BrowseFilter();
            FAIL() << "the criteria were accepted";
        } catch (const platform::PlatformError& error) {
            EXPECT_EQ(error.Number(), platform::errors::kFilterSyntax);
            EXPECT_NE(error.Description().find("The additional criteria"), std::string::npos)
                << error.Description();
        }
    }
    // The refusal comes from the criteria alone: once they are empty, the unchanged row loads its
    // single order.
    screen.rm.SetCriteria({});
    EXPECT_EQ(screen.Load(), 1);
}

TEST_F(RangeTest, InvertedRangesAreAllReportedAtOnce) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Number");
    // Case is ignored in the comparison: b to A is inverted here, while a to B further down is
    // valid, although a plain byte comparison would put a after B.
    screen.from[0]->SetValue(Variant("b"));
    screen.to[0]->SetValue(Variant("A"));
    screen.Choose(1, "Order Date");
    screen.from[1]->SetValue(Variant::FromDate(20260301));
    screen.to[1]->SetValue(Variant::FromDate(20260201));
    screen.Choose(2, "Order Type");
    EXPECT_FALSE(screen.rm.RangesValid());
    const auto boxes = screen.BoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << "one display for every bad row";
    EXPECT_NE(boxes[0].find("Order Number: From must not"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Order Date: From must not"), std::string::npos) << boxes[0];
    // Both rows have to be put right before RangesValid returns true; the date row then has equal
    // bounds, which is allowed.
    screen.from[0]->SetValue(Variant("a"));
    screen.to[0]->SetValue(Variant("B"));
    screen.to[1]->SetValue(Variant::FromDate(20260301));
    EXPECT_TRUE(screen.rm.RangesValid());
}

TEST_F(RangeTest, OptionalFieldRowsTestTheCurrentRecord) {
    auto& screen = Screen();
    screen.Open();
    // Counted before the region row is chosen, as the measure for the smaller count below.
    const int all = screen.Load();
    screen.Choose(0, "Sales Region");
    screen.from[0]->SetValue(Variant("NORTH"));
    screen.to[0]->SetValue(Variant("NORTH"));
    EXPECT_EQ(screen.rm.BrowseFilter(), "") << "optional fields are no filter of the range view";
    const int north = screen.Load();
    EXPECT_GT(north, 0);
    EXPECT_LT(north, all);
    // Switched off before the second screen is built, so that this screen opens without optional
    // fields. REGION is then missing, and FilterByOptionalField must accept the record instead of
    // dropping it.
    SetApplication(folder_.Path(), "OB", false);
    RangeScreen unlicensed(folder_.Path());
    unlicensed.Open();
    EXPECT_FALSE(unlicensed.rm.FieldByName("REGION"));
    EXPECT_TRUE(unlicensed.rm.FilterByOptionalField({}));
}

TEST_F(RangeTest, AdditionalCriteriaAreEditedThroughThePlatformDialog) {
    auto& screen = Screen();
    screen.Open();
    screen.Load();
    // The dialog is scripted: it returns this text when CriteriaClick asks.
    screen.criteria.answers = {std::string("TYPE = 1")};
    EXPECT_TRUE(screen.rm.CriteriaClick());
    EXPECT_EQ(screen.rm.Criteria(), "TYPE = 1");
    EXPECT_EQ(screen.rm.CriteriaToolTip(), "TYPE = 1");
    // The loaded rows were selected under the old criteria, so none are kept until the next Load.
    EXPECT_EQ(screen.rm.RowsCount(), 0) << "new criteria empty the grid";
    screen.rm.ClearCriteria();
    EXPECT_EQ(screen.rm.Criteria(), "");
}

TEST_F(RangeTest, SharedCriteriaLiveUnderTheCommonKey) {
    SetApplication(folder_.Path(), "AS", true, demo::DemoInstaller::kCompanyId, "63A");
    auto& screen = Screen();
    screen.Open();
    EXPECT_EQ(screen.rm.CriteriaKeyWord(), "CS0100_FILTER");
    EXPECT_EQ(screen.rm.OptionalCriteriaKeyWord(), "CS0100_OPT_FT");
    screen.criteria.answers = {std::string("TYPE = 2")};
    EXPECT_TRUE(screen.rm.CriteriaClick());
    EXPECT_EQ(screen.settings.GetProperty("CS0100_FILTER", ""), "TYPE = 2");
    // CriteriaClick leaves the text under two keys, and ClearCriteria has to remove both, or the
    // old criteria would survive under one of them.
    EXPECT_EQ(screen.settings.GetProperty("OE0520_FILTER", ""), "TYPE = 2")
        << "the dialog's own key";
    screen.rm.ClearCriteria();
    // The default comes back only if the property is really gone; one stored as an empty text
    // would not give "gone".
    EXPECT_EQ(screen.settings.GetProperty("CS0100_FILTER", "gone"), "gone");
    EXPECT_EQ(screen.settings.GetProperty("OE0520_FILTER", "gone"), "gone");
}

}  // namespace
}  // namespace rangetest
