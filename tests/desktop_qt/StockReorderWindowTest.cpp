#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <string>

#include "DemoWindowTest.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/AccpacGrid.h"

// Stock Reorder on the demo company in a window: the user leaves the grid while its new row
// lacks the location.
namespace qz::desktop::qt {
namespace {

constexpr int kItemColumn = 5;
constexpr int kLocationColumn = 7;

class StockReorderWindowTest : public testing::DemoWindowTest {};

// Qt's focus moves to the widget as a click moves it; Qt tells the renderer only in the active
// window, so elsewhere (offscreen) the test tells it.
void GiveQtFocus(QWidget& window, QWidget& widget) {
    QWidget* before = QApplication::focusWidget();
    widget.setFocus(Qt::MouseFocusReason);
    if (!window.isActiveWindow()) emit qApp->focusChanged(before, &widget);
}

bool HoldsQtFocus(QWidget& window, QWidget* widget) {
    QWidget* focused = window.focusWidget();
    return widget != nullptr && focused != nullptr &&
           (focused == widget || widget->isAncestorOf(focused));
}

// The message shows, the grid gets Qt's focus back and keeps the pending row with its item.
TEST_F(StockReorderWindowTest, AnInvalidNewRowTakesTheFocusBackToTheGrid) {
    ScreenWindow& window = Open("QZ6102");
    window.activateWindow();
    auto& grid = Surface().GetAs<platform::ui::AccpacGrid>("agItems");
    QWidget* gridWidget = window.View().WidgetOf(grid);
    QWidget* runDate = window.View().WidgetOf(Surface().Get("afecRunDate"));
    ASSERT_NE(gridWidget, nullptr);
    ASSERT_NE(runDate, nullptr);
    GiveQtFocus(window, *gridWidget);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.HasFocus()) << err_.str();
    ASSERT_EQ(grid.RowCount(), 1) << "the empty grid's blank row";
    ASSERT_TRUE(grid.UserEditCell(kItemColumn, 0, "FG-10007")) << err_.str();

    // The message box is answered once it is up.
    std::string shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            shown = ToStdString(box->text());
            box->accept();
        }
    });
    answer.start(10);
    GiveQtFocus(window, *runDate);
    QCoreApplication::processEvents();

    EXPECT_EQ(shown, "Location is missing.");
    EXPECT_TRUE(grid.HasFocus());
    EXPECT_TRUE(HoldsQtFocus(window, gridWidget)) << "Qt's focus is back on the grid";
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.CellText(kItemColumn, 0), "FG-10007");
    EXPECT_EQ(grid.ActiveColumn(), kLocationColumn);
    EXPECT_TRUE(window.SavePicture(PictureFolder() + "stockreorder-pending-row.png"));
}

}  // namespace
}  // namespace qz::desktop::qt
