/*
 * Checks how a screen's controls follow its size and how that size is kept between openings. Tags
 * on the controls are read when the screen is shown and become a table of anchors, which each
 * later resize applies. Sizes below the minimum are set back and reported to the container through
 * OnUIForceSize. The minimum is 9600 by 7200 unless the screen's resource module brings its own
 * layout. Saved sizes pass through the desktop fake, and the last test reads the resource folders
 * of all nine screens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/ScreenLayout.h"
#include "frame/TestScreen.h"
#include "platform/erp/ResourceModule.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/LayoutResource.h"
#include "platform/ui/CommandButton.h"
#include "testsupport/ScratchFolder.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

struct ForceSize {
    float width, height;
};

struct SizeEvents : EventLog {
    std::vector<ForceSize> forced;
    // Only the first two values are kept.
    void OnUIForceSize(float w, float h, float, float) override { forced.push_back({w, h}); }
};

// A screen module whose layout resources come from a real resource folder.
struct ModuleResource : StringResource {
    explicit ModuleResource(platform::erp::ResourceModule m) : module(std::move(m)) {}
    std::string LoadString(long number) const override {
        return module.Text(static_cast<int>(number));
    }
    ui::PicturePtr LoadPicture(long) const override { return nullptr; }
    // Gives the layout code the module behind the texts, from which it reads the raw size and
    // position resources.
    const platform::erp::ResourceModule* Platform() const override { return &module; }
    platform::erp::ResourceModule module;
};

struct LayoutSessionManager : FakeSessionManager {
    std::shared_ptr<StringResource> screenModule;
    std::shared_ptr<StringResource> OpenResource(ResourceKind kind,
                                                 const std::string& library) override {
        // Only the screen's own library is replaced, and only when a test has set one; other kinds
        // still come from the plain fake.
        if (kind == ResourceKind::Screen && screenModule) return screenModule;
        return FakeSessionManager::OpenResource(kind, library);
    }
};

struct LayoutManagers : FakeManagers {
    std::shared_ptr<StringResource> screenModule;
    // The module is copied into each new manager, so a test must set screenModule before a screen
    // asks for one. The list of available modules is passed by pointer, so later changes to it are
    // seen.
    std::shared_ptr<SessionManager> Create(const std::string&) override {
        auto manager = std::make_shared<LayoutSessionManager>();
        manager->session = session;
        manager->available = &available;
        manager->screenModule = screenModule;
        return manager;
    }
};

class ScreenLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first: the modules set next go into the managers that fakes holds at that
        // moment.
        fakes.managers = managers;
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.Session().rights = {"QZSHIPOE  "};
        fakes.desktop = desktop;
    }
    // Replaces the screen of an earlier call, so references taken from that one are no longer
    // valid.
    TestScreen& Create() {
        screen = std::make_unique<TestScreen>(fakes.Services());
        screen->SetEventSink(&events);
        screen->Initialize();
        screen->InitProperties();
        return *screen;
    }
    // Every control starts at 1000, 1000 with size 2000 by 1000, the figures from which the
    // expected values are worked out. Call it before Show, because the tags are read then.
    ui::Control& AddTagged(const std::string& name, const std::string& tag) {
        auto& control = screen->Surface().Add<ui::CommandButton>(name);
        control.Move(1000, 1000, 2000, 1000);
        control.SetTag(tag);
        return control;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : fakes.Shown()) texts.push_back(box.text);
        return texts;
    }

    std::shared_ptr<LayoutManagers> managers = std::make_shared<LayoutManagers>();
    FakePlatform fakes;
    SizeEvents events;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<TestScreen> screen;
};

TEST_F(ScreenLayoutTest, EachAnchorTagMovesOrStretchesItsControlWhenTheControlGrows) {
    struct Case {
        const char* tag;
        double left, top, width, height;
    };
    // The control grows by 1200 and 900. TFTF keeps its left edge and widens to 2000 + 1200 =
    // 3200, FFTF moves to 1000 + 1200 = 2200, and FFFT moves down to 1000 + 900 = 1900. Small
    // letters work like capitals. FTTT is expected to act like TFTT, so results can't be derived
    // letter by letter.
    const Case cases[] = {{"TFTF", 1000, 1000, 3200, 1000}, {"FFTF", 2200, 1000, 2000, 1000},
                          {"FFFT", 1000, 1900, 2000, 1000}, {"fftt", 2200, 1900, 2000, 1000},
                          {"TFTT", 1000, 1900, 3200, 1000}, {"TTTT", 1000, 1000, 3200, 1900},
                          {"FTTT", 1000, 1900, 3200, 1000}};
    Create();
    for (const auto& c : cases) AddTagged(std::string("cmd") + c.tag, c.tag);
    screen->Show();
    ASSERT_TRUE(screen->Layout().Built());
    screen->Surface().Size(9600 + 1200, 7200 + 900);
    for (const auto& c : cases) {
        const ui::Control& control = *screen->Child(std::string("cmd") + c.tag);
        EXPECT_EQ(control.Left(), c.left) << c.tag;
        EXPECT_EQ(control.Top(), c.top) << c.tag;
        EXPECT_EQ(control.Width(), c.width) << c.tag;
        EXPECT_EQ(control.Height(), c.height) << c.tag;
    }
    EXPECT_TRUE(events.forced.empty());
}

TEST_F(ScreenLayoutTest, AScreenWithoutAnchorTagsKeepsItsCloseButtonInTheBottomRightCorner) {
    Create();
    screen->Child("APP_Close_Button")->Move(8000, 6800, 1200, 315);
    screen->Show();
    ASSERT_EQ(screen->Layout().Table().size(), 1u);
    EXPECT_EQ(screen->Layout().Table()[0].flags, 15);
    screen->Surface().Size(12000, 9000);
    // The button keeps its distance to the corner: 8000 + (12000 - 9600) = 10400 across and 6800 +
    // (9000 - 7200) = 8600 down.
    EXPECT_EQ(screen->Child("APP_Close_Button")->Left(), 10400);
    EXPECT_EQ(screen->Child("APP_Close_Button")->Top(), 8600);
}

TEST_F(ScreenLayoutTest, AnUnknownTagIsReportedByNameAndItsControlKeepsItsPlace) {
    Create();
    AddTagged("cmdOdd", "TTFF");
    // Five characters don't make an anchor tag, so this one is passed over silently, while TTFF
    // has the right form but no rule and is reported.
    AddTagged("cmdNotATag", "TTFFX");
    screen->Show();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Unhandled control sizing tag TTFF on cmdOdd."}));
    screen->Surface().Size(12000, 9000);
    EXPECT_EQ(screen->Child("cmdOdd")->Left(), 1000);
    EXPECT_EQ(screen->Child("cmdOdd")->Top(), 1000);
    screen->Hide();
    EXPECT_FALSE(screen->Layout().Built());
    EXPECT_TRUE(screen->Layout().Table().empty());
}

TEST_F(ScreenLayoutTest, DraggingBelowTheMinimumSetsThatDimensionBackAndTellsTheContainer) {
    Create();
    AddTagged("agGrid", "TTTT");
    screen->Show();
    // The width is under 9600 and is set back, while the height of 8000 is allowed and stays. The
    // container is told both resulting values once, and the grid grows only in height, from 1000
    // to 1800.
    screen->Surface().Size(5000, 8000);
    EXPECT_EQ(screen->Surface().ScaleWidth(), 9600);
    EXPECT_EQ(screen->Surface().ScaleHeight(), 8000);
    ASSERT_EQ(events.forced.size(), 1u);
    EXPECT_EQ(events.forced[0].width, 9600);
    EXPECT_EQ(events.forced[0].height, 8000);
    EXPECT_EQ(screen->Child("agGrid")->Width(), 2000);
    EXPECT_EQ(screen->Child("agGrid")->Height(), 1800);
}

TEST_F(ScreenLayoutTest, TheSavedSizeGrowsTheControlOrIsDeletedWhenItIsNoLarger) {
    struct Case {
        std::optional<std::string> height, width;
        double openHeight, openWidth;
        bool forced;
        bool heightKept, widthKept;
    };
    // A value is used only if it is a whole number above the minimum. 7200 equals the minimum
    // height and is deleted, and so are smaller values and texts such as "tall" or "12000x". The
    // two dimensions are judged apart, so in the third row the width is still applied.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 7200, 9600, false, false, false},
        {"9000", "12000", 9000, 12000, true, true, true},
        {"7200", "12000", 7200, 12000, true, false, true},
        {"5000", "100", 7200, 9600, false, false, false},
        {"tall", "12000x", 7200, 9600, false, false, false},
    };
    for (const auto& c : cases) {
        desktop->saved.clear();
        events.forced.clear();
        if (c.height) desktop->saved["QZ6101/UI_HEIGHT"] = *c.height;
        if (c.width) desktop->saved["QZ6101/UI_WIDTH"] = *c.width;
        // The Hide at the end of each pass closes the session, so it is opened again for the next
        // one.
        fakes.Session().opened = true;
        Create().Show();
        const std::string label = c.height.value_or("-") + "/" + c.width.value_or("-");
        EXPECT_EQ(screen->Surface().ScaleHeight(), c.openHeight) << label;
        EXPECT_EQ(screen->Surface().ScaleWidth(), c.openWidth) << label;
        EXPECT_EQ(!events.forced.empty(), c.forced) << label;
        // count looks without adding the key, which operator[] would do.
        EXPECT_EQ(desktop->saved.count("QZ6101/UI_HEIGHT") == 1, c.heightKept) << label;
        EXPECT_EQ(desktop->saved.count("QZ6101/UI_WIDTH") == 1, c.widthKept) << label;
        screen->Hide();
    }
}

TEST_F(ScreenLayoutTest,
       ClosingSavesTheSizeUnlessTheHostWindowIsMaximizedAndDeletesItAtTheMinimum) {
    Create().Show();
    screen->Surface().Size(12000, 9000);
    screen->CloseUIApp();
    EXPECT_EQ(desktop->saved["QZ6101/UI_HEIGHT"], "9000");
    EXPECT_EQ(desktop->saved["QZ6101/UI_WIDTH"], "12000");

    fakes.Session().opened = true;
    screen->Show();
    desktop->saved["QZ6101/UI_HEIGHT"] = "9000";
    screen->Surface().Size(15000, 11000);
    // A maximized window's size is not one to restore later, so 11000 is not written and the
    // earlier 9000 stays.
    desktop->hostState = DesktopServices::HostWindowState::Maximized;
    screen->CloseUIApp();
    EXPECT_EQ(desktop->saved["QZ6101/UI_HEIGHT"], "9000");

    fakes.Session().opened = true;
    // A host window that can't be found doesn't stop the saving or deleting; only the maximized
    // state does.
    desktop->hostState = DesktopServices::HostWindowState::NotFound;
    screen->Show();
    screen->Surface().Size(9600, 7200);
    screen->CloseUIApp();
    // At the minimum there is nothing worth keeping, so both entries are deleted and not written
    // as 7200 and 9600.
    EXPECT_TRUE(desktop->saved.empty());
}

TEST_F(ScreenLayoutTest, TheModuleLayoutSetsTheMinimumSizeAndPositionsAndMeasuresMarginsAgainstIt) {
    const testsupport::ScratchFolder folder("qzlayout-");
    folder.Write("AccpacQZ6101/ENG.txt", "101\tQ/Z Ship Orders\n");
    // Resource 101 is the index that leads from the control's class to a number, here 1001. That
    // resource holds the size, and the next number, 1002, holds the positions. The line for
    // noSuchControl names a control the screen lacks and must not disturb the rest.
    folder.Write("AccpacQZ6101/ENG/data/RCDATA/101.txt",
                 "SomeOtherCtrl=2001\r\nAccpacQZ6101UICtrl=1001\r\n");
    folder.Write("AccpacQZ6101/ENG/data/RCDATA/1001.txt",
                 "ScaleWidth,10000\r\nScaleHeight,8000\r\n");
    folder.Write("AccpacQZ6101/ENG/data/RCDATA/1002.txt",
                 "agGrid,Width,9000\r\nagGrid,Height,6000\r\nnoSuchControl,Left,5\r\n");
    // Loaded only after the files are written, and handed over before the screen is created.
    managers->screenModule = std::make_shared<ModuleResource>(
        platform::erp::ResourceModule::Load(folder.Path().string(), "AccpacQZ6101", "ENG"));
    Create();
    auto& grid = AddTagged("agGrid", "TTTT");
    screen->Show();
    EXPECT_EQ(screen->MinimumWidth(), 10000);
    EXPECT_EQ(screen->MinimumHeight(), 8000);
    EXPECT_EQ(screen->Surface().ScaleWidth(), 10000);
    ASSERT_FALSE(events.forced.empty());
    EXPECT_EQ(events.forced[0].width, 10000);
    // The width comes from the module's position line and replaces the 2000 set by AddTagged.
    EXPECT_EQ(grid.Width(), 9000);
    screen->Surface().Size(11000, 9000);
    // Margins are taken after the module's layout is applied: 9000 + (11000 - 10000) = 10000 wide
    // and 6000 + (9000 - 8000) = 7000 high.
    EXPECT_EQ(grid.Width(), 10000);
    EXPECT_EQ(grid.Height(), 7000);
}

TEST(LayoutResourcesTest, EveryScreenModuleIndexesItsClassAndParsesCleanly) {
    const char* data = std::getenv("QZ_TEST_DATA");
    // Building a path from a null pointer is undefined, so the test must stop here when the
    // variable is not set.
    ASSERT_NE(data, nullptr);
    const fs::path resources = fs::path(data) / ".." / ".." / "resources";
    for (int screenNumber = 1; screenNumber <= 9; ++screenNumber) {
        const std::string library = "AccpacQZ610" + std::to_string(screenNumber);
        const auto module = platform::erp::ResourceModule::Load(resources.string(), library, "ENG");
        const auto sizes =
            platform::sdk::ACCPACSystemManager::FindLayoutResourceIDs(module, library + "UICtrl");
        // Stops before sizes is dereferenced below.
        ASSERT_TRUE(sizes.has_value()) << library;
        double width = 0, height = 0;
        EXPECT_TRUE(
            platform::sdk::ACCPACSystemManager::ReadLayoutSize(module, *sizes, width, height))
            << library;
        EXPECT_GT(width, 0) << library;
        EXPECT_GT(height, 0) << library;
        // The positions are stored under the number right after the sizes, the same pairing as
        // 1001 and 1002 above.
        const auto positions = module.RawData(platform::sdk::layout::kRawDataKind, *sizes + 1);
        ASSERT_TRUE(positions.has_value()) << library;
        const auto parsed = platform::sdk::layout::ParsePositions(
            platform::sdk::layout::DecodeLines(*positions), *sizes + 1);
        // A line that can't be parsed counts as a problem, and a resource that yields no entries
        // fails too, so an empty file does not pass.
        EXPECT_TRUE(parsed.problems.empty()) << library;
        EXPECT_FALSE(parsed.entries.empty()) << library;
    }
}

}  // namespace
}  // namespace qz::testing
