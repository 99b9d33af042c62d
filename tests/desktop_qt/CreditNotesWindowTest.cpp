/*
 * Signs on to the demo company as ADMIN, opens screen QZ6106 in a real window and picks a return
 * type through the drop-down. The test builds its own clock, sign-on and desk on the fixture's
 * root_, controls_ and err_. It then compares two sides of the same field: the control on the
 * screen's surface and the widget the window drew for it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <sstream>

#include "DemoWindowTest.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ErpSignOn.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/FixedClock.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/UserControl.h"
#include "testsupport/DemoTemplate.h"

// Create O/E Credit Notes on the demo company in a window: its return type is a drop-down.
namespace qz::desktop::qt {
namespace {

class CreditNotesWindowTest : public testing::DemoWindowTest {};

TEST_F(CreditNotesWindowTest, ReturnTypeIsADropDownOfItsThreeEntries) {
    platform::os::FixedClock clock(platform::MakeDate(2026, 12, 17), 120000);
    ErpSignOn signOn(root_, clock);
    // Declared after the clock and the sign-on, so the desk and its window are destroyed before
    // what they were built from.
    WindowDesk desk(controls_, signOn, err_);
    ASSERT_TRUE(desk.Open({root_, demo::DemoInstaller::kCompanyId, "ADMIN", "QZ6106"}, [] {
        return std::optional<std::string>(demo::DemoPassword());
    })) << err_.str();
    ScreenWindow& window = *desk.Window();
    window.show();
    auto& surface = dynamic_cast<platform::ui::UserControl&>(desk.Control()->Surface());
    auto& returnType = surface.GetAs<platform::ui::AccpacFieldEditControl>("afecReturnType");
    QWidget* box = window.View().WidgetOf(returnType);
    ASSERT_NE(box, nullptr);
    auto* list = box->findChild<QComboBox*>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // The field's widget holds both a list and a line edit; a field with listed values shows the
    // first and hides the second.
    EXPECT_FALSE(box->findChild<QLineEdit*>("value")->isVisible());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(ToStdString(list->itemText(0)), "Return To Stock");
    EXPECT_EQ(ToStdString(list->itemText(2)), "Price Adjustment");
    EXPECT_EQ(ToStdString(list->currentText()), "Return To Stock");
    list->setCurrentIndex(2);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
    // emits it to pass the choice on.
    emit list->activated(2);
    QCoreApplication::processEvents();
    // The value is not the list index: index 2, the third entry, gives 3.
    EXPECT_EQ(returnType.Value().ToInt32(), 3) << err_.str();
    EXPECT_TRUE(window.View().WidgetOf(surface.Get("afecDiscountPercentage"))->isVisible());

    const std::string picture = root_ + "/../creditnotes.png";
    ASSERT_TRUE(window.SavePicture(picture));
    // A picture that could not be read back would have size 0 by 0.
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), window.size());
}

}  // namespace
}  // namespace qz::desktop::qt
