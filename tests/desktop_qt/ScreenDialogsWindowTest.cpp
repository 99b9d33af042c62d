// The built screens and their dialogs in a window: each dialog drawn at its laid-out size with
// every control inside it, the window never smaller than the screen's minimum, captions that
// fit their controls and access keys that reach one control each. Each dialog is pictured.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DemoWindowTest.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ErpSignOn.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/SurfaceWidget.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/FixedClock.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"
#include "tests/desktop_qt/QtTestSupport.h"
#include "testsupport/DemoTemplate.h"

namespace qz::desktop::qt {
namespace {

// What a dialog looked like while it was up.
struct DialogSeen {
    bool shown = false;
    QSize size;
    std::vector<std::string> faults;  // misplaced controls, cut captions, shared access keys
    std::vector<std::string> menus;   // the titles of its shown menu bar
    bool pictured = false;
};

// The titles of the window's shown menu bars, with the entries of each: "&File: &Close".
std::vector<std::string> MenuTitles(const QWidget& top) {
    std::vector<std::string> titles;
    for (const QMenuBar* bar : top.findChildren<QMenuBar*>()) {
        if (!bar->isVisibleTo(&top) || bar->height() <= 0) continue;
        for (const QAction* action : bar->actions()) {
            std::string title = ToStdString(action->text()) + ":";
            if (const QMenu* menu = action->menu()) {
                for (const QAction* entry : menu->actions())
                    title += " " + (entry->isSeparator() ? "-" : ToStdString(entry->text()));
            }
            titles.push_back(title);
        }
    }
    return titles;
}

// A control's widget by its class and text, for messages.
std::string Described(const QWidget& widget) {
    std::string text = widget.metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        text += " \"" + ToStdString(button->text()) + "\"";
    }
    return text;
}

// Visible control widgets (those placed on the surface or in a frame) of no size or reaching
// outside the dialog.
std::vector<std::string> PlacementFaults(const QWidget& top) {
    std::vector<std::string> faults;
    const QRect area = top.rect();
    for (const QWidget* child : top.findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        const bool placed = dynamic_cast<const SurfaceWidget*>(parent) != nullptr ||
                            qobject_cast<const QGroupBox*>(parent) != nullptr;
        if (!placed || !child->isVisibleTo(&top)) continue;
        const QRect at(child->mapTo(&top, QPoint(0, 0)), child->size());
        if (at.width() <= 0 || at.height() <= 0)
            faults.push_back(Described(*child) + " has no size");
        if (!area.contains(at)) faults.push_back(Described(*child) + " lies outside");
    }
    return faults;
}

// Buttons, check boxes and options whose caption is wider than the control (a push button's
// own least width is its style's, not its caption's).
std::vector<std::string> CutCaptions(const QWidget& top) {
    constexpr int kButtonMargin = 8;
    std::vector<std::string> cut;
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&top) || button->text().isEmpty()) continue;
        QString shown = button->text();
        shown.remove(QLatin1Char('&'));
        const int needed = qobject_cast<const QPushButton*>(button) != nullptr
                               ? button->fontMetrics().horizontalAdvance(shown) + kButtonMargin
                               : button->sizeHint().width();
        if (needed > button->width()) cut.push_back(Described(*button));
    }
    return cut;
}

// Grid columns wider than their grid: a title centred in such a column is out of sight.
std::vector<std::string> OversizedGridColumns(const QWidget& top) {
    std::vector<std::string> oversized;
    for (const QTableView* table : top.findChildren<QTableView*>()) {
        if (!table->isVisibleTo(&top)) continue;
        const QHeaderView* header = table->horizontalHeader();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) continue;
            if (header->sectionSize(section) > table->viewport()->width()) {
                oversized.push_back(ToStdString(table->objectName()) + " column " +
                                    std::to_string(section) + " is wider than its grid");
            }
        }
    }
    return oversized;
}

// Access keys held by more than one visible button or menu title of the window.
std::vector<std::string> SharedAccessKeys(const QWidget& top) {
    std::map<int, std::vector<std::string>> holders;
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&top)) continue;
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (!key.isEmpty()) holders[key[0].toCombined()].push_back(ToStdString(button->text()));
    }
    for (const QMenuBar* bar : top.findChildren<QMenuBar*>()) {
        for (const QAction* action : bar->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (!key.isEmpty()) holders[key[0].toCombined()].push_back(ToStdString(action->text()));
        }
    }
    std::vector<std::string> shared;
    for (const auto& [key, texts] : holders) {
        if (texts.size() < 2) continue;
        std::string line = ToStdString(QKeySequence(key).toString()) + ":";
        for (const auto& text : texts) line += " " + text;
        shared.push_back(line);
    }
    return shared;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += "\n  " + part;
    return text;
}

class ScreenDialogsWindowTest : public testing::DemoWindowTest {
  protected:
    // Does what opens a dialog, looks at the dialog once it is up, pictures it and closes it.
    DialogSeen Look(const std::string& picture, const std::function<void()>& open) {
        DialogSeen seen;
        testing::OnNextModal([&](QWidget& modal) {
            seen.shown = true;
            seen.size = modal.size();
            seen.faults = PlacementFaults(modal);
            for (const auto& fault : CutCaptions(modal)) seen.faults.push_back(fault + " is cut");
            for (const auto& fault : OversizedGridColumns(modal)) seen.faults.push_back(fault);
            for (const auto& key : SharedAccessKeys(modal)) seen.faults.push_back(key);
            seen.menus = MenuTitles(modal);
            const std::string path = PictureFolder() + picture + ".png";
            seen.pictured = modal.grab().save(QString::fromStdString(path), "PNG");
            if (auto* dialog = dynamic_cast<QDialog*>(&modal)) dialog->reject();
        });
        open();
        QCoreApplication::processEvents();
        return seen;
    }
    void ClickMenu(const std::string& name) {
        auto& entry = Surface().GetAs<platform::ui::Menu>(name);
        entry.Click();
    }
};

// Each dialog of the built screens that is laid out from its screen's layout resource, with
// what opens it; the form's default size (4800 x 3600 twips) is 320 pixels wide.
TEST_F(ScreenDialogsWindowTest, DialogsAreLaidOutAndPictured) {
    struct Case {
        const char* ui;
        const char* picture;
        std::function<void()> open;
    };
    const auto click = [this](const char* name) { Surface().Get(name).Click(); };
    const Case cases[] = {
        {"QZ6101", "frmSettings", [this] { ClickMenu("mnuFile_Settings"); }},
        {"QZ6101", "frmRangeFieldSettings", [&] { click("cmdFieldSettings"); }},
        {"QZ6101", "frmItems",
         [&] {
             click("optSepecificItems");
             Surface().GetAs<platform::ui::AccpacFieldEditControl>("afecItemZoom").PressFinder();
         }},
        {"QZ6101", "frmOEForms",
         [&] {
             click("optAllItems");
             click("cmdLoad");
             click("cmdOEForms");
         }},
        {"QZ6102", "frmReorderSettings", [this] { ClickMenu("mnuFile_Settings"); }},
        {"QZ6103", "frmPriceListSettings", [this] { ClickMenu("mnuFile_Settings"); }},
        {"QZ6104", "frmCreateBatch",
         [&] {
             click("cmdLoad");
             click("cmdAutoApply");
             click("cmdProcess");
         }},
        {"QZ6108", "frmCustomerFinder", [&] { click("btnCustomerFinder"); }},
        {"QZ6107", "frmSettings-deleteorders", [this] { ClickMenu("mnuFile_Settings"); }},
    };
    std::string open;
    for (const Case& c : cases) {
        if (open != c.ui) {
            desk_.reset();
            Open(c.ui);
            open = c.ui;
        }
        const DialogSeen seen = Look(c.picture, c.open);
        ASSERT_TRUE(seen.shown) << c.picture << err_.str();
        EXPECT_TRUE(seen.pictured) << c.picture;
        EXPECT_GT(seen.size.width(), 320) << c.picture;
        EXPECT_TRUE(seen.faults.empty()) << c.picture << Joined(seen.faults);
    }
}

// A modal form's menus show as the window's menu bar, above its controls, as a screen's do.
TEST_F(ScreenDialogsWindowTest, TheOEFormsDialogShowsItsMenuBar) {
    Open("QZ6101");
    Surface().Get("cmdLoad").Click();
    const DialogSeen seen =
        Look("frmOEForms-menus", [this] { Surface().Get("cmdOEForms").Click(); });
    ASSERT_TRUE(seen.shown) << err_.str();
    EXPECT_TRUE(seen.pictured);
    EXPECT_EQ(seen.menus, (std::vector<std::string>{
                              "&File: &Close",
                              "&Help: &Contents - Home page &About...",
                          }));
    EXPECT_TRUE(seen.faults.empty()) << Joined(seen.faults);
}

TEST_F(ScreenDialogsWindowTest, TheWindowKeepsTheScreensMinimumSize) {
    for (const char* ui : {"QZ6101", "QZ6106"}) {
        ScreenWindow& window = Open(ui);
        const QSize minimum(ToPixels(Surface().ScaleWidth()), ToPixels(Surface().ScaleHeight()));
        window.resize(200, 150);
        QCoreApplication::processEvents();
        EXPECT_GE(window.Surface()->width(), minimum.width()) << ui;
        EXPECT_GE(window.Surface()->height(), minimum.height()) << ui;
        QWidget* close = window.View().WidgetOf(Surface().Get("APP_Close_Button"));
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(
            window.rect().contains(QRect(close->mapTo(&window, QPoint(0, 0)), close->size())))
            << ui;
        desk_.reset();
    }
}

TEST_F(ScreenDialogsWindowTest, CaptionsFitAndAccessKeysReachOneControl) {
    for (const char* ui : {"QZ6101", "QZ6102", "QZ6104", "QZ6105", "QZ6106"}) {
        ScreenWindow& window = Open(ui);
        if (std::string(ui) == "QZ6106") {
            Surface().Get("afecReturnType").Enter("Price Adjustment");
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(CutCaptions(window).empty()) << ui << Joined(CutCaptions(window));
        EXPECT_TRUE(SharedAccessKeys(window).empty()) << ui << Joined(SharedAccessKeys(window));
        if (std::string(ui) == "QZ6106") {
            ASSERT_TRUE(window.SavePicture(PictureFolder() + "creditnotes-discount.png"));
        }
        desk_.reset();
    }
}

// Convert Contacts' key settings in segmented mode with a filler character: every control of
// frmContactKey shows, its captions fit and each access key reaches one control.
TEST_F(ScreenDialogsWindowTest, ConvertContactsKeySettingsArePictured) {
    ScreenWindow& window = Open("QZ6109");
    Surface().Get("cboSegments").Enter("Segments of fixed length");
    Surface().Get("cboKey", 0).Enter("Last Name");
    Surface().Get("cboKey", 1).Enter("First Name");
    Surface().Get("cboFiller").Enter("Character");
    QCoreApplication::processEvents();
    for (const char* shown : {"afecLength", "lblLength"})
        EXPECT_TRUE(Surface().Get(shown, 1).Visible()) << shown;
    EXPECT_TRUE(Surface().Get("afecFiller").Visible());
    EXPECT_TRUE(CutCaptions(window).empty()) << Joined(CutCaptions(window));
    EXPECT_TRUE(SharedAccessKeys(window).empty()) << Joined(SharedAccessKeys(window));
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "convertcontacts-keysettings.png"));
}

// Delete Orders as it opens: every control inside, captions that fit.
TEST_F(ScreenDialogsWindowTest, DeleteOrdersIsPictured) {
    ScreenWindow& window = Open("QZ6107");
    QCoreApplication::processEvents();
    EXPECT_TRUE(CutCaptions(window).empty()) << Joined(CutCaptions(window));
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "deleteorders.png"));
}

// Extended Ship-To as it opens, with the hosted ship-to list inside.
TEST_F(ScreenDialogsWindowTest, ExtendedShipToIsPictured) {
    ScreenWindow& window = Open("QZ6108");
    QCoreApplication::processEvents();
    EXPECT_TRUE(CutCaptions(window).empty()) << Joined(CutCaptions(window));
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "extendedshipto.png"));
}

// Create Price List with a customer chosen: header, selection, workbook buttons and grid inside,
// captions that fit and one control per access key.
TEST_F(ScreenDialogsWindowTest, PriceListIsPictured) {
    ScreenWindow& window = Open("QZ6103");
    Surface().Get("afecCustomer").Enter("C00001");
    Surface().Get("cboItem", 0).Enter("Item Number");
    QCoreApplication::processEvents();
    EXPECT_TRUE(Surface().Get("afeItemFrom", 0).Visible());
    EXPECT_TRUE(PlacementFaults(window).empty()) << Joined(PlacementFaults(window));
    EXPECT_TRUE(CutCaptions(window).empty()) << Joined(CutCaptions(window));
    EXPECT_TRUE(SharedAccessKeys(window).empty()) << Joined(SharedAccessKeys(window));
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "pricelist.png"));
}

// Stock Reorder's grid with the vendor cell in edit: the editor over the cell shows the cell's
// vendor and the finder button the screen set up for it.
TEST_F(ScreenDialogsWindowTest, TheReorderGridsCellEditorIsPictured) {
    ScreenWindow& window = Open("QZ6102");
    Surface().Get("cmdLoad").Click();
    QCoreApplication::processEvents();
    auto& grid = Surface().GetAs<platform::ui::AccpacGrid>("agItems");
    constexpr int kVendorColumn = 8;
    ASSERT_TRUE(grid.UserBeginEdit(kVendorColumn, 0));
    QCoreApplication::processEvents();
    const auto* text = window.findChild<QLineEdit*>("cellText");
    const auto* finder = window.findChild<QToolButton*>("cellFinder");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(ToStdString(text->text()), "V1000");
    EXPECT_TRUE(finder->isVisible());
    const QRect cell = text->parentWidget()->geometry();
    EXPECT_GT(cell.width(), finder->width());
    ASSERT_TRUE(window.SavePicture(PictureFolder() + "stockreorder-grid-editor.png"));
}

}  // namespace
}  // namespace qz::desktop::qt
