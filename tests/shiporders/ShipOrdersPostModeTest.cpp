#include <gtest/gtest.h>

#include <string>

#include "ShipOrdersFixture.h"
#include "platform/os/ProfileStrings.h"
#include "platform/store/View.h"

// The [ShipOrders] PostMode switch of the shared settings file sets post mode 10 on every view
// of the shipment set; off, no view is touched.
namespace shipordertest {
namespace {

std::vector<int> PostModesWithSwitch(const char* value) {
    ShipOrdersHarness::Options options;
    options.beforeShow = [value](const std::string& root) {
        platform::os::WritePrivateProfileString(
            std::string("ShipOrders"), std::string("PostMode"), std::string(value),
            root + "/SharedData/COMPANY/VantrellProductivityTools.ini");
    };
    ShipOrdersHarness harness(options);
    std::vector<int> modes;
    for (const auto& view : harness.Screen().ShipmentViews()) modes.push_back(view->PostMode());
    return modes;
}

TEST(ShipOrdersPostModeTest, TheSwitchSetsPostModeOnEveryShipmentView) {
    ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder";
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
