// A LostFocus that puts the focus back on its own control, as the reorder grid does with a new
// row that fails its checks: the control the focus was going to hears nothing (not even its
// Validate) and the click that wanted the focus does not happen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace platform::ui;
using Events = std::vector<std::string>;

class FocusTakenBackTest : public ::testing::Test {
  protected:
    FocusTakenBackTest() {
        for (Control* control : std::vector<Control*>{&grid, &text, &button}) {
            control->OnGotFocus = [this, control] { events.push_back("got " + control->Name()); };
            control->OnLostFocus = [this, control] {
                events.push_back("lost " + control->Name());
                if (control == &grid && keep) grid.SetFocus();
            };
        }
        text.OnValidate = [this](bool&) { events.push_back("validate txtNote"); };
        button.OnClick = [this] { events.push_back("click cmdGo"); };
        form.SetObserver([this](Control& control, const std::string& property) {
            if (property == "Focus") heard.push_back(control.Name());
        });
    }

    Form form{"frm"};
    AccpacGrid& grid = form.Add<AccpacGrid>("agItems");
    TextBox& text = form.Add<TextBox>("txtNote");
    CommandButton& button = form.Add<CommandButton>("cmdGo");
    bool keep = true;
    Events events;
    Events heard;  // the controls whose "Focus" the observer heard
};

TEST_F(FocusTakenBackTest, TheFocusStaysWhereItsLostFocusPutItBack) {
    ASSERT_TRUE(grid.SetFocus());
    events.clear();
    heard.clear();
    EXPECT_FALSE(button.Click());
    EXPECT_FALSE(text.SetFocus());
    EXPECT_TRUE(grid.HasFocus());
    EXPECT_EQ(events, (Events{"lost agItems", "got agItems", "lost agItems", "got agItems"}));
    EXPECT_EQ(heard, Events(4, "agItems")) << "a renderer puts its focus back on the grid";

    keep = false;
    events.clear();
    EXPECT_TRUE(text.SetFocus());
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(events, (Events{"lost agItems", "got txtNote", "validate txtNote", "lost txtNote",
                              "got cmdGo", "click cmdGo"}));
}

}  // namespace
