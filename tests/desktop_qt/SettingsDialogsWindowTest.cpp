// Each screen's Settings dialog in its window: the caption of the shown dialog, Save the default
// button, Cancel in the window closes it. Each dialog is pictured.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <string>

#include "DemoWindowTest.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"
#include "tests/desktop_qt/QtTestSupport.h"

namespace qz::desktop::qt {
namespace {

// What the Settings dialog showed while it was up.
struct SettingsSeen {
    bool shown = false;
    std::string caption;
    std::string defaultButton;
    bool pictured = false;
    bool cancelled = false;
};

class SettingsDialogsWindowTest : public testing::DemoWindowTest {
  protected:
    // Opens File > Settings, looks at the dialog, pictures it and clicks its Cancel button.
    SettingsSeen Look(const std::string& picture) {
        SettingsSeen seen;
        testing::OnNextModal([&](QWidget& modal) {
            seen.shown = true;
            seen.caption = ToStdString(modal.windowTitle());
            for (QPushButton* button : modal.findChildren<QPushButton*>()) {
                if (button->isDefault()) seen.defaultButton = ToStdString(button->text());
            }
            seen.pictured =
                modal.grab().save(QString::fromStdString(PictureFolder() + picture), "PNG");
            for (QPushButton* button : modal.findChildren<QPushButton*>()) {
                if (button->text() == "&Cancel") button->click();
            }
            QCoreApplication::processEvents();
            seen.cancelled = QApplication::activeModalWidget() == nullptr;
            if (!seen.cancelled) QApplication::activeModalWidget()->close();
        });
        Surface().GetAs<platform::ui::Menu>("mnuFile_Settings").Click();
        QCoreApplication::processEvents();
        return seen;
    }
};

TEST_F(SettingsDialogsWindowTest, EachScreensSettingsDialogShowsSaveAndClosesOnCancel) {
    const struct {
        const char* ui;
        const char* caption;
    } cases[] = {
        {"QZ6101", "SAMLTD - Q/Z Ship Orders Settings"},
        {"QZ6102", "SAMLTD - Q/Z Stock Reorder Settings"},
        {"QZ6103", "SAMLTD - Q/Z Create Price List Settings"},
        {"QZ6107", "Settings Q/Z Delete Orders - SAMLTD"},
    };
    for (const auto& c : cases) {
        Open(c.ui);
        const SettingsSeen seen = Look(std::string("SettingsDialog-") + c.ui + ".png");
        ASSERT_TRUE(seen.shown) << c.ui << err_.str();
        EXPECT_EQ(seen.caption, c.caption) << c.ui;
        EXPECT_EQ(seen.defaultButton, "&Save") << c.ui;
        EXPECT_TRUE(seen.pictured) << c.ui;
        EXPECT_TRUE(seen.cancelled) << c.ui;
        desk_.reset();
    }
}

}  // namespace
}  // namespace qz::desktop::qt
