#include <gtest/gtest.h>

#include <string>

#include "ShipOrdersFaultFixture.h"
#include "platform/ui/TextBox.h"

// Where the Ship Orders controls sit and what the password box gives away.
namespace shipordertest {
namespace {

class ShipOrdersLayoutTest : public ShipOrdersOpenFixture {
  protected:
    platform::ui::Control& Get(const std::string& key) {
        return Harness().Screen().Surface().GetByKey(key);
    }
};

TEST_F(ShipOrdersLayoutTest, TheSelectByRowsStandApartInsideTheRangeBox) {
    const double frameHeight = Get("frmRange").Height();
    double previousTop = 0;
    for (int row = 0; row < 7; ++row) {
        const std::string index = "(" + std::to_string(row) + ")";
        auto& list = Get("cboItem" + index);
        EXPECT_GT(list.Top(), previousTop) << row;
        EXPECT_LT(list.Top() + list.Height(), frameHeight) << row;
        EXPECT_GT(list.Width(), 0) << row;
        EXPECT_GT(Get("afeItemFrom" + index).Left(), list.Left() + list.Width()) << row;
        EXPECT_GT(Get("afeItemTo" + index).Left(), Get("afeItemFrom" + index).Left()) << row;
        previousTop = list.Top();
    }
    EXPECT_GT(Get("cmdLoad").Left(), Get("cmdFieldSettings").Left());
}

TEST_F(ShipOrdersLayoutTest, ThePasswordIsMaskedAndNeverDescribed) {
    auto& password = Harness().Screen().Surface().GetAs<platform::ui::TextBox>("txtPassword");
    EXPECT_EQ(password.PasswordChar(), "*");
    password.Enter("secret");
    for (const auto& [name, value] : password.Describe()) {
        EXPECT_EQ(value.find("secret"), std::string::npos) << name;
        if (name == "Text") {
            EXPECT_EQ(value, "******");
        }
    }
}

}  // namespace
}  // namespace shipordertest
