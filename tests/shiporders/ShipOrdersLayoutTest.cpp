// Where the Ship Orders controls sit and what the password box gives away, through qzdesk.

#include <gtest/gtest.h>

#include <string>

#include "ShipOrdersDesk.h"

namespace shipdesk {
namespace {

// A control's place in the `layout` line, in twips from the screen's top left corner.
struct Place {
    // Zeros are also what Get returns for a control the layout does not name.
    int left = 0, top = 0, width = 0, height = 0;
};

// Prints the layout once per test in SetUp and keeps that single line; the tests then pick
// controls out of it by text search.
class ShipOrdersLayoutTest : public ShipOrdersDeskFixture {
  protected:
    void SetUp() override {
        ShipOrdersDeskFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the layout would still be run on a desk that is not ready.
        if (HasFatalFailure()) return;
        ASSERT_EQ(desk.Run("layout\n"), 0) << desk.Out();
        const auto lines = desk.Lines(R"j({"type":"layout")j");
        ASSERT_EQ(lines.size(), 1u) << desk.Out();
        layout_ = lines[0];
    }
    // Cuts from the control's name to the next closing brace, so a control's entry must hold no
    // nested braces. An unknown name fails the test but lets it go on.
    Place Get(const std::string& name) {
        const auto at = layout_.find(R"j({"name":")j" + name + "\"");
        EXPECT_NE(at, std::string::npos) << name;
        if (at == std::string::npos) return {};
        const std::string control = layout_.substr(at, layout_.find('}', at) - at);
        return {Number(control, "left"), Number(control, "top"), Number(control, "width"),
                Number(control, "height")};
    }
    // The 3 skips the two quotes and the colon: for "left" the value starts 4 + 3 = 7 characters
    // in. A missing key gives -1.
    static int Number(const std::string& control, const std::string& key) {
        const auto at = control.find("\"" + key + "\":");
        return at == std::string::npos ? -1 : std::stoi(control.substr(at + key.size() + 3));
    }

    std::string layout_;
};

TEST_F(ShipOrdersLayoutTest, TheSelectByRowsStandApartInsideTheRangeBox) {
    const Place frame = Get("frmRange");
    // Starting at the frame's own top makes row 0 prove that it lies below the frame's upper edge;
    // later rows are measured against the row before.
    int previousTop = frame.top;
    for (int row = 0; row < 7; ++row) {
        const std::string index = "(" + std::to_string(row) + ")";
        const Place list = Get("cboItem" + index);
        EXPECT_GT(list.top, previousTop) << row;
        EXPECT_LT(list.top + list.height, frame.top + frame.height) << row;
        EXPECT_GT(list.width, 0) << row;
        EXPECT_GT(Get("afeItemFrom" + index).left, list.left + list.width) << row;
        EXPECT_GT(Get("afeItemTo" + index).left, Get("afeItemFrom" + index).left) << row;
        previousTop = list.top;
    }
    EXPECT_GT(Get("cmdLoad").left, Get("cmdFieldSettings").left);
}

// The mask shows one asterisk for each character, six for "secret". The typed word is then looked
// for in the output of the whole script, which also holds a dump that names no control.
TEST(ShipOrdersPasswordTest, ThePasswordIsMaskedAndNeverDescribed) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    ShipOrdersDesk desk;
    ASSERT_EQ(desk.Run("set txtPassword secret\ndump txtPassword\ndump\n"), 0) << desk.Out();
    EXPECT_EQ(desk.Dumped("txtPassword", "Text"), "******") << desk.Out();
    EXPECT_FALSE(desk.Printed("secret")) << desk.Out();
}

}  // namespace
}  // namespace shipdesk
