/*
 * Checks which property values a screen stores, passes on to its child controls and reports as
 * changed. SetUp initialises the screen, and no test here shows it, so the setters are seen at
 * work without a session. For the round trip one screen writes into a MemoryBag and a second one
 * reads from it. ChangeLog gathers the reported names, and the tests compare the complete list, so
 * a surplus notice fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <map>

#include "frame/FrameFakes.h"
#include "frame/ScreenProperties.h"
#include "frame/TestScreen.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabbedContainer.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;

// A property bag kept in memory; a value equal to its default is not stored.
class MemoryBag : public PropertyBag {
  public:
    // Gives the caller's default for a name that was never stored, which is what allows
    // WriteProperty to leave defaults out. The two sides must therefore use the same default for a
    // property.
    platform::Variant ReadProperty(const std::string& name,
                                   const platform::Variant& defaultValue) override {
        const auto it = values.find(name);
        return it == values.end() ? defaultValue : it->second;
    }
    void WriteProperty(const std::string& name, const platform::Variant& value,
                       const platform::Variant& defaultValue) override {
        if (value == defaultValue) return;
        values[name] = value;
    }
    // The bag holds a single font, whatever name is used.
    std::shared_ptr<ui::Font> ReadFont(const std::string&) override { return font; }
    void WriteFont(const std::string&, const std::shared_ptr<ui::Font>& value) override {
        // Keeps the shared object itself, not a copy, so later changes to the font show in the bag
        // too.
        font = value;
    }
    // An unknown name yields an empty picture, as the map lookup adds an empty entry for it.
    ui::PicturePtr ReadPicture(const std::string& name) override { return pictures[name]; }
    void WritePicture(const std::string& name, const ui::PicturePtr& picture) override {
        pictures[name] = picture;
    }

    std::map<std::string, platform::Variant> values;
    std::shared_ptr<ui::Font> font;
    std::map<std::string, ui::PicturePtr> pictures;
};

struct ChangeLog : EventLog {
    std::vector<std::string> changed;
    // Names are kept in order and with repeats, so a property reported twice shows up twice.
    void PropertyChanged(const std::string& name) override { changed.push_back(name); }
};

class ScreenPropertiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = std::make_unique<TestScreen>(fakes.Services());
        // Attached before Initialize, so a notice raised during initialisation would appear in the
        // lists compared below.
        screen->SetEventSink(&log);
        screen->Initialize();
    }
    FakePlatform fakes;
    ChangeLog log;
    std::unique_ptr<TestScreen> screen;
};

// The object handle and the session id belong to one sign-on, so they are set here just to show
// that neither reaches the bag.
TEST_F(ScreenPropertiesTest, TheBagKeepsTheVisualValuesButNeverTheSignOn) {
    screen->Properties().SetBackColor(0x00FF00);
    screen->Properties().SetBorderStyle(1);
    screen->SetObjectHandle("handle");
    screen->SetSessionID(42);
    MemoryBag bag;
    screen->WriteProperties(&bag);
    EXPECT_EQ(bag.values.count("BackColor"), 1U);
    EXPECT_EQ(bag.values.count("BorderStyle"), 1U);
    EXPECT_EQ(bag.values.count("ForeColor"), 0U) << "default values may be left out";
    EXPECT_EQ(bag.values.count("ObjectHandle"), 0U);
    EXPECT_EQ(bag.values.count("SessionID"), 0U);

    // A second screen starts with none of the values set above, so the colour and border found in
    // it can have come only from the bag.
    TestScreen loaded(fakes.Services());
    loaded.Initialize();
    loaded.ReadProperties(&bag);
    EXPECT_EQ(loaded.Properties().BackColor(), 0x00FF00U);
    EXPECT_EQ(loaded.Properties().BorderStyle(), 1);
    EXPECT_EQ(loaded.Properties().ObjectHandle(), "");
    EXPECT_EQ(loaded.Properties().SessionID(), 0);
    // Loading the properties leaves the children hidden; they appear when the screen is shown.
    EXPECT_FALSE(loaded.Child("afeOrderFrom")->Visible());
}

TEST_F(ScreenPropertiesTest, ReadPropertiesWithoutABagStillHidesTheChildren) {
    // A null bag is accepted: nothing is read, but the user mode is still determined and the
    // children are hidden and disabled.
    screen->ReadProperties(nullptr);
    EXPECT_TRUE(screen->UserMode());
    EXPECT_FALSE(screen->Child("cmdCancel")->Visible());
    EXPECT_FALSE(screen->Child("afeOrderFrom")->Enabled());
}

TEST_F(ScreenPropertiesTest, AFontSetIsSharedByTheControlAndItsChildren) {
    const auto own = screen->Properties().Font();
    // Setting no font is ignored. The control keeps its font, and the list at the end shows that
    // no notice was raised.
    screen->Properties().SetFont(nullptr);
    EXPECT_EQ(screen->Properties().Font(), own);
    auto given = std::make_shared<ui::Font>();
    given->SetName("Arial");
    given->SetSize(10);
    screen->Properties().SetFont(given);
    // The values of the given font are copied into the control's own object, which the children
    // already share. Replacing that object would cut them off from later changes.
    EXPECT_EQ(screen->Properties().Font(), own) << "the control keeps its own object";
    EXPECT_EQ(own->Name(), "Arial");
    EXPECT_EQ(screen->Child("afeOrderFrom")->GetFont(), own);
    // Changed on the shared object directly, so the child sees size 12 without another SetFont and
    // without a second notice.
    own->SetSize(12);
    EXPECT_EQ(screen->Child("afeOrderFrom")->GetFont()->Size(), 12);
    EXPECT_EQ(log.changed, (std::vector<std::string>{"Font"}));
}

TEST_F(ScreenPropertiesTest, ColoursFollowTheContainerOfEachChild) {
    // Builds three levels: the tab holds a label and a frame, the frame holds a label, and one
    // more label sits directly on the control.
    auto& tabs = screen->Surface().Add<ui::TabbedContainer>("tabMain");
    auto& onTab = screen->Surface().Add<ui::Label>("lblOnTab", -1, &tabs);
    auto& frame = screen->Surface().Add<ui::Frame>("fraOptions", -1, &tabs);
    // A colour unlike both the button face and the one set below, so it shows whether the frame
    // was recoloured.
    frame.SetBackColor(0x123456);
    auto& inFrame = screen->Surface().Add<ui::Label>("lblInFrame", -1, &frame);
    auto& plain = screen->Surface().Add<ui::Label>("lblPlain");
    screen->Properties().SetBackColor(0xABCDEF);
    EXPECT_EQ(plain.BackColor(), 0xABCDEFU);
    EXPECT_EQ(frame.BackColor(), ui::kButtonFace);
    // The frame must be coloured before its label. In the other order the label would pick up
    // 0x123456 while the frame moved on to the button face.
    EXPECT_EQ(inFrame.BackColor(), frame.BackColor()) << "the frame's colour, not the one given";
    // A child on a tab takes the button face and not 0xABCDEF, which goes to the label placed
    // directly on the control.
    EXPECT_EQ(onTab.BackColor(), ui::kButtonFace);
    EXPECT_EQ(screen->Child("cmdCancel")->BackColor(), ui::kButtonFace) << "buttons are left alone";
}

TEST_F(ScreenPropertiesTest, PlainValuesAndChangeNotices) {
    EXPECT_EQ(screen->ReturnValue(), "");
    EXPECT_TRUE(screen->Properties().Resizable());
    screen->Properties().SetRightToLeft(true);
    EXPECT_TRUE(screen->Child("afeOrderFrom")->RightToLeft());
    screen->Properties().SetObjectKey("key");
    EXPECT_EQ(screen->Properties().ObjectKey(), "key");
    // Only the change of reading direction is reported. The object key is stored without a notice.
    EXPECT_EQ(log.changed, (std::vector<std::string>{"RightToLeft"}));
}

}  // namespace
}  // namespace qz::testing
