/*
 * Checks the helpers that restore, save and resize forms, decide on modern icons and the import
 * right, and steer tab focus. The fixture places a form at a known spot and builds a connection
 * over a fake desktop, whose saved map holds placements under "QZ/" and the form's name as four
 * numbers: left, top, width, height. Restoring reads such a text and moves the form, saving writes
 * it back. The icon, parsing and tab tests need no connection and use plain values or their own
 * form.
 */
#include <gtest/gtest.h>

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/clsTabManager.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TextBox.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;
using QZ::FormStyle;
using QZ::StartUpPosition;

class FormHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before Services() is called, which bundles the desktop as it stands at that moment.
        fakes.desktop = desktop;
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(fakes.managers->session);
        // The place and size that later checks expect wherever a stored placement is not applied.
        form.Move(1000, 2000, 6000, 4000);
    }
    FakePlatform fakes;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<AccpacConnection> connection;
    ui::Form form{"frmTest"};
};

TEST(ParseFormCoordinatesTest, OnlyFourNumbersSeparatedBySingleBlanksParse) {
    const std::pair<const char*, bool> cases[] = {{"10 20 300 400", true},
                                                  {"-15 0 300.5 400", true},
                                                  {"10 20 x 400", false},
                                                  {"10 20 300", false},
                                                  {"10 20 300 400 5", false},
                                                  {"10  20 300 400", false},
                                                  {"", false},
                                                  {"10 20 300 4e", false}};
    for (const auto& [text, parses] : cases) {
        float left = 1, top = 2, width = 3, height = 4;
        EXPECT_EQ(QZ::ParseFormCoordinates(text, left, top, width, height), parses) << text;
        if (!parses) {
            // The starting values 1, 2, 3 and 4 add up to 10, so the sum shows that a text that
            // fails to parse leaves the outputs as they were, even when its first numbers were
            // good.
            EXPECT_EQ(left + top + width + height, 10) << text;
        }
    }
}

TEST_F(FormHelpersTest, AnUnparsablePlacementLeavesTheFormAtItsDefaultPlace) {
    desktop->saved["QZ/frmTest"] = "100 200 abc 400";
    // A bad placement is not a failure: PrepareForm still answers true and the form stays where it
    // was.
    EXPECT_TRUE(QZ::PrepareForm(connection.get(), form, FormStyle{2, StartUpPosition::Manual}));
    EXPECT_EQ(form.Left(), 1000);
    EXPECT_EQ(form.Top(), 2000);
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(desktop->debugLines.front(), "*** Restore Form State Start ***");
    EXPECT_EQ(desktop->debugLines.back(), "*** Restore Form State End ***");
}

TEST_F(FormHelpersTest, StoredPlacementsAreAppliedByStartUpPositionAndBorder) {
    struct Case {
        const char* stored;
        FormStyle style;
        double left, top, width, height;
    };
    // Manual applies the stored position, the two centring styles leave it alone. Border 2 also
    // takes the stored size, border 3 keeps the form's own. A top of -450 becomes 0; a left of
    // 99999 is off the screen, so the form is centred across at (28800 - 6000) / 2 = 11400 and
    // keeps its top of 450. With nothing stored it is centred both ways, at 11400 and 6100.
    const Case cases[] = {
        {"300 450 7000 5000", {2, StartUpPosition::Manual}, 300, 450, 7000, 5000},
        {"300 450 7000 5000", {3, StartUpPosition::Manual}, 300, 450, 6000, 4000},
        {"300 -450 7000 5000", {3, StartUpPosition::Manual}, 300, 0, 6000, 4000},
        {"99999 450 7000 5000",
         {3, StartUpPosition::Manual},
         (28800 - 6000) / 2.0,
         450,
         6000,
         4000},
        {"300 450 7000 5000", {3, StartUpPosition::CenterOwner}, 1000, 2000, 6000, 4000},
        {"300 450 7000 5000", {2, StartUpPosition::CenterScreen}, 1000, 2000, 7000, 5000},
        {"", {3, StartUpPosition::Manual}, (28800 - 6000) / 2.0, (16200 - 4000) / 2.0, 6000, 4000},
    };
    for (const auto& c : cases) {
        desktop->saved.clear();
        // An empty text stands for no saved entry at all, not for an entry that is blank.
        if (*c.stored != '\0') desktop->saved["QZ/frmTest"] = c.stored;
        // Undoes the move of the case before, so that each case starts from the same place.
        form.Move(1000, 2000, 6000, 4000);
        QZ::RestoreFormState(connection.get(), form, c.style);
        EXPECT_EQ(form.Left(), c.left) << c.stored;
        EXPECT_EQ(form.Top(), c.top) << c.stored;
        EXPECT_EQ(form.Width(), c.width) << c.stored;
        EXPECT_EQ(form.Height(), c.height) << c.stored;
    }
}

TEST_F(FormHelpersTest, SavingAndUnloadingStoresTheNormalPlacementInTwips) {
    auto owned = std::make_unique<ui::Form>("frmOwned");
    owned->Move(1500, 3000, 6000, 4500);
    owned->Load();
    std::unique_ptr<ui::Form> reference = std::move(owned);
    QZ::SaveFormAndUnload(connection.get(), reference);
    // The helper takes the form through its owning pointer and leaves that pointer null, so the
    // caller must not use the form afterwards.
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(desktop->saved["QZ/frmOwned"], "1500 3000 6000 4500");
}

TEST(ModernIconsTest, ModernIconsStartWithVersionSixPointTwo) {
    // The major number decides first: 5.6 is too old although its minor number is above 2, and 7.0
    // is new enough although its minor number is below 2.
    const std::pair<SystemVersion, bool> cases[] = {
        {{5, 6, 0}, false}, {{6, 0, 0}, false}, {{6, 1, 0}, false}, {{6, 2, 0}, true},
        {{6, 5, 0}, true},  {{7, 0, 0}, true},  {{7, 1, 0}, true},  {{2023, 0, 0}, true}};
    for (const auto& [version, modern] : cases) {
        EXPECT_EQ(QZ::SupportsModernIcons(version), modern)
            << version.major << "." << version.minor;
    }
    // A null connection answers false; the cast picks the overload that takes a connection.
    EXPECT_FALSE(QZ::SupportsModernIcons(static_cast<AccpacConnection*>(nullptr)));
}

TEST_F(FormHelpersTest, ResizingMovesAndStretchesControlsByTheirTagsAndKeepsTheMinimum) {
    auto& bottom = form.Add<ui::CommandButton>("cmdBottom");
    bottom.Move(100, 3000, 1000, 300);
    // The tag's letters tell what follows the form's size. FFFT moves only the top, FFTT the left
    // and the top, and tttt makes the grid grow both ways, so small letters count too.
    bottom.SetTag("FFFT");
    auto& grid = form.Add<ui::CommandButton>("agGrid");
    grid.Move(100, 100, 5000, 2500);
    grid.SetTag("tttt");
    auto& corner = form.Add<ui::CommandButton>("cmdCorner");
    corner.Move(4000, 3000, 1000, 300);
    corner.SetTag("FFTT");
    // Holds the form's starting height of 4000 and width of 6000, the smallest size it may shrink
    // to.
    QZ::FormSizeLimits limits{4000, 6000, 4000, 6000};
    form.Load();
    form.OnResize = [&] { QZ::ResizeFormControls(form, limits, false); };
    // 300 twips taller: the buttons move from 3000 to 3300 and the grid grows from 2500 to 2800.
    form.Move(1000, 2000, 6000, 4300);
    EXPECT_EQ(bottom.Top(), 3300);
    EXPECT_EQ(grid.Height(), 2800);
    EXPECT_EQ(corner.Top(), 3300);
    // 500 twips wider: the grid grows to 5500 and the corner button moves from 4000 to 4500, while
    // the bottom button keeps its left edge.
    form.Move(1000, 2000, 6500, 4300);
    EXPECT_EQ(grid.Width(), 5500);
    EXPECT_EQ(corner.Left(), 4500);
    EXPECT_EQ(bottom.Left(), 100);
    // Below the minimum both ways, so the form goes back to 6000 by 4000 and the controls to where
    // they began.
    form.Move(1000, 2000, 3000, 2000);
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(form.Height(), 4000);
    EXPECT_EQ(bottom.Top(), 3000);
    EXPECT_EQ(grid.Width(), 5000);
}

TEST_F(FormHelpersTest, ImportNeedsTheImportRight) {
    EXPECT_FALSE(QZ::CanImport(*connection));
    // The right is padded with blanks to ten characters. The fake link compares whole strings, so
    // without the padding it would not be found.
    fakes.Session().rights = {"QZIMPORT  "};
    // The fake session copies the rights into a link when it opens one, so a new connection is
    // needed to see the change.
    connection = std::make_unique<AccpacConnection>(fakes.Services());
    connection->SetSession(fakes.managers->session);
    EXPECT_TRUE(QZ::CanImport(*connection));
    fakes.Session().accessFails = true;
    connection = std::make_unique<AccpacConnection>(fakes.Services());
    connection->SetSession(fakes.managers->session);
    // A test of the right that fails must throw, and not pass for a missing right.
    EXPECT_THROW(QZ::CanImport(*connection), platform::PlatformError);
}

TEST(TabManagerTest, ShiftTabFromTheDesktopLandsOnTheLastFocusableStop) {
    FakeDesktop windows;
    ui::Form form("frmTabs");
    auto& first = form.Add<ui::TextBox>("txtFirst");
    // The tab indexes differ from the order of adding, so the last stop has to be found by index:
    // txtLast with 2, and txtMiddle with 1 once txtLast is disabled.
    first.SetTabIndex(0);
    auto& last = form.Add<ui::TextBox>("txtLast");
    last.SetTabIndex(2);
    auto& middle = form.Add<ui::TextBox>("txtMiddle");
    middle.SetTabIndex(1);
    clsTabManager manager(windows);
    EXPECT_FALSE(manager.ClassConstruct(nullptr));
    ASSERT_TRUE(manager.ClassConstruct(&form));
    EXPECT_EQ(manager.GetLastFocusableTabStop(), &last);
    last.SetEnabled(false);
    EXPECT_EQ(manager.GetLastFocusableTabStop(), &middle);

    // Without Shift+Tab held the focus is left alone and the answer is false.
    EXPECT_FALSE(manager.ProcessEnterFocus());
    windows.tabAndShift = true;
    EXPECT_TRUE(manager.ProcessEnterFocus());
    EXPECT_EQ(windows.focused, &middle);

    windows.focused = nullptr;
    // With another window in the foreground nothing happens, even though Shift+Tab is still held.
    windows.foreground = 99;
    EXPECT_FALSE(manager.ProcessEnterFocus());
    EXPECT_EQ(windows.focused, nullptr);
    EXPECT_TRUE(manager.ProcessExitFocus());
    // The foreground is still 99, yet after ProcessExitFocus the next entry is taken again.
    EXPECT_TRUE(manager.ProcessEnterFocus());
}

}  // namespace
}  // namespace qz::testing
