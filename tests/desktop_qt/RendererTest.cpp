/*
 * Builds one surface of controls, puts a Renderer between it and a plain QWidget, and checks
 * traffic both ways: setting a property on a control shows in its widget, and a Qt signal from the
 * widget changes the control or runs its handler. Tests reach the widget through WidgetOf and
 * mostly emit the signals themselves, so no real mouse or keyboard is needed. An exception from a
 * handler ends up in the fixture's actions_.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <sstream>

#include "desktop/qt/Renderer.h"
#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UserControl.h"

namespace qz::desktop::qt {
namespace {

namespace ui = platform::ui;

// A user control with a few controls of each kind, rendered in a plain widget.
class RendererTest : public ::testing::Test {
  protected:
    // The controls are added before the Renderer exists, so the fixture covers the widgets it
    // builds for controls already there. The frame must be added before the combo box, which takes
    // it as its parent and is positioned relative to it.
    RendererTest() : actions_(err_), surface_("TestSurface") {
        auto& label = surface_.Add<ui::Label>("lblName");
        label.SetCaption("&Name");
        label.Move(150, 300, 1500, 300);
        name_ = &surface_.Add<ui::TextBox>("txtName");
        name_->Move(1800, 300, 3000, 315);
        go_ = &surface_.Add<ui::CommandButton>("cmdGo");
        go_->SetCaption("&Go");
        go_->Move(150, 900, 1200, 375);
        go_->OnClick = [this] { ++clicks_; };
        loud_ = &surface_.Add<ui::CheckBox>("chkLoud");
        loud_->Move(1500, 900, 1500, 300);
        frame_ = &surface_.Add<ui::Frame>("fraOptions");
        frame_->Move(150, 1500, 4500, 1500);
        kind_ = &surface_.Add<ui::ComboBox>("cboKind", -1, frame_);
        kind_->SetStyle(ui::ComboBox::kDropdownList);
        kind_->Move(300, 450, 2000, 315);
        kind_->AddItem("Open");
        kind_->AddItem("Closed");
        kind_->OnClick = [this] { ++clicks_; };
        surface_.Add<ui::Timer>("tmrTick");
        renderer_ = std::make_unique<Renderer>(surface_, widget_, actions_);
    }

    // Gives null both when the control has no widget and when the widget is of another class, so a
    // test that uses the result directly relies on the right kind having been made.
    template <typename W>
    W* WidgetAs(const ui::Control& control) {
        return dynamic_cast<W*>(renderer_->WidgetOf(control));
    }

    std::ostringstream err_;
    UserActions actions_;
    ui::UserControl surface_;
    QWidget widget_;
    ui::TextBox* name_;
    ui::CommandButton* go_;
    ui::CheckBox* loud_;
    ui::Frame* frame_;
    ui::ComboBox* kind_;
    int clicks_ = 0;
    // Declared last so that it is destroyed first, while the surface, the widget and the actions
    // it was built on still exist.
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, PlacesEveryControlWhereItsTwipsSay) {
    struct Case {
        const char* key;
        QRect pixels;
    };
    // Fifteen twips make one pixel: the text box's 1800, 300, 3000, 315 becomes 120, 20, 200, 21.
    // The combo box's width of 2000 comes to 133.3 and is given as 133, and its position of 20, 30
    // is counted from the frame, not from the surface.
    const Case cases[] = {{"lblName", {10, 20, 100, 20}},
                          {"txtName", {120, 20, 200, 21}},
                          {"cmdGo", {10, 60, 80, 25}},
                          {"fraOptions", {10, 100, 300, 100}},
                          {"cboKind", {20, 30, 133, 21}}};
    for (const Case& c : cases) {
        QWidget* widget = renderer_->WidgetOf(surface_.GetByKey(c.key));
        ASSERT_NE(widget, nullptr) << c.key;
        EXPECT_EQ(widget->geometry(), c.pixels) << c.key;
    }
    EXPECT_EQ(renderer_->WidgetOf(*kind_)->parentWidget(), renderer_->WidgetOf(*frame_));
    EXPECT_EQ(renderer_->WidgetOf(surface_.Get("tmrTick")), nullptr);
    EXPECT_EQ(WidgetAs<QLabel>(surface_.Get("lblName"))->text(), "Name");
}

TEST_F(RendererTest, ModelChangesReachTheWidgets) {
    name_->SetText("Ship it");
    go_->SetCaption("&Stop");
    go_->SetEnabled(false);
    loud_->SetVisible(false);
    kind_->SetListIndex(1);
    frame_->Move(300, 1500, 4500, 1500);
    EXPECT_EQ(WidgetAs<QLineEdit>(*name_)->text(), "Ship it");
    EXPECT_EQ(WidgetAs<QLineEdit>(*name_)->echoMode(), QLineEdit::Normal);
    name_->SetPasswordChar("*");
    EXPECT_EQ(WidgetAs<QLineEdit>(*name_)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(WidgetAs<QPushButton>(*go_)->text(), "&Stop");
    EXPECT_FALSE(WidgetAs<QPushButton>(*go_)->isEnabled());
    // The top widget is not shown in this test, so isVisible would be false for every control;
    // isHidden tells the control's own setting.
    EXPECT_TRUE(WidgetAs<QCheckBox>(*loud_)->isHidden());
    EXPECT_EQ(WidgetAs<QComboBox>(*kind_)->currentIndex(), 1);
    EXPECT_EQ(renderer_->WidgetOf(*frame_)->x(), 20);
}

TEST_F(RendererTest, WhatTheUserDoesGoesToTheModel) {
    WidgetAs<QPushButton>(*go_)->click();
    EXPECT_EQ(clicks_, 1);
    auto* edit = WidgetAs<QLineEdit>(*name_);
    edit->setText("Typed");
    // Setting the text in code does not emit editingFinished, so the signal is emitted by hand to
    // stand for leaving the field.
    emit edit->editingFinished();
    EXPECT_EQ(name_->Text(), "Typed");
    WidgetAs<QCheckBox>(*loud_)->click();
    EXPECT_EQ(loud_->State(), 1);
    EXPECT_EQ(WidgetAs<QCheckBox>(*loud_)->checkState(), Qt::Checked);
    // The drop-down's own index has not been moved to 1, so the model has to take the choice from
    // the signal's argument.
    emit WidgetAs<QComboBox>(*kind_)->activated(1);
    EXPECT_EQ(kind_->ListIndex(), 1);
    EXPECT_EQ(clicks_, 2);
    EXPECT_TRUE(actions_.Failures().empty());
}

TEST_F(RendererTest, ARefusedEntryIsToldAndTheWidgetShowsTheModelAgain) {
    name_->SetText("Before");
    // The exception must stop at the Renderer's actions and not travel on through Qt's signal: it
    // is recorded as one failure and its text is written to err_.
    name_->OnValidate = [](bool&) { throw platform::PlatformError(5, "txtName", "Not that."); };
    auto* edit = WidgetAs<QLineEdit>(*name_);
    edit->setText("After");
    emit edit->editingFinished();
    ASSERT_EQ(actions_.Failures().size(), 1U);
    EXPECT_NE(err_.str().find("Not that."), std::string::npos);
    EXPECT_EQ(edit->text().toStdString(), name_->Text());
}

TEST_F(RendererTest, QtFocusChangesMoveTheModelsFocus) {
    std::vector<std::string> events;
    name_->OnGotFocus = [&] { events.push_back("got txtName"); };
    name_->OnValidate = [&](bool& cancel) {
        events.push_back("validate txtName");
        cancel = name_->Text().empty();
    };
    go_->OnGotFocus = [&] { events.push_back("got cmdGo"); };
    // The widgets are not shown and cannot take real focus, so the application's signal is emitted
    // directly.
    emit qApp->focusChanged(nullptr, renderer_->WidgetOf(*name_));
    EXPECT_TRUE(name_->HasFocus());
    // The text is still empty, so Validate cancels: focus stays with txtName and cmdGo's
    // OnGotFocus does not run. After Filled is set the same move is validated again and passes,
    // which is why validate stands twice in the list of events.
    emit qApp->focusChanged(nullptr, renderer_->WidgetOf(*go_));
    EXPECT_TRUE(name_->HasFocus()) << "its Validate refused";
    name_->SetText("Filled");
    emit qApp->focusChanged(nullptr, renderer_->WidgetOf(*go_));
    EXPECT_TRUE(go_->HasFocus());
    EXPECT_EQ(events, (std::vector<std::string>{"got txtName", "validate txtName",
                                                "validate txtName", "got cmdGo"}));
}

TEST_F(RendererTest, TabMovesThroughTheControlsInTabIndexOrder) {
    // The fixture added txtName before cmdGo, so a chain left in the order of creation would fail
    // the checks.
    go_->SetTabIndex(0);
    name_->SetTabIndex(1);
    loud_->SetTabIndex(2);
    kind_->SetTabIndex(3);
    EXPECT_EQ(renderer_->WidgetOf(*go_)->nextInFocusChain(), renderer_->WidgetOf(*name_));
    EXPECT_EQ(renderer_->WidgetOf(*name_)->nextInFocusChain(), renderer_->WidgetOf(*loud_));
}

TEST_F(RendererTest, ControlsAddedAndRemovedLaterComeAndGo) {
    auto& late = surface_.Add<ui::Label>("lblLate");
    late.SetCaption("Late");
    ASSERT_NE(renderer_->WidgetOf(late), nullptr);
    EXPECT_EQ(WidgetAs<QLabel>(late)->text(), "Late");
    // QPointer turns null when its widget is deleted, which lets the test tell hidden from gone.
    QPointer<QWidget> widget = renderer_->WidgetOf(late);
    surface_.Remove("lblLate");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isHidden());
    // The widget is hidden at once but deleted later, through a posted event; no event loop runs
    // here, so that event has to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(widget, nullptr);
}

TEST_F(RendererTest, OnlyTheControlsOfTheShownTabAreVisible) {
    auto& tabs = surface_.Add<ui::TabbedContainer>("tabMain");
    tabs.Move(0, 3000, 6000, 3000);
    tabs.SetTabs(2);
    tabs.SetTabCaption(0, "&Header");
    tabs.SetTabCaption(1, "&Lines");
    auto& first = surface_.Add<ui::Label>("lblFirst");
    auto& second = surface_.Add<ui::Label>("lblSecond");
    tabs.PlaceOnTab(first, 0);
    tabs.PlaceOnTab(second, 1);
    // isVisible is true only if the parents are shown too, so the top widget must be shown before
    // the labels are checked.
    widget_.show();
    EXPECT_TRUE(renderer_->WidgetOf(first)->isVisible());
    EXPECT_FALSE(renderer_->WidgetOf(second)->isVisible());
    auto* bar = renderer_->WidgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(1), "Lines");
    bar->setCurrentIndex(1);
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_FALSE(renderer_->WidgetOf(first)->isVisible());
    EXPECT_TRUE(renderer_->WidgetOf(second)->isVisible());
}

TEST_F(RendererTest, TheFieldEditControlTakesEntriesAndShowsItsFinderButton) {
    auto& field = surface_.Add<ui::AccpacFieldEditControl>("fecItem");
    field.Move(150, 3000, 3000, 315);
    auto* box = renderer_->WidgetOf(field);
    auto* edit = box->findChild<QLineEdit*>("value");
    auto* finder = box->findChild<QToolButton*>("finder");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->isHidden());
    field.SetViewFinderButton(true);
    EXPECT_FALSE(finder->isHidden());
    edit->setText("A1-103");
    emit edit->editingFinished();
    EXPECT_EQ(field.DisplayValue(), "A1-103");
    field.SetValue(platform::Variant(std::string("B2")));
    EXPECT_EQ(edit->text(), "B2");
}

// A field edit control bound to a list field is a drop-down of the list's texts; choosing
// one puts its value, and a field without a list brings the line edit back.
TEST_F(RendererTest, TheFieldEditControlOfAListFieldIsADropDownOfItsTexts) {
    auto& edit = surface_.Add<ui::AccpacFieldEditControl>("afecReturnType");
    edit.Move(150, 3000, 3000, 315);
    auto field = std::make_shared<platform::erp::FreeField>();
    field->Create(platform::store::FieldType::Int16, 6);
    field->SetPresentation(platform::store::kPresentList);
    field->AppendListEntry(1, "Return To Stock");
    field->AppendListEntry(2, "Return Damaged");
    field->AppendListEntry(3, "Price Adjustment");
    field->SetValue(platform::Variant(std::int16_t{1}));
    edit.SetField(std::make_shared<ui::FreeFieldBinding>(field));
    auto* box = renderer_->WidgetOf(edit);
    auto* list = box->findChild<QComboBox*>("list");
    auto* line = box->findChild<QLineEdit*>("value");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(line->isHidden());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), "Price Adjustment");
    EXPECT_EQ(list->currentText(), "Return To Stock");
    // Index and value differ: row 2 of the drop-down is the third entry, whose value is 3.
    // setCurrentIndex does not emit activated, so the signal follows by hand.
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(field->Value().ToInt32(), 3);
    edit.SetValue(platform::Variant(std::int16_t{2}));
    EXPECT_EQ(list->currentText(), "Return Damaged");
    auto plain = std::make_shared<platform::erp::FreeField>();
    plain->Create(platform::store::FieldType::Text, 0);
    // The box keeps both widgets and swaps which is hidden, so list and line stay usable after the
    // field is replaced.
    edit.SetField(std::make_shared<ui::FreeFieldBinding>(plain));
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(line->isHidden());
}

}  // namespace
}  // namespace qz::desktop::qt
