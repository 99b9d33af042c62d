#include <gtest/gtest.h>

#include "ShipOrdersFaultFixture.h"

// The desktop's close request in the middle of a run, which a qzdesk script cannot time (its
// close waits for the command before it): in-process, the request posted a few yields into
// the run.
namespace shipordertest {
namespace {

// The run stops: the rows done stay done and unticked, the others keep their ticks; no footer,
// no summary, no reload; the screen stays open.
TEST(ShipOrdersCloseDuringRunTest, RowsDoneStayDoneAndNothingFollows) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    FaultyShipOrders opened;
    opened.LoadAndTick(4);
    const int rows = opened.Rows();
    const int before = opened.Demo().Count("OESHIH");
    auto& screen = opened.Screen();
    // A few yields into the run: after the first order, before the last.
    opened.ui.messageLoop.PostAfterYields(8, [&screen] { EXPECT_FALSE(screen.QueryCloseUIApp()); });
    opened.Process();
    const int shipped = opened.Demo().Count("OESHIH") - before;
    EXPECT_GE(shipped, 1);
    EXPECT_LT(shipped, 4);
    EXPECT_EQ(opened.Rows(), rows);  // no reload
    int ticked = 0;
    for (int row = 0; row < rows; ++row) ticked += opened.Ticked(row) ? 1 : 0;
    EXPECT_EQ(ticked, 4 - shipped);  // done rows unticked
    EXPECT_FALSE(HasLine(opened.Logged(), std::string(80, '=')));
    for (const auto& box : opened.ui.messageBoxes.Boxes())
        EXPECT_EQ(box.request.text.find("finished"), std::string::npos) << box.request.text;
    EXPECT_EQ(screen.ApplOE()->RecordsIncluded(), ticked);
    EXPECT_TRUE(screen.UIAppIsOpen());
}

}  // namespace
}  // namespace shipordertest
