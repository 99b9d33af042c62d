/*
 * Opens a range engine over the demo orders in two ways, with its set-up passed to Initialize or
 * given afterwards by Configure, and checks that both show the user the same thing. OpenWithSetup
 * builds the first way, ChooseAndLoad plays one fixed user session, and the Seen it returns is
 * compared field by field. The other tests call the engine a second time after changing something:
 * a new Initialize, new decimals or new criteria. They check what is kept from the call before and
 * what is replaced.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/base/PlatformError.h"

namespace rangetest {
namespace {

using platform::Variant;
using qz::RangeModule;

// The screen's engine opened with its whole set-up at Initialize.
void OpenWithSetup(RangeScreen& screen) {
    // The filter travels inside the set-up here, while the Configure test passes the same text
    // through SetStaticFilter.
    qz::RangeModuleSetup setup = screen.FullSetup();
    setup.StaticFilter = "(TYPE=1)";
    RangeModule& rm = screen.rm;
    rm.Initialize(&screen.connection, &screen.wrappers, "ShipOrders", "", setup);
    // Fields come before SetComboBoxes and SetupGrid, and the Configure test repeats this order
    // exactly, so that the way the set-up arrives is the only difference between the two engines.
    rm.CreateRangeFields(*qz::OEORDH::OrderRangeFields());
    rm.CreateDisplayField(qz::FieldRef::OfDataSource(*screen.orders, 2), {}, 120, 0, false, {}, -1,
                          true);
    rm.CreateDisplayField(qz::FieldRef::OfDataSource(*screen.orders, 155), {}, 100, 1, false, {}, 2,
                          true);
    rm.SetComboBoxes();
    rm.SetupGrid();
}

// What the user sees after choosing an order range and loading.
struct Seen {
    // Taken before Load, so it shows what index 1 offers once index 0 holds Order Number.
    std::vector<std::string> offered;
    std::string filter;
    std::vector<std::string> orders;
    std::vector<std::string> totals;
    std::string label;
};

// The choice and both bounds are set first, because the filter is read and the orders are loaded
// from them. Column 3 holds the order numbers; the caller names the column for the totals.
Seen ChooseAndLoad(RangeScreen& screen, int totalColumn) {
    Seen seen;
    screen.Choose(0, "Order Number");
    screen.from[0]->SetValue(Variant("ORD000002"));
    screen.to[0]->SetValue(Variant("ORD000005"));
    seen.offered = screen.Offered(1);
    seen.filter = screen.rm.BrowseFilter();
    screen.Load();
    screen.rm.SetIncludedAll(RangeModule::kColumnInclude, true);
    seen.orders = screen.Column(3);
    seen.totals = screen.Column(totalColumn);
    seen.label = screen.label->Caption();
    return seen;
}

TEST_F(RangeTest, OneSetupAtInitializeOrByConfigureOpensTheSameEngine) {
    auto& bySetup = Screen();
    OpenWithSetup(bySetup);
    const Seen expected = ChooseAndLoad(bySetup, 4);
    // ORD000002 to ORD000005 with both ends included makes 4 orders. Stopping here on another
    // count keeps the comparison below from passing on two empty results.
    ASSERT_EQ(expected.orders.size(), 4u);
    EXPECT_EQ(bySetup.rm.Setup().cbo, bySetup.combos);
    EXPECT_EQ(bySetup.rm.Setup().ds, bySetup.orders);

    // Initialized first, the set-up given afterwards with the static filter set on its own.
    auto byConfigure = Reopen();
    RangeModule& rm = byConfigure->rm;
    rm.Initialize(&byConfigure->connection, &byConfigure->wrappers, "ShipOrders", "");
    rm.Configure(byConfigure->FullSetup());
    rm.SetStaticFilter("(TYPE=1)");
    // Checked before any field is created, so a set-up that Configure failed to take shows up here
    // and not as a difference in the loaded rows.
    EXPECT_EQ(rm.Setup().ds, byConfigure->orders);
    EXPECT_EQ(rm.Setup().Selections, RangeScreen::kRows);
    rm.CreateRangeFields(*qz::OEORDH::OrderRangeFields());
    rm.CreateDisplayField(qz::FieldRef::OfDataSource(*byConfigure->orders, 2), {}, 120, 0, false,
                          {}, -1, true);
    rm.CreateDisplayField(qz::FieldRef::OfDataSource(*byConfigure->orders, 155), {}, 100, 1, false,
                          {}, 2, true);
    rm.SetComboBoxes();
    rm.SetupGrid();
    const Seen seen = ChooseAndLoad(*byConfigure, 4);
    EXPECT_EQ(seen.offered, expected.offered);
    EXPECT_EQ(seen.filter, expected.filter);
    EXPECT_EQ(seen.orders, expected.orders);
    EXPECT_EQ(seen.totals, expected.totals);
    EXPECT_EQ(seen.label, expected.label);
}

TEST_F(RangeTest, InitializeForgetsTheLentControlsOfTheSetup) {
    auto& screen = Screen();
    OpenWithSetup(screen);
    // The second Initialize passes no set-up. The lent pointers and the combo list must then be
    // empty, while the static filter and the two display fields made by OpenWithSetup stay.
    screen.rm.Initialize(&screen.connection, &screen.wrappers, "ShipOrders", "");
    EXPECT_EQ(screen.rm.Setup().ds, nullptr);
    EXPECT_TRUE(screen.rm.Setup().cbo.empty());
    EXPECT_EQ(screen.rm.Setup().cmdCriteria, nullptr);
    EXPECT_EQ(screen.rm.Setup().StaticFilter, "(TYPE=1)") << "kept, as before";
    EXPECT_EQ(screen.rm.Fields(), 1);
    EXPECT_EQ(screen.rm.DisplayFields(), 2);
}

// Each column keeps its formatter from row to row and Load to Load: a change of a column's
// decimals shows at the next Load, and another column's options never leak into it.
TEST_F(RangeTest, AColumnsFormatFollowsItsColumnFromLoadToLoad) {
    auto& screen = Screen();
    screen.Open();
    ASSERT_EQ(screen.Load(), kDemoOrders);
    const auto twoDecimals = screen.Column(5);
    ASSERT_NE(twoDecimals[0].find('.'), std::string::npos) << twoDecimals[0];
    // Row numbers count from 1, so index 11 reads 12. It is read again after the change to column
    // 5, to show that the row column's format is untouched.
    EXPECT_EQ(screen.Column(RangeModule::kColumnRow)[11], "12");
    // Changed on the field alone, without another SetupGrid; the Load that follows must pick it
    // up.
    screen.rm.DisplayField(5)->NumberDecimalsAfter = 0;
    ASSERT_EQ(screen.Load(), kDemoOrders);
    const auto noDecimals = screen.Column(5);
    for (size_t row = 0; row < noDecimals.size(); ++row) {
        EXPECT_EQ(noDecimals[row].find('.'), std::string::npos) << noDecimals[row];
        EXPECT_NE(twoDecimals[row].find('.'), std::string::npos) << twoDecimals[row];
    }
    EXPECT_EQ(screen.Column(RangeModule::kColumnRow)[11], "12");
}

// Criteria that parsed once are not parsed again, yet changed criteria take effect at once and
// criteria that fail keep failing.
TEST_F(RangeTest, ChangedCriteriaAreUsedAtOnceAndRefusedOnesStayRefused) {
    auto& screen = Screen();
    screen.Open();
    // One engine runs through the cases in this order. The first filter is asked for twice in a
    // row, the refused text comes once after a good one and again later, and the last case returns
    // to the first filter after others were used.
    const struct {
        const char* criteria;
        const char* filter;  // nullptr: refused
    } cases[] = {
        {"CUSTOMER != \"\"", "(CUSTOMER != \"\")"}, {"CUSTOMER != \"\"", "(CUSTOMER != \"\")"},
        {"TYPE=1) OR (TYPE!=1", nullptr},           {"TYPE = 1", "(TYPE = 1)"},
        {"TYPE=1) OR (TYPE!=1", nullptr},           {"CUSTOMER != \"\"", "(CUSTOMER != \"\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        screen.rm.SetCriteria(c.criteria);
        if (c.filter != nullptr) {
            EXPECT_EQ(screen.rm.BrowseFilter(), c.filter);
        } else {
            // SetCriteria takes the bad text without throwing; the refusal comes when the filter
            // is built. Put in brackets, the text would read (TYPE=1) OR (TYPE!=1), which is well
            // formed and matches either type, so wrapping it cannot be the only check.
            EXPECT_THROW(screen.rm.BrowseFilter(), platform::PlatformError);
        }
    }
}

}  // namespace
}  // namespace rangetest
