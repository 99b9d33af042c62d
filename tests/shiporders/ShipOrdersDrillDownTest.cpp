// The links of the orders grid through qzdesk: drill-downs into the order and shipment screens,
// map and e-mail.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ShipOrdersDesk.h"

namespace shipdesk {
namespace {

// The dump is what Orders and Column read from, so it has to be part of the load. It comes before
// the click on a link and shows the grid as it was at that moment.
constexpr const char* kLoad = "click cmdLoad\ndump agOrders\n";
// The columns the scripts name by number.
constexpr int kOrderColumn = 4;
constexpr int kShipmentColumn = 9;
constexpr int kAddressColumn = 19;

class ShipOrdersDrillDownTest : public ShipOrdersDeskFixture {
  protected:
    // Sets the [MENU] switch of the product family's screen of the order in the settings file.
    void SwitchFamilysOrderScreen(const std::string& value) {
        const std::string path =
            desk.Demo().Root() + "/SharedData/COMPANY/VantrellProductivityTools.ini";
        std::ifstream in(path);
        std::stringstream text;
        bool found = false;
        for (std::string line; std::getline(in, line);) {
            // Matches at the start of a line only, so a line that mentions the key further along
            // is copied unchanged.
            if (line.rfind("QZ6203=", 0) == 0) {
                line = "QZ6203=" + value;
                found = true;
            }
            text << line << "\n";
        }
        // The whole file is in memory by now, and the input is closed before the same path is
        // opened for truncation.
        in.close();
        // Without the key this returns before the file is overwritten. It leaves just this helper,
        // not the test that called it.
        ASSERT_TRUE(found) << path;
        std::ofstream(path, std::ios::trunc) << text.str();
    }
    std::vector<std::string> Launched() const { return desk.Lines(R"j("event":"LaunchScreen")j"); }
    // Answers the number of a column, while desk.Column answers its cells; the tests use both.
    int Column(const std::string& title) const { return desk.DumpedColumn("agOrders", title); }
};

TEST_F(ShipOrdersDrillDownTest, TheOrderLinkOpensTheOrderScreenOnTheRowsOrder) {
    // The product family's own order screen is switched off, so the platform's opens.
    SwitchFamilysOrderScreen("No");
    // Presses the button in column 4 of row 0. kLoad is a plain character pointer, so one side of
    // the + must be a std::string.
    ASSERT_EQ(desk.Run(kLoad + std::string("grid-button agOrders 4 0\n")), 0) << desk.Out();
    // The script holds the column as a literal, so this confirms that 4 is still the order number
    // before the launch is judged.
    ASSERT_EQ(Column(kOrderTitle), kOrderColumn) << desk.Out();
    ASSERT_FALSE(desk.Orders().empty()) << desk.Out();
    const std::string order = desk.Orders()[0];
    const auto launched = Launched();
    ASSERT_EQ(launched.size(), 1u) << desk.Out();
    // The launch passes the order's ORDUNIQ and not the number shown in the grid, so the key is
    // looked up from that number.
    const auto uniq =
        desk.Demo().Query("SELECT ORDUNIQ FROM OEORDH WHERE ORDNUMBER = '" + order + "'");
    ASSERT_EQ(uniq.size(), 1u);
    // The parameters end in a line break, which the printed JSON shows as a backslash and an n;
    // the doubled backslash here matches those two characters.
    EXPECT_NE(launched[0].find(R"j("class":"AccpacOE1100UICtrl","parameters":"KEY=)j" + uniq[0] +
                               "\\n\"}"),
              std::string::npos)
        << launched[0];
    // The order screen opened on the row's order.
    EXPECT_TRUE(desk.Printed(R"j("event":"ScreenLaunched","ui":"OE1100","key":")j" + uniq[0] +
                             R"j(","ORDNUMBER":")j" + order + "\""))
        << desk.Out();
}

TEST_F(ShipOrdersDrillDownTest, WithTheFamilysScreenSwitchedOnItIsLaunchedAndItsAbsenceShown) {
    SwitchFamilysOrderScreen("Yes");
    ASSERT_EQ(desk.Run(kLoad + std::string("grid-button agOrders 4 0\ndump cmdLoad\n")), 0)
        << desk.Out();
    EXPECT_TRUE(Launched().empty()) << desk.Out();
    // The raw string keeps the backslashes, because the quotes inside the box text are escaped in
    // the printed line.
    EXPECT_TRUE(desk.BoxShown(R"j(Cannot start \"QZ6203\")j")) << desk.Out();
    // The button is dumped after the failed launch to show that the screen can still be used.
    EXPECT_EQ(desk.Dumped("cmdLoad", "Enabled"), "True") << desk.Out();
}

TEST_F(ShipOrdersDrillDownTest, AnEmptyShipmentCellOpensNothing) {
    ASSERT_EQ(desk.Run(kLoad + std::string("grid-click agOrders 9 0\n")), 0) << desk.Out();
    ASSERT_EQ(Column(kShipmentTitle), kShipmentColumn) << desk.Out();
    ASSERT_FALSE(desk.Column(kShipmentTitle).empty()) << desk.Out();
    // Makes sure the clicked cell really is empty; with a shipment number in row 0 the test would
    // prove nothing about empty cells.
    ASSERT_EQ(desk.Column(kShipmentTitle)[0], "") << desk.Out();
    EXPECT_TRUE(Launched().empty()) << desk.Out();
}

TEST_F(ShipOrdersDrillDownTest, TheAddressLinkOpensAMapSearchInTheBrowser) {
    ASSERT_EQ(desk.Run(kLoad + std::string("grid-button agOrders 19 0\n")), 0) << desk.Out();
    ASSERT_EQ(Column("Ship-To Address 1"), kAddressColumn) << desk.Out();
    const auto opened = desk.Lines(R"j("event":"ShellOpen")j");
    ASSERT_EQ(opened.size(), 1u) << desk.Out();
    // Compares just the start of the address, up to the search path, so the text searched for is
    // not checked.
    EXPECT_NE(opened[0].find(R"j("target":"address","path":"https://www.google.com/maps/search/)j"),
              std::string::npos)
        << opened[0];
    EXPECT_TRUE(Launched().empty()) << desk.Out();
}

}  // namespace
}  // namespace shipdesk
