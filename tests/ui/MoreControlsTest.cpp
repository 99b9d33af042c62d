/*
 * GoogleTest cases that drive form controls without a screen, standing in for both the user and
 * the calling code. A Form creates a control under a key and hands back a reference, through which
 * the test sets it up, attaches a lambda and then acts. Enter and Click play the user's part, and
 * the lambdas write to local variables so the test can see which event arrived and with what
 * argument. Refused input or a bad index surfaces as PlatformError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Scans in order and returns the first match. An absent key yields a marker text, so a comparison
// fails readably instead of throwing.
std::string Find(const Description& d, const std::string& key) {
    for (const auto& [k, v] : d) {
        if (k == key) return v;
    }
    return "<missing>";
}

TEST(MoreControlsTest, TreeAndListViewsRaiseTheirClicks) {
    Form form("frmFinder");
    auto& tree = form.Add<TreeView>("tvwCustomers");
    tree.AddNode("", "C1200", "Mr. Ronald Black");
    tree.AddNode("C1200", "S1", "Warehouse");
    // A parent must already exist, and a node key is unique across the whole tree: S1 is refused
    // at the root although it sits under C1200.
    EXPECT_THROW(tree.AddNode("C9", "S2", "x"), PlatformError);
    EXPECT_THROW(tree.AddNode("", "S1", "x"), PlatformError);
    std::vector<std::string> clicked;
    tree.OnNodeClick = [&](const std::string& key) { clicked.push_back(key); };
    // Enter finds the node by its label, ignoring case, while the handler receives the key.
    tree.Enter("warehouse");
    EXPECT_EQ(clicked, std::vector<std::string>{"S1"});
    EXPECT_EQ(tree.Text(), "Warehouse");
    EXPECT_EQ(tree.ChildrenOf("C1200").size(), 1u);

    auto& list = form.Add<ListView>("lvwShipTo");
    list.AddColumn("Code");
    list.AddItem("K1", "WAREHOUSE", {"Main"});
    // Starts at -1 so that index 0, the first row, proves the handler ran.
    int item = -1;
    list.OnItemClick = [&](int index) { item = index; };
    list.Enter("K1");
    EXPECT_EQ(item, 0);
    EXPECT_THROW(list.Enter("nothing"), PlatformError);
    EXPECT_THROW(list.ItemAt(3), PlatformError);
}

TEST(MoreControlsTest, RangesAndTabs) {
    Form form("frm");
    auto& bar = form.Add<ScrollBar>("vsbRows");
    bar.SetRange(0, 10);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.Enter("7");
    EXPECT_EQ(bar.Position(), 7);
    EXPECT_THROW(bar.SetPosition(11), PlatformError);
    // Still 1: the refused position 11 raised no change.
    EXPECT_EQ(changes, 1);

    auto& progress = form.Add<ProgressBar>("pbRun");
    progress.SetRange(0, 50);
    progress.SetPosition(25);
    EXPECT_THROW(progress.SetPosition(51), PlatformError);
    // Refused although 1 lies within 0 to 50, because a progress bar takes no user entry.
    EXPECT_THROW(progress.Enter("1"), PlatformError);

    auto& tabs = form.Add<TabbedContainer>("tabOptions");
    tabs.SetTabs(3);
    tabs.SetTabCaption(2, "Printing");
    auto& text = form.Add<TextBox>("txtCopies");
    // Tabs count from 0, so three tabs end at 2 and SetTab(3) throws. Placing a control also makes
    // the tab control its container.
    tabs.PlaceOnTab(text, 2);
    EXPECT_EQ(tabs.TabOf(text), 2);
    EXPECT_EQ(text.ContainerControl(), &tabs);
    int previous = -1;
    tabs.OnTabClick = [&](int tab) { previous = tab; };
    tabs.Enter("2");
    // The handler is given the tab being left, 0, not the one entered.
    EXPECT_EQ(previous, 0);
    EXPECT_THROW(tabs.SetTab(3), PlatformError);
}

TEST(MoreControlsTest, DecorationsRefuseTheUserAndDescribeThemselves) {
    Form form("frm");
    auto& shape = form.Add<Shape>("shpBox");
    auto& image = form.Add<Image>("imgLogo");
    auto& picture = form.Add<PictureBox>("picHolder");
    image.SetPicture(std::make_shared<Picture>(Picture{"logo.png", {1, 2}}));
    EXPECT_THROW(shape.Click(), PlatformError);
    EXPECT_THROW(picture.Enter("x"), PlatformError);
    int clicks = 0;
    image.OnClick = [&] { ++clicks; };
    image.Click();
    EXPECT_EQ(clicks, 1);
    picture.Move(10, 20, 300, 400);
    // Descriptions hold text, so the width 300 reads "300" and a boolean reads "True"; SetProperty
    // accepts the same spelling back.
    const auto d = form.GetByKey("picHolder").Describe();
    EXPECT_EQ(Find(d, "Kind"), "PictureBox");
    EXPECT_EQ(Find(d, "Width"), "300");
    EXPECT_EQ(Find(d, "Visible"), "True");
    EXPECT_THROW(picture.SetProperty("Colour", "1"), PlatformError);
    picture.SetProperty("Visible", "False");
    EXPECT_FALSE(picture.Visible());
}

TEST(MoreControlsTest, FormResizeFollowsASizeChangeOnceLoaded) {
    Form form("frmItems");
    int resizes = 0;
    form.OnResize = [&] { ++resizes; };
    form.Move(0, 0, 6000, 4000);  // not loaded yet
    EXPECT_EQ(resizes, 0);
    form.Show();
    EXPECT_EQ(resizes, 1);
    form.Move(100, 100, 6000, 4000);  // moved only
    form.Move(100, 100, 7000, 4000);
    // Show raised the first and the width change from 6000 to 7000 the second; a move that keeps
    // the size adds none.
    EXPECT_EQ(resizes, 2);
}

}  // namespace
