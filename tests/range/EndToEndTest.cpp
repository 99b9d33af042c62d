/*
 * Runs one whole session of the range screen against the demo data and then a second one that
 * restores it. The chosen rows decide what Load brings, the ticks decide which rows the run
 * handles, and the log records ranges and orders. SaveDefaults must come before Reopen, as the
 * second screen knows the choices only through what was saved.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"

namespace rangetest {
namespace {

using platform::Variant;
using qz::RangeModule;

// The test screen as a user works with it: choose rows, Load, tick and untick, run with a log,
// save the choices and find them again in the next session.
TEST_F(RangeTest, ChooseLoadTickLogSaveAndRestore) {
    auto& screen = Screen();
    screen.Open();
    screen.rm.SetDescription("orders");
    screen.Choose(0, "Order Number");
    screen.from[0]->SetValue(Variant("ORD000003"));
    screen.to[0]->SetValue(Variant("ORD000008"));
    screen.Choose(1, "Sales Region");
    ASSERT_TRUE(screen.rm.RangesValid());
    const int loaded = screen.Load();
    ASSERT_GT(loaded, 0);
    // ORD000003 to ORD000008 spans six numbers, and the region row can only reduce them.
    ASSERT_LE(loaded, 6);
    for (const auto& number : screen.Column(3)) {
        EXPECT_GE(number.substr(0, 9), "ORD000003");
        EXPECT_LE(number.substr(0, 9), "ORD000008");
    }
    screen.rm.SetIncludedAll(RangeModule::kColumnInclude, true);
    screen.rm.ToggleYN(RangeModule::kColumnInclude, 0);
    // All rows are ticked, then the toggle takes row 0 out again, hence one less than loaded.
    EXPECT_EQ(screen.label->Caption(), std::to_string(loaded - 1) + " orders included");

    screen.rm.LogHeader(0);
    screen.rm.LogRanges(0, "Select By");
    // The row list is taken before the loop, because the loop unticks rows as it handles them.
    const auto rows = screen.Selected();
    for (int row : rows) {
        if (!screen.rm.Included(row)) continue;
        screen.rm.SetActiveCell(RangeModule::kColumnInclude, row, false);
        screen.rm.LogAppend(1, "Order " + screen.grid->CellText(3, row).substr(0, 9));
        screen.rm.SetIncluded(RangeModule::kColumnInclude, row, false);
    }
    EXPECT_EQ(screen.rm.LogFooter(0, false), "Ship Orders has finished.");
    EXPECT_EQ(screen.rm.RecordsIncluded(), 0);
    EXPECT_EQ(screen.log.lines[6].second, "Order Number From [ORD000003] To [ORD000008]");
    EXPECT_EQ(screen.log.lines[7].second.rfind("Sales Region From [] To [ZZZZZZZZZZ]", 0), 0u);
    screen.rm.SaveDefaults();

    auto next = Reopen();
    next->Open();
    next->rm.GetDefaults();
    EXPECT_EQ(next->combos[0]->Text(), "Order Number");
    EXPECT_EQ(next->combos[1]->Text(), "Sales Region");
    // The same count shows that the bounds came back too, not just the field names.
    EXPECT_EQ(next->Load(), loaded);
}

}  // namespace
}  // namespace rangetest
