/*
 * Drives the Qt message boxes, modal forms, finder, popup menus, file dialogs, event loop and
 * sign-on prompt, and compares what each call returns with what the user did. A modal call does
 * not return while its dialog is up, so a test first queues the user's part with OnNextModal or a
 * timer and only then makes the call. The queued step runs inside the dialog's own loop and ends
 * it, and results are read after the call.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <sstream>

#include "QtTestSupport.h"
#include "desktop/qt/QtFileDialogs.h"
#include "desktop/qt/QtFinders.h"
#include "desktop/qt/QtServices.h"
#include "desktop/qt/SignOnDialog.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Timer.h"

namespace qz::desktop::qt {
namespace {

namespace ui = platform::ui;

class QtServicesTest : public ::testing::Test {
  protected:
    // Declared ahead of services_, which receives this stream in its constructor, so it is built
    // first and destroyed last.
    std::ostringstream err_;
    QtServices services_{err_};
};

TEST_F(QtServicesTest, AMessageBoxAnswersTheButtonPressedOrEscape) {
    struct Case {
        ui::MsgButtons buttons;
        QMessageBox::StandardButton pressed;  // NoButton: Escape
        ui::MsgResult answer;
    };
    // Escape has to give the answer the button set allows: Cancel where there is a Cancel button,
    // and OK where OK is the only button.
    const Case cases[] = {
        {ui::MsgButtons::YesNo, QMessageBox::No, ui::MsgResult::No},
        {ui::MsgButtons::YesNoCancel, QMessageBox::NoButton, ui::MsgResult::Cancel},
        {ui::MsgButtons::OK, QMessageBox::NoButton, ui::MsgResult::OK},
        {ui::MsgButtons::RetryCancel, QMessageBox::Retry, ui::MsgResult::Retry}};
    for (const Case& c : cases) {
        QString shownText;
        testing::OnNextModal([&c, &shownText](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            shownText = box.text();
            if (c.pressed != QMessageBox::NoButton) {
                box.button(c.pressed)->click();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&box, &escape);
            }
        });
        ui::MessageBoxRequest request;
        request.text = "Delete 3 lines?";
        request.title = "Ship Orders";
        request.buttons = c.buttons;
        EXPECT_EQ(services_.Ui().messageBoxes->Show(request), c.answer);
        EXPECT_EQ(shownText, "Delete 3 lines?");
    }
}

TEST_F(QtServicesTest, AModalFormRunsUntilItIsUnloaded) {
    ui::Form form("frmOptions");
    form.SetServices(&services_.Ui());
    form.SetCaption("Options");
    form.Move(0, 0, 4500, 3000);
    auto& cancel = form.Add<ui::CommandButton>("cmdCancel");
    // This is what ties Escape to the button: the key runs OnClick, which unloads the form, and
    // that ends the modal Show below.
    cancel.SetCancel(true);
    cancel.Move(3000, 2400, 1200, 375);
    int cancelled = 0;
    cancel.OnClick = [&] {
        ++cancelled;
        form.Unload();
    };
    QString title;
    testing::OnNextModal([&title](QWidget& modal) {
        title = modal.windowTitle();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&modal, &escape);
    });
    form.Show(true);
    EXPECT_EQ(title, "Options");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(QtServicesTest, ClosingAModalFormItRefusesKeepsItOpen) {
    ui::Form form("frmBusy");
    form.SetServices(&services_.Ui());
    int asked = 0;
    // Refuses just the first close, and only when it came from the window's own close control. The
    // first close gives asked 1 and cancel true, the second gives asked 2 and cancel false, so the
    // form goes. Another mode on the first close would let the form go at once and fail the
    // visibility check.
    form.OnQueryUnload = [&](bool& cancel, ui::UnloadMode mode) {
        ++asked;
        cancel = asked == 1 && mode == ui::UnloadMode::FormControlMenu;
    };
    testing::OnNextModal([](QWidget& modal) {
        modal.close();
        EXPECT_TRUE(modal.isVisible());
        modal.close();
    });
    form.Show(true);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(QtServicesTest, TheFinderAnswersTheRecordChosenAfterASearch) {
    ui::ViewFinder finder;
    finder.ViewID = "IC0310";
    // The finder answers with an index into these rows, not with a row of its filtered table.
    // Searching for shade leaves one table row, and choosing that row 0 gives 2, the place of
    // B2-300 here.
    const std::vector<ui::FinderRow> rows = {
        {{"A1-103", "Desk lamp"}, {}}, {{"A1-200", "Chair"}, {}}, {{"B2-300", "Lamp shade"}, {}}};
    testing::OnNextModal([](QWidget& modal) {
        modal.findChild<QLineEdit*>()->setText("shade");
        auto* table = modal.findChild<QTableWidget*>();
        EXPECT_EQ(table->rowCount(), 1);
        table->selectRow(0);
        dynamic_cast<QDialog&>(modal).accept();
    });
    EXPECT_EQ(services_.Ui().finders->Choose(finder, rows), std::optional<int>(2));
    testing::OnNextModal([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(services_.Ui().finders->Choose(finder, rows), std::nullopt);
    // Matching ignores case and keeps the rows' order: LAMP is found in Desk lamp at 0 and Lamp
    // shade at 2.
    EXPECT_EQ(QtFinders::Matching(rows, "LAMP"), (std::vector<int>{0, 2}));
}

TEST_F(QtServicesTest, APopupMenuAnswersTheEntryChosen) {
    ui::Form form("frmPopup");
    auto& top = form.Add<ui::Menu>("mnuGrid");
    auto& insert = form.Add<ui::Menu>("mnuGrid_Insert", -1, nullptr, &top);
    insert.SetCaption("&Insert");
    form.Add<ui::Menu>("mnuGrid_Sep", -1, nullptr, &top).SetCaption("-");
    auto& remove = form.Add<ui::Menu>("mnuGrid_Delete", -1, nullptr, &top);
    remove.SetCaption("&Delete");
    // A popup menu is not a modal widget, so OnNextModal would not find it; a timer set before the
    // call looks for the active popup instead.
    QTimer::singleShot(20, [] {
        auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[1]->isSeparator());
        // The separator counts as an action, so Delete is at 2, not 1.
        menu->setActiveAction(actions[2]);
        actions[2]->trigger();
        menu->close();
    });
    EXPECT_EQ(services_.Ui().popupMenus->ShowPopup(top, 0, 0), &remove);
}

TEST_F(QtServicesTest, FileDialogFiltersBecomeQtNameFilters) {
    // The filter text alternates names and patterns, split at bars. A name that already shows its
    // pattern in brackets is kept as it is; otherwise the patterns are added in brackets, with
    // semicolons turned into spaces.
    EXPECT_EQ(QtFileDialogs::NameFilters("Workbooks (*.xlsx)|*.xlsx|All files (*.*)|*.*"),
              (QStringList{"Workbooks (*.xlsx)", "All files (*.*)"}));
    EXPECT_EQ(QtFileDialogs::NameFilters("Text|*.txt;*.csv"), QStringList{"Text (*.txt *.csv)"});
    EXPECT_TRUE(QtFileDialogs::NameFilters("").isEmpty());
}

TEST_F(QtServicesTest, TheFileDialogAnswersThePathOrNothing) {
    testing::OnNextModal([](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        dialog.reject();
    });
    ui::FileDialogRequest request;
    request.save = true;
    request.title = "Save As";
    request.filter = "Workbooks|*.xlsx";
    EXPECT_EQ(services_.Ui().fileDialogs->Show(request), std::nullopt);
}

TEST_F(QtServicesTest, YieldingLetsQtRunAndTimersFire) {
    bool qtRan = false;
    QTimer::singleShot(0, [&qtRan] { qtRan = true; });
    bool posted = false;
    services_.Loop().Post([&posted] { posted = true; });
    services_.Loop().DoEvents();
    EXPECT_TRUE(qtRan);
    EXPECT_TRUE(posted);
    ui::Form form("frmTimer");
    form.SetServices(&services_.Ui());
    auto& timer = form.Add<ui::Timer>("tmrPoll");
    int ticks = 0;
    timer.OnTimer = [&ticks] { ++ticks; };
    timer.SetInterval(10);
    timer.Start();
    // Each pass runs a short loop of about 10 ms so that Qt can deliver the tick. The wait ends at
    // the first tick and gives up after 200 passes, about two seconds.
    for (int tries = 0; ticks == 0 && tries < 200; ++tries) {
        QEventLoop wait;
        QTimer::singleShot(10, &wait, &QEventLoop::quit);
        wait.exec();
    }
    EXPECT_GT(ticks, 0);
}

TEST_F(QtServicesTest, TheSignOnDialogAnswersWhatWasTypedOrNothing) {
    testing::OnNextModal([](QWidget& modal) {
        auto* password = modal.findChild<QLineEdit*>("password");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        password->setText("secret");
        dynamic_cast<QDialog&>(modal).accept();
    });
    EXPECT_EQ(AskPassword("SAMLTD", "ADMIN"), std::optional<std::string>("secret"));
    testing::OnNextModal([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    // An empty optional keeps a cancelled prompt distinct from an empty password.
    EXPECT_EQ(AskPassword("SAMLTD", "ADMIN"), std::nullopt);
}

}  // namespace
}  // namespace qz::desktop::qt
