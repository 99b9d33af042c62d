/*
 * Implements a small control that exercises the desktop's sign-on, events, message boxes, file
 * dialog, grid and message loop. The constructor builds the surface and wires its handlers;
 * greeting, opening a file and processing go through Command, which asks the container first and
 * reports afterwards. The flags running_ and cancel_ link Process with the Cancel button and
 * QueryCloseUIApp, which can act only while Process yields to the message loop. Show needs the
 * object handle and session id to have been set before it.
 */
#include "desktop/testing/TestScreenControl.h"

#include <algorithm>
#include <cctype>

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

constexpr const char* kTitle = "Q/Z Test Screen";
constexpr int kDeleteKey = 46;

}  // namespace

// The surface gets its services before controls are added to it. The context is a copy, but its
// pointers are used for the control's whole life, so what they point to must outlive it.
TestScreenControl::TestScreenControl(const DeskContext& context)
    : context_(context), surface_(kClassName) {
    surface_.SetServices(context_.ui);
    AddControls();
}

TestScreenControl::~TestScreenControl() = default;

void TestScreenControl::Register(ControlRegistry& registry) {
    registry.Register(kUiId, [](const DeskContext& context) {
        return std::make_unique<TestScreenControl>(context);
    });
}

void TestScreenControl::AddControls() {
    // The kept pointers refer to controls that live in surface_, so they are never deleted here.
    txtName_ = &surface_.Add<platform::ui::TextBox>("txtName");
    chkLoud_ = &surface_.Add<platform::ui::CheckBox>("chkLoud");
    auto& greet = surface_.Add<platform::ui::CommandButton>("cmdGreet");
    greet.SetCaption("&Greet");
    greet.OnClick = [this] { Command("cmdGreet_Click", [this] { Greet(); }); };
    auto& open = surface_.Add<platform::ui::CommandButton>("cmdOpen");
    open.OnClick = [this] { Command("cmdOpen_Click", [this] { OpenFile(); }); };
    auto& process = surface_.Add<platform::ui::CommandButton>("cmdProcess");
    process.SetCaption("&Process");
    process.OnClick = [this] { Command("cmdProcess_Click", [this] { Process(); }); };
    cmdCancel_ = &surface_.Add<platform::ui::CommandButton>("cmdCancel");
    cmdCancel_->SetCaption("&Cancel");
    // Visible only during a run. The click just sets a flag that Process checks before each row,
    // and it raises no BeforeCtlClick or AfterCtlClick.
    cmdCancel_->SetVisible(false);
    cmdCancel_->OnClick = [this] { cancel_ = true; };
    auto& help = surface_.Add<platform::ui::Menu>("mnuHelp");
    auto& about = surface_.Add<platform::ui::Menu>("mnuHelp_About", -1, nullptr, &help);
    // Shows its box directly, without Command, so the container is not asked about this entry.
    about.OnClick = [this] {
        Box("Q/Z Test Screen, for the desktop's own tests.", MsgButtons::OK, MsgIcon::Information);
    };
    AddGrid();
}

void TestScreenControl::AddGrid() {
    agRows_ = &surface_.Add<platform::ui::AccpacGrid>("agRows");
    agRows_->SetColumnCount(3);
    agRows_->DefineColumn(0, "Item", 0, "Item", 0, 1500, false, false);
    agRows_->DefineColumn(1, "Qty", 0, "Qty", 1, 900, true, false);
    agRows_->DefineColumn(2, "Status", 0, "Status", 0, 1200, false, false);
    // Fills the Item and Qty columns only; Status stays unset until Process writes "Done" into it.
    const char* items[][2] = {{"A1", "1"}, {"B2", "2"}, {"C3", "3"}};
    agRows_->SetRowCount(3);
    for (int row = 0; row < 3; ++row) {
        agRows_->SetCellText(0, row, items[row][0]);
        agRows_->SetCellText(1, row, items[row][1]);
    }
    agRows_->OnKey = [this](int keyCode, int row, int, const std::string&, bool, bool, bool) {
        GridKey(keyCode, row);
    };
}

// Skips the event when the context has no container, so callers need not check for one.
template <typename F>
void TestScreenControl::Raise(F&& event) {
    if (context_.events != nullptr) {
        platform::GuardedStep(kClassName, [&] { event(*context_.events); });
    }
}

void TestScreenControl::Notify(const char* event) {
    Raise([event](ContainerEvents& events) { events.Notify(event, {}); });
}

template <typename F>
void TestScreenControl::Command(const std::string& handler, F&& body) {
    // Starts at 0 so that a command runs when there is no container to ask. Only an answer of 1
    // stops it, and then AfterCtlClick is not raised either.
    std::int32_t status = 0;
    Raise([&](ContainerEvents& events) { status = events.BeforeCtlClick(kClassName, handler); });
    if (status == 1) return;
    body();
    Raise([&](ContainerEvents& events) {
        events.Notify("AfterCtlClick", {{"form", kClassName}, {"control", handler}});
    });
}

MsgResult TestScreenControl::Box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 int defaultButton) {
    // Adds buttons, icon and default button into one style number. The default button counts in
    // steps of 256 from the first: 1 adds 0, and 2 adds 256, which makes No the default of a
    // Yes/No box.
    long style = static_cast<long>(buttons) + static_cast<long>(icon) + (defaultButton - 1) * 256L;
    return context_.ui->messageBoxes->Show(
        platform::ui::MessageBoxRequest::FromStyle(text, style, kTitle));
}

void TestScreenControl::Show() {
    Notify("BeforeUIAppOpened");
    // Without a handle or with session id 0 the screen refuses to open. It has the splash screen
    // closed before the box appears, then reports itself closed so that the container can drop it;
    // open_ stays false.
    if (objectHandle_.empty() || sessionId_ == 0) {
        Notify("CloseSplashScreen");
        Box("The screen cannot open without a sign-on.", MsgButtons::OK, MsgIcon::Critical);
        Notify("OnUIAppClosed");
        return;
    }
    // Set before the event, so a container that calls UIAppIsOpen while handling it gets true.
    open_ = true;
    Notify("OnUIAppOpened");
}

// During a run the answer is no, but the run is asked to stop, so a later query succeeds once
// Process has returned.
bool TestScreenControl::QueryCloseUIApp() {
    if (!running_) return true;
    cancel_ = true;
    return false;
}

void TestScreenControl::CloseUIApp() {
    Notify("BeforeUIAppClosed");
    open_ = false;
    Notify("OnUIAppClosed");
}

void TestScreenControl::Greet() {
    std::string text = "Hello, " + txtName_->Text() + ".";
    if (chkLoud_->State() == 1) {
        // The lambda takes unsigned char because toupper is undefined for negative values, which a
        // plain char can hold for bytes above 127.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    Box(text, MsgButtons::OK, MsgIcon::Information);
}

void TestScreenControl::OpenFile() {
    platform::ui::FileDialogRequest request;
    request.title = "Open";
    request.filter = "All files (*.*)|*.*";
    std::optional<std::string> path = context_.ui->fileDialogs->Show(request);
    // No path means that nothing was chosen, and the name then keeps its text.
    if (path) txtName_->SetText(*path);
}

void TestScreenControl::Process() {
    int rows = agRows_->RowCount();
    if (Box("Process " + std::to_string(rows) + " rows?", MsgButtons::YesNo, MsgIcon::Question,
            2) != MsgResult::Yes) {
        return;
    }
    // Set before the first yield, so that a close query arriving during the run is refused.
    // cancel_ is cleared as well, since an earlier run may have left it true.
    running_ = true;
    cancel_ = false;
    cmdCancel_->SetVisible(true);
    int done = 0;
    for (int row = 0; row < rows; ++row) {
        // The one point in the loop where a Cancel click or a close query can get in. If that
        // happens on the yield before the second of three rows, the first is "Done", the other two
        // are untouched and done is 1.
        context_.ui->messageLoop->DoEvents();
        if (cancel_) break;
        agRows_->SetCellText(2, row, "Done");
        ++done;
    }
    cmdCancel_->SetVisible(false);
    running_ = false;
    // A cancelled run ends without a box; only a complete one reports its count.
    if (!cancel_)
        Box("Processed " + std::to_string(done) + " rows.", MsgButtons::OK, MsgIcon::Information);
}

void TestScreenControl::GridKey(int keyCode, int row) {
    if (keyCode != kDeleteKey) return;
    // Rows count from 0 in the grid but from 1 in the question, so row 0 asks "Delete row 1?". The
    // second button, No, is the default.
    if (Box("Delete row " + std::to_string(row + 1) + "?", MsgButtons::YesNo, MsgIcon::Question,
            2) == MsgResult::Yes) {
        agRows_->DeleteRow(row);
    }
}

}  // namespace qz::desktop
