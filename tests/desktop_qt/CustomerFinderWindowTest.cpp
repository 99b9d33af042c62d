// The customer finder of Extended Ship-To Locations in its window: resizing the dialog lays the
// finder out (the grids share the height), pictured at its design size and enlarged; a double
// click on a ship-to row chooses it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QRect>
#include <QTableView>
#include <map>
#include <string>

#include "DemoWindowTest.h"
#include "desktop/qt/GridView.h"
#include "desktop/qt/ModalDialog.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Form.h"
#include "tests/desktop_qt/QtTestSupport.h"

namespace qz::desktop::qt {
namespace {

// Where the finder's controls sit in its dialog, in pixels from the dialog's top left corner.
std::map<std::string, QRect> FinderPlaces(const Renderer& view, const QWidget& dialog) {
    std::map<std::string, QRect> places;
    for (const char* name : {"txtSearchWords", "cmdLoad", "agARCUS", "chkActiveShipToLocationsOnly",
                             "agARCSP", "cmdSelect", "cmdCancel"}) {
        const QWidget* widget = view.WidgetOf(view.Model().Get(name));
        if (widget != nullptr)
            places[name] = QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    }
    return places;
}

class CustomerFinderWindowTest : public testing::DemoWindowTest {
  protected:
    bool Picture(QWidget& dialog, const std::string& name) const {
        return dialog.grab().save(QString::fromStdString(PictureFolder() + name + ".png"), "PNG");
    }
};

TEST_F(CustomerFinderWindowTest, TheGridsShareTheHeightAndADoubleClickChoosesARow) {
    Open("QZ6108");
    constexpr int kWider = 100;   // pixels
    constexpr int kHigher = 200;  // pixels; each grid takes half
    bool shown = false;
    std::map<std::string, QRect> design;
    std::map<std::string, QRect> larger;
    QSize dialogSize;
    bool pictured = false;
    std::string chosen;
    testing::OnNextModal([&](QWidget& modal) {
        auto* dialog = dynamic_cast<ModalDialog*>(&modal);
        if (dialog == nullptr) return;
        shown = true;
        Renderer& view = dialog->View();
        auto& finder = dynamic_cast<platform::ui::Form&>(view.Model());
        finder.Get("txtSearchWords").Enter("A");
        finder.Get("cmdLoad").Click();
        QCoreApplication::processEvents();
        design = FinderPlaces(view, modal);
        pictured = Picture(modal, "frmCustomerFinder-design");
        modal.resize(modal.width() + kWider, modal.height() + kHigher);
        QCoreApplication::processEvents();
        larger = FinderPlaces(view, modal);
        dialogSize = modal.size();
        pictured = Picture(modal, "frmCustomerFinder-larger") && pictured;
        // A double click on a ship-to row's name chooses it and closes the finder.
        auto& shipTos = finder.GetAs<platform::ui::AccpacGrid>("agARCSP");
        auto* grid = dynamic_cast<GridView*>(view.ViewOf(shipTos));
        if (grid == nullptr || shipTos.RowCount() == 0) return;
        chosen = shipTos.CellText(0, 0);
        const QModelIndex name = grid->TableModel()->index(
            0, grid->TableModel()->TableColumn(shipTos.ColumnIndex("NAMELOCN")));
        emit grid->Table()->clicked(name);
        emit grid->Table()->doubleClicked(name);
        QCoreApplication::processEvents();
        if (QApplication::activeModalWidget() == &modal) dialog->reject();
    });
    Surface().Get("btnCustomerFinder").Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown) << err_.str();
    EXPECT_TRUE(pictured);
    ASSERT_EQ(design.size(), 7u);
    ASSERT_EQ(larger.size(), 7u);
    const auto moved = [&](const std::string& name, int dx, int dy, int dw, int dh) {
        const QRect& from = design[name];
        EXPECT_EQ(larger[name],
                  QRect(from.x() + dx, from.y() + dy, from.width() + dw, from.height() + dh))
            << name;
    };
    moved("txtSearchWords", 0, 0, kWider, 0);
    moved("cmdLoad", kWider, 0, 0, 0);
    moved("agARCUS", 0, 0, kWider, kHigher / 2);
    moved("chkActiveShipToLocationsOnly", 0, kHigher / 2, 0, 0);
    moved("agARCSP", 0, kHigher / 2, kWider, kHigher / 2);
    moved("cmdSelect", 0, kHigher, 0, 0);
    moved("cmdCancel", kWider, kHigher, 0, 0);
    for (const auto& [name, place] : larger)
        EXPECT_TRUE(QRect(QPoint(0, 0), dialogSize).contains(place)) << name;
    // The chosen row's customer is in the hosted screen's customer field.
    ASSERT_FALSE(chosen.empty()) << "no ship-to rows";
    EXPECT_EQ(Surface().GetByKey("fecARCSP_Idcust").Text().substr(0, chosen.size()), chosen);
}

}  // namespace
}  // namespace qz::desktop::qt
