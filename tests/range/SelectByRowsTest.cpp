/*
 * Checks the Select By rows, where a combo picks a field and a From and a To control take its
 * bounds. Choosing a field takes it out of the other rows' lists, gives the row's controls the
 * field's type, default values and finder, and empties a loaded grid. The last tests cover
 * optional fields, whose values live in a view of their own, and the conversion of plain texts
 * into control values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RangeFixture.h"

namespace rangetest {
namespace {

bool Offers(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST_F(RangeTest, ChosenFieldLeavesTheOtherRowsAndComesBackWhenReplaced) {
    auto& screen = Screen();
    screen.Open();
    const std::string number = "Order Number";
    const std::string customer = "Customer Number";
    screen.Choose(0, number);
    EXPECT_FALSE(Offers(screen.Offered(1), number));
    EXPECT_FALSE(Offers(screen.Offered(2), number));
    screen.Choose(2, "Order Date");
    // Replacing the field in row 0 swaps what the others may pick: Order Number is free again and
    // Customer Number is taken.
    screen.Choose(0, customer);
    EXPECT_TRUE(Offers(screen.Offered(1), number));
    EXPECT_FALSE(Offers(screen.Offered(1), customer));
    EXPECT_EQ(screen.combos[2]->Text(), "Order Date")
        << "a row keeps its field when the lists are rebuilt";
    screen.Choose(0, "(None)");
    EXPECT_TRUE(Offers(screen.Offered(1), customer));
    EXPECT_FALSE(screen.from[0]->Visible());
    EXPECT_FALSE(screen.to[0]->Visible());
}

TEST_F(RangeTest, RowsGetTheirFieldsDefaults) {
    auto& screen = Screen();
    screen.Open([](qz::RangeModule& rm) { (void)rm; });
    screen.rm.SetDateFieldRange("EXPDATE", 6);  // no such field yet: nothing happens
    screen.Choose(0, "Order Number");
    EXPECT_TRUE(screen.from[0]->Visible());
    EXPECT_TRUE(screen.to[0]->Visible());
    EXPECT_EQ(screen.from[0]->Value().ToText(), "");
    // From starts empty and To is filled with Z to its 22 characters, so an untouched row begins
    // with a wide range.
    EXPECT_EQ(screen.to[0]->Value().ToText(), std::string(22, 'Z'));
    EXPECT_TRUE(screen.from[0]->ViewFinderButton());
    EXPECT_EQ(screen.from[0]->Finder().ViewID, "OE0520");
    screen.Choose(1, "Order Type");
    EXPECT_TRUE(screen.from[1]->Visible());
    EXPECT_FALSE(screen.to[1]->Visible()) << "a single value shows no To control";
    screen.Choose(2, "On Hold");
    EXPECT_FALSE(screen.from[2]->ViewFinderButton()) << "yes/no never has a finder";
    EXPECT_EQ(screen.from[2]->ControlType(), 1);
}

// A list field's own type bounds (-32768..32767) are no entry of its list.
TEST_F(RangeTest, ListRowsStartOnEntriesOfTheirList) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Type");
    EXPECT_EQ(screen.from[0]->Value().ToInt32(), 1) << "the lowest entry, Active";
    // To gets a value although this field shows no To control. The filter below must leave it out
    // and use From alone.
    EXPECT_EQ(screen.to[0]->Value().ToInt32(), 4) << "the highest entry, Quote";
    EXPECT_EQ(screen.rm.BrowseFilter(), "(TYPE=1)") << "the single value shown";
}

TEST_F(RangeTest, DateRangeDefaultClampsToTheMonthEnd) {
    auto& screen = Screen();
    screen.Open();
    // Called after Open, when the field exists, and before Choose, which fills in the default. Six
    // months before 31 August would be 31 February, so the day drops to the last one of that
    // month, 28 in 2026.
    screen.rm.SetDateFieldRange("EXPDATE", 6);
    screen.Choose(0, "Expected Ship Date");
    EXPECT_EQ(screen.to[0]->Value().ToDate(), 20260228) << "31 August less six months";
    EXPECT_FALSE(screen.to[0]->ViewFinderButton());
}

TEST_F(RangeTest, ReChoosingTheSameFieldKeepsTheRowAndTheGrid) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Number");
    // Differs from the empty default, so a row that was set up afresh by the second Choose would
    // show.
    screen.from[0]->SetValue(platform::Variant("ORD000003"));
    // Without rows in the grid, the checks on keeping and emptying it would prove nothing.
    ASSERT_GT(screen.Load(), 0);
    screen.Choose(0, "Order Number");
    EXPECT_EQ(screen.from[0]->Value().ToText(), "ORD000003");
    EXPECT_GT(screen.rm.RowsCount(), 0);
    screen.Choose(0, "Customer Number");
    EXPECT_EQ(screen.rm.RowsCount(), 0) << "a new field empties the grid";
}

TEST_F(RangeTest, OptionalFieldControlsTakeTheOptionalFieldsType) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Sales Region");
    const auto region = screen.rm.FieldByName("REGION");
    EXPECT_EQ(region->optidx, 10) << "the text value field of the values view";
    ASSERT_TRUE(screen.from[0]->Field());
    // The control is bound to the field that holds the value in the values view, and not to REGION
    // itself, which is the name of the optional field.
    EXPECT_EQ(screen.from[0]->Field()->Def().name, "VALIFTEXT");
    EXPECT_EQ(screen.from[0]->Finder().ViewID, "CS0012");
    EXPECT_EQ(screen.from[0]->Finder().InitKeyType, 3);
    screen.from[0]->SetValue(platform::Variant("NORTH"));
    // Comes after SetValue because the finder's starting key takes the control's current value:
    // first the optional field's name, then NORTH.
    qz::RangeModule::PrepareOptionalFieldFinder(*screen.from[0], region.get(), 4);
    ASSERT_EQ(screen.from[0]->Finder().InitKeyValue.size(), 2u);
    EXPECT_EQ(screen.from[0]->Finder().InitKeyValue[0].ToText(), "REGION");
    EXPECT_EQ(screen.from[0]->Finder().InitKeyValue[1].ToText(), "NORTH");
}

TEST_F(RangeTest, ControlValuesFromTexts) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Date");
    // Texts are read as month/day/year: 03/05/2026 is 5 March. A day the month does not have gives
    // the blank date and does not roll over into March.
    qz::RangeModule::SetControlValue(*screen.from[0], "02/31/2026");
    EXPECT_EQ(screen.from[0]->Value().ToDate(), platform::kBlankDate) << "no such date: empty";
    qz::RangeModule::SetControlValue(*screen.from[0], "03/05/2026");
    EXPECT_EQ(screen.from[0]->Value().ToDate(), 20260305);
    screen.Choose(1, "Order Type");
    // For a list field the text is looked up among the entries and the entry's number is stored,
    // here 3.
    qz::RangeModule::SetControlValue(*screen.from[1], "standing");
    EXPECT_EQ(screen.from[1]->Value().ToInt32(), 3);
    qz::RangeModule::SetControlValue(*screen.from[1], "nothing like it");
    EXPECT_EQ(screen.from[1]->Value().ToInt32(), 1) << "no match takes the first entry";
}

}  // namespace
}  // namespace rangetest
