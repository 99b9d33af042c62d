/*
 * Opens one screen on the demo company and holds what Qt shows against the model behind it. The
 * first test opens the desk itself and clicks the load button, then compares the table with the
 * grid, the widget positions with the layout resource and the saved picture with the window. The
 * second goes through the open command, which returns only after its window is gone, so a timer
 * queued beforehand has to close that window. Both need the project's resources folder, found
 * through QZ_TEST_DATA, and are skipped without it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "DemoWindowTest.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ErpSignOn.h"
#include "desktop/qt/GridView.h"
#include "desktop/qt/OpenCommand.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/FileSystem.h"
#include "platform/os/FixedClock.h"
#include "platform/sdk/LayoutResource.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/UserControl.h"
#include "testsupport/DemoTemplate.h"

// Ship Orders on the demo company in a window: opened, loaded and pictured.
namespace qz::desktop::qt {
namespace {

namespace fs = std::filesystem;

// Goes two levels up from QZ_TEST_DATA: /p/tests/data gives /p. Without the variable the path is
// empty, so "resources" is then looked up in the working directory.
fs::path ProjectFolder() {
    const char* data = std::getenv("QZ_TEST_DATA");
    return data == nullptr ? fs::path() : fs::path(data).parent_path().parent_path();
}

// Twips of a layout resource entry by control and property ("Left", "Top", ...).
std::map<std::pair<std::string, std::string>, double> LayoutPositions(const fs::path& file) {
    // An unreadable file gives an empty map, not an error, so the caller has to check for that.
    const std::optional<std::string> text = platform::os::ReadWholeFile(file);
    std::map<std::pair<std::string, std::string>, double> positions;
    if (!text) return positions;
    const platform::Bytes bytes(text->begin(), text->end());
    const auto parsed =
        platform::sdk::layout::ParsePositions(platform::sdk::layout::DecodeLines(bytes), 1002);
    for (const auto& entry : parsed.entries) {
        // The key has no place for an index, so entries with an index of 0 or more are left out;
        // they would otherwise overwrite one another under one name.
        if (entry.index < 0) positions[{entry.control, entry.property}] = std::stod(entry.value);
    }
    return positions;
}

class ShipOrdersWindowTest : public testing::DemoWindowTest {
  protected:
    void SetUp() override {
        const fs::path resources = ProjectFolder() / "resources";
        // The skip returns before the base SetUp, so no demo company is prepared for a test that
        // will not run.
        if (!fs::exists(resources / "AccpacQZ6101")) GTEST_SKIP() << "no project resources";
        DemoWindowTest::SetUp();
    }
};

TEST_F(ShipOrdersWindowTest, OpensLoadsAndPicturesTheDemoCompanysOrders) {
    // The clock is fixed so that the outcome does not depend on the day of the run. Clock, sign-on
    // and desk are declared in this order because they are destroyed in reverse: the desk goes
    // while the sign-on it was given still exists.
    platform::os::FixedClock clock(platform::MakeDate(2026, 12, 17), 120000);
    ErpSignOn signOn(root_, clock);
    WindowDesk desk(controls_, signOn, err_);
    ASSERT_TRUE(desk.Open({root_, demo::DemoInstaller::kCompanyId, "ADMIN", "QZ6101"}, [] {
        return std::optional<std::string>(demo::DemoPassword());
    })) << err_.str();
    ScreenWindow& window = *desk.Window();
    window.show();
    auto& surface = dynamic_cast<platform::ui::UserControl&>(desk.Control()->Surface());
    const auto layout = LayoutPositions(ProjectFolder() / "resources" / "AccpacQZ6101" / "ENG" /
                                        "data" / "RCDATA" / "1002.txt");
    // With an empty layout the position loop below would pass without comparing anything.
    ASSERT_FALSE(layout.empty());
    // The surface measures in twips and the widget in pixels, hence the conversion before
    // comparing.
    EXPECT_EQ(window.Surface()->size(),
              QSize(ToPixels(surface.ScaleWidth()), ToPixels(surface.ScaleHeight())));

    auto* load = dynamic_cast<QPushButton*>(window.View().WidgetOf(surface.Get("cmdLoad")));
    ASSERT_NE(load, nullptr);
    load->click();
    QCoreApplication::processEvents();

    auto& grid = surface.GetAs<platform::ui::AccpacGrid>("agOrders");
    auto* view = dynamic_cast<GridView*>(window.View().ViewOf(grid));
    ASSERT_NE(view, nullptr);
    // At least one row is required, or the row loop below would prove nothing.
    ASSERT_GT(grid.RowCount(), 0) << err_.str();
    const QAbstractItemModel* table = view->Table()->model();
    EXPECT_EQ(table->rowCount(), grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row) {
        // The Qt table counts columns by their place on screen, the grid by column number. The
        // first entry of the display order is therefore the number that belongs to table column 0.
        const int column = grid.DisplayOrder().front();
        EXPECT_EQ(ToStdString(table->data(table->index(row, 0)).toString()),
                  grid.CellText(column, row));
    }
    for (const auto& [key, twips] : layout) {
        const auto& [name, property] = key;
        platform::ui::Control* control = surface.Find(name);
        QWidget* widget = control != nullptr ? window.View().WidgetOf(*control) : nullptr;
        // Layout entries whose control is not on the surface or has no widget are passed over.
        if (widget == nullptr) continue;
        const QRect at = widget->geometry();
        const int pixels = property == "Left"    ? at.x()
                           : property == "Top"   ? at.y()
                           : property == "Width" ? at.width()
                                                 : at.height();
        // The chain above falls through to the height for every property it does not name, so only
        // the four real positions may be compared. At 15 twips a pixel, a Left of 1500 has to come
        // out as 100.
        if (property == "Left" || property == "Top" || property == "Width" ||
            property == "Height") {
            EXPECT_EQ(pixels, ToPixels(twips)) << name << "." << property;
        }
    }

    const std::string picture = root_ + "/../shiporders.png";
    ASSERT_TRUE(window.SavePicture(picture));
    const QImage image(QString::fromStdString(picture));
    EXPECT_EQ(image.size(), window.size());
}

// Closes the screen's window once it is shown (the user's hand on qzdesk open).
void CloseScreenWindowWhenShown(bool& seen, int triesLeft = 500) {
    // Looks every 10 ms and queues itself again while tries are left: 501 looks with the default,
    // a little over five seconds. After that it gives up and seen stays false. The flag is held by
    // reference, so it must outlive the last timer.
    QTimer::singleShot(10, [&seen, triesLeft] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<ScreenWindow*>(widget) != nullptr && widget->isVisible()) {
                seen = true;
                widget->close();
                return;
            }
        }
        if (triesLeft > 0) CloseScreenWindowWhenShown(seen, triesLeft - 1);
    });
}

TEST_F(ShipOrdersWindowTest, OpenShowsTheScreenUntilItsWindowIsClosed) {
    ::setenv("QZ_PASSWORD", demo::DemoPassword().c_str(), 1);
    bool seen = false;
    // Queued before the command starts, since the test gets no further turn until the command
    // returns.
    CloseScreenWindowWhenShown(seen);
    std::string registeredFor;
    // Keeps the company it was called with, which shows that registration receives the parsed
    // options.
    const auto registerControls = [this, &registeredFor](ControlRegistry& controls,
                                                         const OpenOptions& options) {
        registeredFor = options.company;
        ScreenControlHost::RegisterScreens(controls, [this](const DeskContext& context) {
            return qz::MakeErpScreenServices(context.root, context.ui, {}, &rules_);
        });
    };
    const int exit = RunOpenCommand(
        {"open", "--root", root_, "--company", "SAMLTD", "--user", "ADMIN", "--ui", "QZ6101"},
        registerControls, err_);
    EXPECT_EQ(registeredFor, "SAMLTD");
    EXPECT_EQ(exit, kExitDone) << err_.str();
    EXPECT_TRUE(seen);
    // The variable was set above, so finding it gone shows that the command removed the password
    // from the environment.
    EXPECT_EQ(std::getenv("QZ_PASSWORD"), nullptr);
}

}  // namespace
}  // namespace qz::desktop::qt
