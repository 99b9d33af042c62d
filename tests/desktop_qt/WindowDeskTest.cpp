/*
 * Drives the window desk with a test screen and a fake sign-on, then the open command's argument
 * and display checks, so no demo company is needed. The fixture registers the screen, and its Open
 * passes a password through the callback the desk asks; window and control may be used only after
 * that succeeds. The desk tests follow a screen from opening through resizing, closing and a
 * cancelled run to sign-off. The command tests expect a failure before any screen is registered,
 * and for that they take the display variables out of the environment and put them back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "QtTestSupport.h"
#include "desktop/qt/OpenCommand.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/testing/TestScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/os/FileSystem.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/UserControl.h"
#include "testsupport/FakeSignOn.h"
#include "testsupport/ScratchFolder.h"

namespace qz::desktop::qt {
namespace {

using testsupport::FakeSignOn;

class WindowDeskTest : public ::testing::Test {
  protected:
    // The screen has to be registered before Open looks for its id. The options are filled by
    // position: root folder, company, user, screen.
    WindowDeskTest() {
        TestScreenControl::Register(controls_);
        options_ = {folder_.Path().string(), "SAMLTD", "ADMIN", "QZ9999"};
    }

    // The default password is the one the fake sign-on accepts; nullopt stands for a user who gave
    // none.
    bool Open(std::optional<std::string> password = "secret") {
        return desk_.Open(options_, [password] { return password; });
    }
    // Needs a successful Open first, as there is no control to ask before it.
    platform::ui::UserControl& Surface() {
        return dynamic_cast<platform::ui::UserControl&>(desk_.Control()->Surface());
    }

    // The desk is built from the controls, the sign-on and the stream, so these are declared ahead
    // of it: they exist before it and are destroyed after it.
    testsupport::ScratchFolder folder_{"qzqt-"};
    ControlRegistry controls_;
    FakeSignOn signOn_;
    std::ostringstream err_;
    WindowDesk desk_{controls_, signOn_, err_};
    OpenOptions options_;
};

TEST_F(WindowDeskTest, OpensTheScreenInAWindowOfItsSize) {
    ASSERT_TRUE(Open()) << err_.str();
    ScreenWindow* window = desk_.Window();
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(window->Surface()->size(), QSize(640, 480));
    EXPECT_EQ(window->windowTitle(), "QZ9999 - SAMLTD");
    // The window is taller than its surface by whatever else it holds. Adding that difference,
    // taken while the surface is 480 high, makes the surface itself 600 high.
    window->resize(800, 600 + (window->height() - 480));
    QCoreApplication::processEvents();
    // The size follows both ways at 15 twips a pixel: 800 pixels become 12000 twips here, and 9000
    // by 6000 twips become 600 by 400 pixels below.
    EXPECT_DOUBLE_EQ(Surface().ScaleWidth(), 800 * 15.0);
    Surface().Size(9000, 6000);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Surface()->size(), QSize(600, 400));
}

TEST_F(WindowDeskTest, SavesAPictureOfTheWindow) {
    ASSERT_TRUE(Open());
    desk_.Window()->show();
    const std::string path = (folder_ / "screen.png").string();
    ASSERT_TRUE(desk_.Window()->SavePicture(path));
    QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), desk_.Window()->size());
}

TEST_F(WindowDeskTest, ClosingTheWindowClosesTheScreen) {
    ASSERT_TRUE(Open());
    desk_.Window()->show();
    // close() answers true only when the window accepted the close, the opposite of the run case
    // below.
    EXPECT_TRUE(desk_.Window()->close());
    EXPECT_FALSE(desk_.Control()->UIAppIsOpen());
    EXPECT_FALSE(desk_.Window()->isVisible());
}

TEST_F(WindowDeskTest, ClosingDuringARunCancelsTheRunAndKeepsTheWindow) {
    ASSERT_TRUE(Open());
    ScreenWindow* window = desk_.Window();
    window->show();
    // Starts as true, so that false at the end proves the close was both tried and refused.
    bool closed = true;
    // The handler is set before the click, because the message box holds up Click() until it is
    // answered.
    testing::OnNextModal([window, &closed](QWidget& modal) {
        auto* box = dynamic_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        // The run starts once Yes is pressed; the user closes the window during it.
        QTimer::singleShot(0, window, [window, &closed] { closed = window->close(); });
        box->button(QMessageBox::Yes)->click();
    });
    desk_.Control()->Surface().Get("cmdProcess").Click();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(desk_.Control()->UIAppIsOpen());
    auto& grid = desk_.Control()->Surface().GetAs<platform::ui::AccpacGrid>("agRows");
    // The third row never reached "Done", so the run stopped early instead of finishing behind the
    // refused close.
    EXPECT_NE(grid.CellText(2, 2), "Done");
}

// Three failures in turn on one desk: a refused password, no password and a screen id nobody
// registered. A failed Open leaves no window and does not prevent the next attempt.
TEST_F(WindowDeskTest, TellsWhyTheScreenDidNotOpen) {
    EXPECT_FALSE(Open("wrong"));
    EXPECT_NE(desk_.LastFailure().find("sign-on failed"), std::string::npos);
    EXPECT_EQ(desk_.Window(), nullptr);
    EXPECT_FALSE(Open(std::nullopt));
    EXPECT_NE(desk_.LastFailure().find("no password"), std::string::npos);
    options_.uiId = "QZ0000";
    EXPECT_FALSE(Open());
    EXPECT_NE(err_.str().find("QZ0000"), std::string::npos);
}

TEST_F(WindowDeskTest, SignsOffWhenTheDeskGoes) {
    // A desk of its own, so that it can be destroyed while the fake sign-on lives on to be asked.
    // The control pointer must not be used after the reset.
    auto desk = std::make_unique<WindowDesk>(controls_, signOn_, err_);
    ASSERT_TRUE(desk->Open(options_, [] { return std::optional<std::string>("secret"); }));
    HostedControl* control = desk->Control();
    ASSERT_TRUE(control->UIAppIsOpen());
    desk.reset();
    EXPECT_EQ(signOn_.signedOffId, 4711);
}

TEST(OpenArgumentsTest, NeedsEveryOptionAndNoPassword) {
    const OpenOptions options = ParseOpenArguments(
        {"open", "--root", "/r", "--company", "SAMLTD", "--user", "ADMIN", "--ui", "QZ6101"});
    EXPECT_EQ(options.root, "/r");
    EXPECT_EQ(options.uiId, "QZ6101");
    // In turn: another command word with options missing, no --ui, a password on the command line,
    // and an option without its value. The lists differ in length (3, 7, 11 and 2), so the size
    // printed on failure tells which one it was.
    const std::vector<std::vector<std::string>> bad = {
        {"run", "--root", "/r"},
        {"open", "--root", "/r", "--company", "SAMLTD", "--user", "ADMIN"},
        {"open", "--root", "/r", "--company", "SAMLTD", "--user", "ADMIN", "--ui", "Q",
         "--password", "x"},
        {"open", "--root"}};
    for (const auto& arguments : bad) {
        EXPECT_THROW(ParseOpenArguments(arguments), UsageError) << arguments.size();
    }
}

TEST(DisplayTest, AWindowNeedsADisplayOrAPlatformWithoutOne) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool available;
    };
    // Without a platform either display will do. A named one needs its own kind: xcb is not served
    // by a Wayland display, nor wayland by ":0". Offscreen and minimal need none, and empty
    // strings count as not set.
    const Case cases[] = {{nullptr, nullptr, nullptr, false},
                          {nullptr, ":0", nullptr, true},
                          {nullptr, nullptr, "wayland-0", true},
                          {"offscreen", nullptr, nullptr, true},
                          {"xcb", nullptr, "wayland-0", false},
                          {"wayland", ":0", nullptr, false},
                          {"", "", "", false},
                          {"minimal", nullptr, nullptr, true}};
    for (const Case& c : cases) {
        // A null pointer must not be streamed as text, so "-" is printed in its place.
        EXPECT_EQ(DisplayAvailable(c.platform, c.display, c.wayland), c.available)
            << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
    }
}

// Sets environment variables for one test and puts them back.
class ScopedEnvironment {
  public:
    void Unset(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied before the variable is removed, as the pointer from getenv need not
        // stay valid afterwards. nullopt keeps "was not set" apart from "was set but empty".
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    // Runs even when a failed ASSERT leaves the test early, so later tests find their environment
    // again. Variables that were not set before are not touched.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(OpenCommandTest, WithoutADisplayNamesTheOffscreenOption) {
    ScopedEnvironment environment;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.Unset(name);
    }
    bool registered = false;
    const auto registerControls = [&registered](ControlRegistry&, const OpenOptions&) {
        registered = true;
    };
    std::ostringstream err;
    // The arguments are complete, so exit code 1 comes from the lacking display alone.
    EXPECT_EQ(RunOpenCommand({"open", "--root", "/r", "--company", "SAMLTD", "--user", "ADMIN",
                              "--ui", "QZ9999"},
                             registerControls, err),
              1);
    EXPECT_NE(err.str().find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
    // The display is still lacking, yet the code is 2: faulty arguments are reported ahead of it.
    EXPECT_EQ(RunOpenCommand({"open", "--ui"}, registerControls, err), 2);
    EXPECT_FALSE(registered);
}

}  // namespace
}  // namespace qz::desktop::qt
