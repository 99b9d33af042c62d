// Create Price List in a window after a Load: the unit cell in edit shows its unit and the
// finder button, and the finder lists the units of the row's item; the choice prices the row.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <string>

#include "DemoWindowTest.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/AccpacGrid.h"
#include "tests/desktop_qt/QtTestSupport.h"

namespace qz::desktop::qt {
namespace {

constexpr int kUnitColumn = 7;

class PriceListWindowTest : public testing::DemoWindowTest {
  protected:
    // Every unit of RM-10001 priced for C00001; the done message is answered.
    void LoadOneItem() {
        Surface().Get("afecCustomer").Enter("C00001");
        Surface().Get("cboItem", 0).Enter("Item Number");
        Surface().Get("afeItemFrom", 0).Enter("RM-10001");
        Surface().Get("afeItemTo", 0).Enter("RM-10001");
        testing::OnNextModal([](QWidget& modal) { dynamic_cast<QDialog&>(modal).accept(); });
        Surface().Get("cmdLoad").Click();
        QCoreApplication::processEvents();
    }
};

TEST_F(PriceListWindowTest, TheUnitCellsEditorOffersTheItemsUnits) {
    ScreenWindow& window = Open("QZ6103");
    LoadOneItem();
    auto& grid = Surface().GetAs<platform::ui::AccpacGrid>("agItems");
    ASSERT_EQ(grid.RowCount(), 3) << err_.str();
    ASSERT_TRUE(grid.UserBeginEdit(kUnitColumn, 0));
    QCoreApplication::processEvents();
    const auto* text = window.findChild<QLineEdit*>("cellText");
    const auto* button = window.findChild<QToolButton*>("cellFinder");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ToStdString(text->text()), "Pair");
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "pricelist-grid-editor.png"));

    int listed = -1;
    bool pictured = false;
    testing::OnNextModal([&](QWidget& modal) {
        auto* table = modal.findChild<QTableWidget*>();
        listed = table != nullptr ? table->rowCount() : -1;
        pictured = modal.grab().save(
            QString::fromStdString(PictureFolder() + "pricelist-unit-finder.png"), "PNG");
        for (int row = 0; table != nullptr && row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == "Case") table->selectRow(row);
        dynamic_cast<QDialog&>(modal).accept();
    });
    EXPECT_TRUE(grid.UserPressEditorFinder());
    EXPECT_EQ(listed, 3);
    EXPECT_TRUE(pictured);
    grid.UserEndEdit(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.CellText(kUnitColumn, 0), "Case");
    EXPECT_EQ(grid.CellText(kUnitColumn + 1, 0), "3,164.04");
}

}  // namespace
}  // namespace qz::desktop::qt
