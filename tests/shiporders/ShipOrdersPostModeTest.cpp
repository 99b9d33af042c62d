#include <gtest/gtest.h>

#include <string>

#include "ShipOrdersFaultFixture.h"
#include "platform/os/ProfileStrings.h"
#include "platform/store/View.h"

// The [ShipOrders] PostMode switch of the shared settings file sets post mode 10 on every view
// of the shipment set; off, no view is touched. The post mode is the views' own state, which no
// user sees: the screen is opened in-process.
namespace shipordertest {
namespace {

std::vector<int> PostModesWithSwitch(const char* value) {
    FaultyShipOrders opened({}, [value](const std::string& root) {
        platform::os::WritePrivateProfileString(
            std::string("ShipOrders"), std::string("PostMode"), std::string(value),
            root + "/SharedData/COMPANY/VantrellProductivityTools.ini");
    });
    std::vector<int> modes;
    for (const auto& view : opened.Screen().ShipmentViews()) modes.push_back(view->PostMode());
    return modes;
}

TEST(ShipOrdersPostModeTest, TheSwitchSetsPostModeOnEveryShipmentView) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"Yes", 10}, {"true", 10}, {"1", 10}, {"No", 0}, {"", 0}};
    for (const auto& c : cases) {
        const std::vector<int> modes = PostModesWithSwitch(c.value);
        ASSERT_EQ(modes.size(), 13u) << c.value;
        for (int mode : modes) EXPECT_EQ(mode, c.expected) << c.value;
    }
}

}  // namespace
}  // namespace shipordertest
