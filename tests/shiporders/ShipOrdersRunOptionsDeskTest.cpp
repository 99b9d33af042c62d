// Ship Orders' run options through qzdesk as a user sets them, with what the run wrote read back
// by the stock sqlite3 program and from the run log.

#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/ScreenDeskRun.h"

namespace shiprunoptions {
namespace {

using testsupport::ScreenDeskRun;

// Each open item line of the two orders that holds a backordered quantity, as
// "order line: outstanding".
constexpr const char* kBackorderedLines =
    "SELECT h.ORDNUMBER || ' ' || d.LINENUM || ': ' || (d.QTYORDERED - d.QTYSHPTODT) "
    "FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ "
    "WHERE h.ORDNUMBER IN ('ORD000002', 'ORD000006') "
    "AND d.LINETYPE = 1 AND d.COMPLETE = 0 AND d.QTYBACKORD > 0 ORDER BY 1;";

// What the run shipped of the two orders, in the same shape.
constexpr const char* kShippedLines =
    "SELECT h.ORDNUMBER || ' ' || d.ORDLINENUM || ': ' || d.QTYSHIPPED FROM OESHID d "
    "JOIN OESHIH h ON h.SHIUNIQ = d.SHIUNIQ WHERE h.ORDNUMBER IN ('ORD000002', 'ORD000006') "
    "AND d.LINETYPE = 1 AND d.QTYSHIPPED <> 0 ORDER BY 1;";

class ShipOrdersRunOptionsDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    bool Logged(const std::string& text) const {
        const auto lines = desk.Demo().LogLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    ScreenDeskRun desk{"QZ6101"};
};

// Lines without a backordered quantity (ORD000002's second line, every line of ORD000006)
// ship nothing; a backordered line ships all it has outstanding.
TEST_F(ShipOrdersRunOptionsDeskTest, BackorderedOptionShipsOnlyTheBackorderedLines) {
    const std::string backordered = desk.Sql(kBackorderedLines);
    ASSERT_EQ(desk.Sql(kShippedLines), "");
    ASSERT_EQ(desk.Run("set cboOrderDetailQuantities Outstanding on backordered lines\n"
                       "set cboItem(0) Order Number\n"
                       "set afeItemFrom(0) ORD000002\n"
                       "set afeItemTo(0) ORD000006\n"
                       "click cmdLoad\n"
                       "click cmdSelectAll\n"
                       "answer yes\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Sql(kShippedLines), backordered) << desk.Out();
}

// With the list's "all items" switch left on, only the listed items ship, and the log's
// header says so.
TEST_F(ShipOrdersRunOptionsDeskTest, SpecificItemsHeaderSaysOnlyTheListedItemsShip) {
    const std::string item =
        desk.Sql("SELECT ITEM FROM OEORDD WHERE LINETYPE = 1 AND COMPLETE = 0 LIMIT 1;");
    ASSERT_FALSE(item.empty());
    ASSERT_EQ(desk.Run("click optSepecificItems\n"
                       "form frmItems\n"
                       "  grid-set agItems 0 0 " +
                       item.substr(0, item.find('\n')) +
                       "\n"
                       "  click optAllItems\n"
                       "  click cmdClose\n"
                       "end\n"
                       "finder afecItemZoom\n"
                       "click cmdLoad\n"
                       "click cmdSelectAll\n"
                       "answer yes\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(Logged("Ship only the listed items")) << desk.Out();
    EXPECT_FALSE(Logged("Ship every item of the listed orders"));
}

}  // namespace
}  // namespace shiprunoptions
