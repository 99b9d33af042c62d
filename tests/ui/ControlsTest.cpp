/*
 * Pins down the behaviour of the platform's controls and forms without a real desktop. A typical
 * test adds controls to a Form, hooks counters or an event list into their callbacks and compares
 * what was raised. Setters such as SetListIndex stand for program code, while Enter, Click and
 * UserKeyDown stand for the user and are refused where a control is locked or disabled. Where a
 * modal form or popup menu needs an answer, HeadlessServices takes it from a queue that the test
 * fills beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace platform;
using namespace platform::ui;

TEST(ComboBoxTest, SettingListIndexFromCodeRaisesClick) {
    Form form("frmSettings");
    auto& combo = form.Add<ComboBox>("cboSelectBy", 0);
    combo.SetStyle(ComboBox::kDropdownList);
    combo.AddItem("Order Number");
    combo.AddItem("Customer");
    int clicks = 0;
    combo.OnClick = [&] { ++clicks; };

    combo.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), "Customer");
    combo.SetListIndex(1);  // again, the same item: Click again
    EXPECT_EQ(clicks, 2);
    combo.SetListIndex(-1);  // no item: no Click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(combo.Text(), "");
    // With two items the highest index is 1, so 2 is out of range.
    EXPECT_THROW(combo.SetListIndex(2), PlatformError);

    // The entry matches an item whatever its case and raises Click as the code's choice did; a
    // text that is not in the list is an error.
    form.GetByKey("cboSelectBy(0)").Enter("order number");  // the user picks by text
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(clicks, 3);
    EXPECT_THROW(combo.Enter("Vendor"), PlatformError);
}

TEST(ComboBoxTest, ItemsShiftTheChosenIndex) {
    Form form("frm");
    auto& combo = form.Add<ComboBox>("cbo");
    combo.AddItem("b");
    combo.SetListIndex(0);
    // The insertion at 0 pushes the chosen "b" from 0 to 1, and the choice follows the item, while
    // NewIndex tells where the new item went.
    combo.AddItem("a", 0);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.NewIndex(), 0);
    // Removing the chosen item leaves nothing chosen, rather than passing the choice to its
    // neighbour.
    combo.RemoveItem(1);
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST(ContainerTest, FindsByNameAndIndexAndNamesWhatIsMissing) {
    Form form("frmMain");
    form.Add<CommandButton>("cmdLoad");
    form.Add<TextBox>("txtFrom", 0);
    form.Add<TextBox>("txtFrom", 1);
    EXPECT_EQ(form.GetByKey("CMDLOAD").Kind(), "CommandButton");
    EXPECT_EQ(form.ControlArray("txtFrom").size(), 2u);
    // A name without an index is taken for controls of every kind, so a label cannot share it with
    // the button.
    EXPECT_THROW(form.Add<Label>("cmdLoad"), PlatformError);
    // The exception is caught by hand because its text is checked: it must name both the missing
    // control and the form searched.
    try {
        form.GetByKey("txtFrom(7)");
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.Description()).find("txtFrom(7)"), std::string::npos);
        EXPECT_NE(std::string(e.Description()).find("frmMain"), std::string::npos);
    }
    EXPECT_THROW(form.GetByKey("txtFrom(x)"), PlatformError);
    // The control exists here but is a button, so asking for it as a label fails too.
    EXPECT_THROW(form.GetAs<Label>("cmdLoad"), PlatformError);
    EXPECT_TRUE(form.Remove("txtFrom", 1));
    EXPECT_EQ(form.Find("txtFrom", 1), nullptr);
}

TEST(ContainerTest, UserActionsRespectHiddenAndDisabledContainers) {
    Form form("frm");
    auto& frame = form.Add<Frame>("fraOptions");
    auto& check = form.Add<CheckBox>("chkInvoice", -1, &frame);
    int clicks = 0;
    check.OnClick = [&] { ++clicks; };
    check.Click();
    EXPECT_EQ(check.State(), 1);
    frame.SetEnabled(false);
    // The check box itself is enabled; its disabled frame is what refuses the click.
    EXPECT_THROW(check.Click(), PlatformError);
    check.SetValue(Variant(0));  // code may still change it, and Click follows
    // One Click came from the user and one from SetValue; the refused click raised none.
    EXPECT_EQ(clicks, 2);
}

TEST(ControlsTest, OptionButtonsInOneContainerExcludeEachOther) {
    Form form("frm");
    auto& frame = form.Add<Frame>("fra");
    auto& a = form.Add<OptionButton>("optA", -1, &frame);
    auto& b = form.Add<OptionButton>("optB", -1, &frame);
    auto& other = form.Add<OptionButton>("optOther");
    // This button lies on the form itself, outside the frame, so the choices made in the frame
    // must leave it on.
    other.SetOn(true);
    a.Click();
    b.Click();
    EXPECT_FALSE(a.On());
    EXPECT_TRUE(b.On());
    EXPECT_TRUE(other.On());
}

TEST(ControlsTest, TextBoxRaisesChangeAndValidateOnEntry) {
    Form form("frm");
    auto& text = form.Add<TextBox>("txtMonths");
    text.SetMaxLength(3);
    std::vector<std::string> events;
    text.OnChange = [&] { events.push_back("change " + text.Text()); };
    text.OnValidate = [&](bool&) { events.push_back("validate"); };
    // The text is cut to three characters before Change is raised, and the entry raises one Change
    // as a whole, not one a character.
    text.Enter("12345");
    EXPECT_EQ(events, (std::vector<std::string>{"change 123", "validate"}));
    text.SetLocked(true);
    EXPECT_THROW(text.Enter("1"), PlatformError);
}

// A form with two text boxes and a button, recording their focus events.
class FocusTest : public ::testing::Test {
  protected:
    FocusTest() {
        // The label is hooked as well, although it cannot take the focus: a focus event it raised
        // by mistake would show up in the list.
        for (Control* control : std::vector<Control*>{&first, &second, &button, &label}) {
            control->OnGotFocus = [this, control] { events.push_back("got " + control->Name()); };
            control->OnLostFocus = [this, control] { events.push_back("lost " + control->Name()); };
        }
        first.OnValidate = [this](bool& cancel) {
            events.push_back("validate txtFirst");
            // The handler refuses just the text "bad", which lets a test choose whether the focus
            // may leave.
            cancel = first.Text() == "bad";
        };
        button.OnClick = [this] { events.push_back("click cmdGo"); };
        // The tab order is first, button, second. It differs from the order of creation, so the
        // tests show which of the two counts.
        first.SetTabIndex(0);
        second.SetTabIndex(2);
        button.SetTabIndex(1);
    }
    using Events = std::vector<std::string>;
    // The form must be declared before the references below, whose initialisers add the controls
    // to it.
    Form form{"frm"};
    TextBox& first = form.Add<TextBox>("txtFirst");
    TextBox& second = form.Add<TextBox>("txtSecond");
    CommandButton& button = form.Add<CommandButton>("cmdGo");
    Label& label = form.Add<Label>("lblNote");
    Events events;
};

TEST_F(FocusTest, ClicksAndEntriesMoveTheFocusFirst) {
    first.Enter("ok");
    button.Click();
    label.Click();
    // Validate stands once between gaining and losing the focus, and the button has the focus
    // before its Click is raised. The label's click adds nothing and leaves the focus on the
    // button.
    EXPECT_EQ(events, (Events{"got txtFirst", "validate txtFirst", "lost txtFirst", "got cmdGo",
                              "click cmdGo"}));
    EXPECT_TRUE(button.HasFocus());
    EXPECT_THROW(label.SetFocus(), PlatformError);
}

TEST_F(FocusTest, ACancelledValidateKeepsTheFocusAndStopsTheClick) {
    first.SetFocus();
    // Drops the event of taking the focus, so that the list shows just what the refused click
    // causes.
    events.clear();
    first.SetText("bad");
    // The refused validation stops the whole chain: no lost focus, no gained focus and no click.
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(events, (Events{"validate txtFirst"}));
    EXPECT_TRUE(first.HasFocus());
    first.SetText("fine");
    EXPECT_TRUE(second.SetFocus());
    EXPECT_EQ(events.back(), "got txtSecond");
}

TEST_F(FocusTest, TabFollowsTheTabIndexAndSkipsWhatCannotTakeTheFocus) {
    first.SetFocus();
    EXPECT_TRUE(first.UserKeyDown(Control::kKeyTab, 0));
    EXPECT_TRUE(button.HasFocus());
    // With the button disabled, Tab goes from index 0 straight to 2, and Shift+Tab goes back the
    // same way.
    button.SetEnabled(false);
    first.SetFocus();
    first.UserKeyDown(Control::kKeyTab, 0);
    EXPECT_TRUE(second.HasFocus());
    second.UserKeyDown(Control::kKeyTab, Control::kShiftMask);
    EXPECT_TRUE(first.HasFocus());
    EXPECT_FALSE(first.UserKeyDown(65, Control::kCtrlMask)) << "no KeyDown handler";
    int heard = 0;
    first.OnKeyDown = [&](int key, int shift) { heard = key * 10 + shift; };
    EXPECT_TRUE(first.UserKeyDown(65, Control::kCtrlMask));
    // The handler packs both arguments into one number: key 65 times 10 plus 2 for Ctrl is 652.
    EXPECT_EQ(heard, 652);
}

TEST(ControlsTest, ListBoxMultiSelect) {
    Form form("frm");
    auto& list = form.Add<ListBox>("lstItems");
    list.SetMultiSelect(true);
    list.AddItem("A1");
    list.AddItem("B2");
    list.SetSelected(1, true);
    // Entering a text adds its item to the selection made above, ignoring case, and makes it the
    // current one, hence two selected and index 0.
    list.Enter("a1");
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST(ControlsTest, OneSharedFontNotifiesEveryHolder) {
    Form form("frm");
    auto& label = form.Add<Label>("lblA");
    auto& line = form.Add<Line>("linA");
    std::vector<std::string> changes;
    form.SetObserver([&](Control& c, const std::string& property) {
        if (property == "Font") changes.push_back(c.Name());
    });
    // Both calls answer the same font object, so a change made through the form reaches the label.
    EXPECT_EQ(label.GetFont(), form.GetFont());
    EXPECT_EQ(line.GetFont(), nullptr);  // lines take no font
    form.GetFont()->SetSize(12);
    EXPECT_EQ(label.GetFont()->Size(), 12);
    // The line has no font and so is not notified.
    EXPECT_EQ(changes, std::vector<std::string>{"lblA"});
    EXPECT_THROW(form.GetFont()->SetProperty("Colour", "1"), PlatformError);
    // The property name is found whatever its case, and switching bold on shows up as a weight.
    form.GetFont()->SetProperty("bold", "True");
    EXPECT_EQ(form.GetFont()->Weight(), Font::kBoldWeight);
}

TEST(ControlsTest, LineKeepsItsDirectionWhenMoved) {
    Form form("frm");
    auto& line = form.Add<Line>("lin");
    // The line starts at X 500 and ends at 100, so it is drawn from right to left.
    line.SetCoordinates(500, 100, 100, 100);
    line.Move(1000, 100, 600, 0);
    // The start stays the right-hand end: the new left edge 1000 plus the width 600 gives 1600,
    // and the end lies at 1000.
    EXPECT_EQ(line.X1(), 1600);
    EXPECT_EQ(line.X2(), 1000);
    EXPECT_EQ(line.Left(), 1000);
    EXPECT_EQ(line.Width(), 600);
}

TEST(FormTest, QueryUnloadCanCancelAndModalShowReturnsWhenClosed) {
    HeadlessServices desktop;
    Form form("frmSettings");
    form.SetServices(desktop.Services());
    std::vector<std::string> events;
    form.OnLoad = [&] { events.push_back("load"); };
    form.OnActivate = [&] { events.push_back("activate"); };
    bool refuse = true;
    form.OnQueryUnload = [&](bool& cancel, UnloadMode mode) {
        events.push_back("query " + std::to_string(static_cast<int>(mode)));
        cancel = refuse;
    };
    form.OnUnload = [&](bool&) { events.push_back("unload"); };

    form.Show();
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Visible());
    refuse = false;
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.Loaded());
    // The first query is the refused unload and the second the allowed one; only that one goes on
    // to the unload event.
    EXPECT_EQ(events,
              (std::vector<std::string>{"load", "activate", "query 1", "query 1", "unload"}));

    events.clear();
    auto& ok = form.Add<CommandButton>("cmdOK");
    ok.OnClick = [&] { form.Hide(); };
    // The queued action plays the user once the form is shown modally and is used up by that
    // showing. The second modal Show can close the form because refuse is still false.
    desktop.modalForms.Queue("frmSettings", [](Form& f) { f.Get("cmdOK").Click(); });
    form.Show(true);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.Loaded());  // hidden by OK, not unloaded
    form.Show(true);             // nothing scripted: closed from the control box
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(desktop.modalForms.Shown().size(), 2u);
}

TEST(MenuTest, PopupRaisesClickOfTheChosenEntry) {
    HeadlessServices desktop;
    Form form("frm");
    form.SetServices(desktop.Services());
    auto& top = form.Add<Menu>("popmnuTopLevel");
    auto& file = form.Add<Menu>("popmnuFile", -1, nullptr, &top);
    auto& close = form.Add<Menu>("popmnuFile_Close", -1, nullptr, &file);
    form.Add<Menu>("popmnuFile_s2", -1, nullptr, &file).SetCaption("-");
    int closes = 0;
    close.OnClick = [&] { ++closes; };
    // Just the direct children count: the entries below the file menu are not listed here.
    EXPECT_EQ(top.Entries(), std::vector<Menu*>{&file});

    desktop.popupMenus.Queue("popmnuFile_Close");
    EXPECT_TRUE(form.PopupMenu(top, 120, 240));
    // Nothing is queued any more, so no entry is chosen and no Click raised, yet the popup is
    // still recorded as the second one.
    EXPECT_FALSE(form.PopupMenu(top, 0, 0));
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(desktop.popupMenus.Popups().size(), 2u);
    EXPECT_EQ(desktop.popupMenus.Popups()[0].chosen, "popmnuFile_Close");
    EXPECT_EQ(desktop.popupMenus.Popups()[0].x, 120);
    desktop.popupMenus.Queue("popmnuFile_s2");
    // The queued entry is the separator, captioned "-", which cannot be chosen.
    EXPECT_THROW(form.PopupMenu(top, 0, 0), PlatformError);
}

}  // namespace
