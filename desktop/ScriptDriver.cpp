/*
 * Plays a script against a hosted control and prints what happens as JSON lines. Run sends each
 * command through RunCommands to Execute, which does the script's own work and passes user actions
 * on to ExecuteUserAction and GridAction. Answers and form blocks are only queued, so they must
 * come before the command that needs them. surface_ is where control names are looked up: the
 * screen, or a form while its block plays. pendingCancel_ and queuedForms_ track work that the
 * message loop and the modal host call back later.
 */
#include "desktop/ScriptDriver.h"

#include <cmath>
#include <cstdint>

#include "desktop/JsonLine.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"

namespace qz::desktop {

namespace {

using Kind = ScriptCommand::Kind;
using platform::PlatformError;

constexpr const char* kCancelButton = "cmdCancel";

// Whole twips, as a layout is written.
std::int64_t Twips(double value) { return static_cast<std::int64_t>(std::llround(value)); }

}  // namespace

// A form block waiting for its form; dropped when the script ends first.
struct ScriptDriver::QueuedForm {
    // Points into the caller's command list, which must stay alive and unmoved until Run returns.
    const ScriptCommand* command = nullptr;
    bool played = false;
    bool dropped = false;
};

// Keeps the address of the control and of its surface, so both must stay valid until Reopen
// replaces them.
ScriptDriver::ScriptDriver(HostedControl& control, HeadlessServices& services, std::ostream& out,
                           Reopener reopen)
    : control_(&control),
      reopen_(std::move(reopen)),
      services_(services),
      out_(out),
      surface_(&control.Surface()) {}

// Returns the number of error lines printed, including those for work still waiting at the end.
// The count is not reset, so a second call returns the total of both.
int ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    RunCommands(commands);
    if (pendingCancel_ != nullptr) {
        // The posted callback shares this object, so the flag must be set before the driver lets
        // go of it; a late callback then does nothing.
        pendingCancel_->dropped = true;
        PrintError(*pendingCancel_->command, "Cancel was not clicked: the screen did not yield " +
                                                 std::to_string(pendingCancel_->command->number) +
                                                 " times");
        pendingCancel_.reset();
    }
    for (const auto& queued : queuedForms_) {
        // Set on played blocks too, so that no callback still held by the modal host can reach
        // this driver afterwards.
        queued->dropped = true;
        if (!queued->played)
            PrintError(*queued->command, "The form " + queued->command->target + " was not shown");
    }
    queuedForms_.clear();
    return failures_;
}

// Also runs the body of a form block, so it can be entered again while an outer command is still
// executing. A failing command is printed and the next one runs.
void ScriptDriver::RunCommands(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        try {
            Execute(command);
        } catch (...) {
            PrintError(command, platform::CurrentError("qzdesk").Description());
        }
        // While a cancel-after waits, the loop is not run between commands, so the click comes
        // from the screen's own yields and not from this call.
        if (pendingCancel_ == nullptr) services_.Loop().RunUntilIdle();
    }
}

void ScriptDriver::Execute(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::kAnswer:
            Answer(command.text);
            break;
        case Kind::kFile:
            if (command.text.empty()) {
                services_.FileDialogs().QueueCancel();
            } else {
                services_.FileDialogs().QueuePath(command.text);
            }
            break;
        case Kind::kPick:
            // pick has its own flag for Cancel, so an empty value can still be queued; for file,
            // an empty path is the Cancel.
            if (command.cancel) {
                services_.Finders().QueueCancel();
            } else {
                services_.Finders().QueueValue(command.text);
            }
            break;
        case Kind::kForm:
            QueueForm(command);
            break;
        case Kind::kWait:
            services_.Clock().Advance(command.number);
            break;
        case Kind::kCancelAfter:
            CancelAfter(command);
            break;
        case Kind::kClose:
            Close();
            break;
        case Kind::kReopen:
            Reopen();
            break;
        case Kind::kDump:
            if (command.target.empty()) {
                DumpSurface();
            } else {
                Dump(command.target);
            }
            break;
        case Kind::kLayout:
            DumpLayout();
            break;
        case Kind::kRefuse:
            services_.RefuseCommand(command.target);
            break;
        default:
            ExecuteUserAction(command);
    }
}

void ScriptDriver::ExecuteUserAction(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::kClick:
            Click(command);
            break;
        case Kind::kSet: {
            platform::ui::Control& control = Surface().GetByKey(command.target);
            // A false result means the focus could not move to the control, so the line names the
            // control that kept it.
            if (!control.Enter(command.text)) PrintFocusKept(control);
            break;
        }
        case Kind::kFocus: {
            platform::ui::Control& control = Surface().GetByKey(command.target);
            if (!control.SetFocus()) PrintFocusKept(control);
            break;
        }
        case Kind::kMenu:
            Menu(command);
            break;
        case Kind::kKey:
            Key(command);
            break;
        case Kind::kFinder:
            Finder(command);
            break;
        case Kind::kMouse: {
            platform::ui::Control& control = Surface().GetByKey(command.target);
            control.UserMouseMove(command.number, command.second);
            if (!control.OnMouseMove) PrintUnhandled(command, control.Key());
            break;
        }
        default:
            GridAction(command);
    }
}

void ScriptDriver::Click(const ScriptCommand& command) {
    platform::ui::Control& control = Surface().GetByKey(command.target);
    // Read before the click, so a handler that replaces or clears OnClick does not change the
    // report.
    const bool handled = static_cast<bool>(control.OnClick);
    if (!control.Click()) {
        PrintFocusKept(control);
    } else if (!handled) {
        PrintUnhandled(command, control.Key());
    }
}

void ScriptDriver::Menu(const ScriptCommand& command) {
    auto* menu = dynamic_cast<platform::ui::Menu*>(&Surface().GetByKey(command.target));
    // The throw ends up in RunCommands, which prints it with the line of this command.
    if (menu == nullptr) throw PlatformError(5, "qzdesk", command.target + " is not a menu");
    // A menu with entries counts as handled even without an OnClick of its own.
    const bool handled = menu->OnClick || !menu->Entries().empty();
    menu->Click();
    if (!handled) PrintUnhandled(command, menu->Key());
}

void ScriptDriver::Key(const ScriptCommand& command) {
    platform::ui::Control& control = Surface().GetByKey(command.target);
    if (!control.UserKeyDown(command.number, command.shift)) PrintUnhandled(command, control.Key());
}

// The open editor of a grid: its finder button, Enter and Escape.
void ScriptDriver::GridEditorAction(const ScriptCommand& command) {
    platform::ui::AccpacGrid& grid = Grid(command);
    if (command.kind == Kind::kGridFinder) {
        grid.UserPressEditorFinder();
    } else {
        // Commit passes true to keep the edit, cancel passes false.
        grid.UserEndEdit(command.kind == Kind::kGridCommit);
    }
}

void ScriptDriver::GridAction(const ScriptCommand& command) {
    // These kinds carry no column or row and must leave before Column is called: an empty column
    // name would pass its digit test and make std::stoi throw.
    if (command.kind == Kind::kGridFinder || command.kind == Kind::kGridCommit ||
        command.kind == Kind::kGridCancel) {
        GridEditorAction(command);
        return;
    }
    platform::ui::AccpacGrid& grid = Grid(command);
    const int column = Column(grid, command);
    // Setting or editing a cell leaves handled true, so those two never print Unhandled.
    bool reached = true;
    bool handled = true;
    switch (command.kind) {
        case Kind::kGridSet:
            reached = grid.UserEditCell(column, command.row, command.text);
            break;
        case Kind::kGridEdit:
            reached = grid.UserBeginEdit(column, command.row);
            break;
        case Kind::kGridClick:
            handled = static_cast<bool>(grid.OnCellClick);
            reached = grid.UserClickCell(column, command.row);
            break;
        case Kind::kGridDouble:
            // The first click of the double click, then the second.
            handled = static_cast<bool>(grid.OnDblClick);
            // The second click is sent only if the first one reached the cell.
            reached = grid.UserClickCell(column, command.row) &&
                      grid.UserDoubleClickCell(column, command.row);
            break;
        case Kind::kGridButton:
            handled = static_cast<bool>(grid.OnCustomButtonClick);
            reached = grid.UserClickButton(column, command.row);
            break;
        case Kind::kGridKey:
            handled = static_cast<bool>(grid.OnKey);
            // shift is a bit set, taken apart here: 3 is Shift and Ctrl together.
            reached = grid.UserKey(column, command.row, command.number,
                                   (command.shift & platform::ui::Control::kShiftMask) != 0,
                                   (command.shift & platform::ui::Control::kCtrlMask) != 0,
                                   (command.shift & platform::ui::Control::kAltMask) != 0);
            break;
        default:
            throw PlatformError(5, "qzdesk", command.word + " is not a user action");
    }
    // An unreached cell has two causes. If the grid has the focus, its active row was kept; if
    // not, another control kept the focus. A missing handler is reported only when the cell was
    // reached.
    if (!reached && grid.HasFocus()) {
        PrintRowKept(grid);
    } else if (!reached) {
        PrintFocusKept(grid);
    } else if (!handled) {
        PrintUnhandled(command, grid.Key());
    }
}

void ScriptDriver::Finder(const ScriptCommand& command) {
    auto* edit =
        dynamic_cast<platform::ui::AccpacFieldEditControl*>(&Surface().GetByKey(command.target));
    if (edit == nullptr)
        throw PlatformError(5, "qzdesk", command.target + " is not a field edit control");
    edit->PressFinder();
}

void ScriptDriver::QueueForm(const ScriptCommand& command) {
    // Shared with the callback below, so the dropped flag can still be read after the driver has
    // cleared its list.
    auto queued = std::make_shared<QueuedForm>(QueuedForm{&command, false, false});
    queuedForms_.push_back(queued);
    services_.Forms().Queue(command.target, [this, queued](platform::ui::Form& form) {
        if (queued->dropped) return;  // the script, and this driver, may be gone
        // Set before the block runs, so a block with failing commands reports those errors but not
        // that its form was not shown.
        queued->played = true;
        PlayForm(*queued->command, form);
    });
}

void ScriptDriver::PlayForm(const ScriptCommand& command, platform::ui::Form& form) {
    // Remembers the surface in use, which may itself be a form: when a block opens a second form,
    // names go back to the first one after the second block ends.
    platform::ui::Container* screen = surface_;
    surface_ = &form;
    RunCommands(command.body);
    surface_ = screen;
}

void ScriptDriver::Answer(const std::string& answer) {
    using platform::ui::MsgResult;
    // The comparison is with lower-case words, and anything but yes, no or cancel is queued as OK.
    MsgResult result = answer == "yes"      ? MsgResult::Yes
                       : answer == "no"     ? MsgResult::No
                       : answer == "cancel" ? MsgResult::Cancel
                                            : MsgResult::OK;
    services_.Answers().Queue(result);
}

void ScriptDriver::CancelAfter(const ScriptCommand& command) {
    // Only one cancel-after can wait at a time; a second one is an error and leaves the first in
    // place.
    if (pendingCancel_ != nullptr) {
        throw PlatformError(5, "qzdesk",
                            "A cancel-after (line " +
                                std::to_string(pendingCancel_->command->line) +
                                ") is still waiting");
    }
    pendingCancel_ = std::make_shared<PendingCancel>(PendingCancel{&command, false});
    // cancel-after 3 posts the click to run after three yields, normally in the middle of a later
    // command's work.
    services_.Loop().PostAfterYields(command.number, [this, pending = pendingCancel_] {
        if (pending->dropped) return;  // the script, and this driver, may be gone
        // Cleared before the click, so Run does not report it as missing and RunCommands runs the
        // loop between commands again.
        pendingCancel_.reset();
        try {
            // Looks on the hosted control's surface and not on surface_, so the screen's button is
            // found even while a form block is playing.
            control_->Surface().GetByKey(kCancelButton).Click();
        } catch (...) {
            // The callback runs from the message loop, so a failure is caught here and charged to
            // the cancel-after line, not to the command that happened to yield.
            PrintError(*pending->command, platform::CurrentError("qzdesk").Description());
        }
    });
}

// The new control takes the script's commands from here on.
void ScriptDriver::Reopen() {
    // Having no callback counts the same as a screen that did not open.
    HostedControl* opened = reopen_ ? reopen_() : nullptr;
    JsonLine().Add("type", "reopen").Add("opened", opened != nullptr).WriteTo(out_);
    // Thrown after the reopen line is printed, so a failure gives two lines, and before the
    // assignments, so the old control stays in use.
    if (opened == nullptr) throw PlatformError(5, "qzdesk", "The screen did not open again");
    control_ = opened;
    surface_ = &opened->Surface();
}

void ScriptDriver::Close() {
    bool allowed = control_->QueryCloseUIApp();
    JsonLine().Add("type", "close").Add("allowed", allowed).WriteTo(out_);
    // A refusal is printed as allowed false but does not count as an error.
    if (allowed) control_->CloseUIApp();
}

void ScriptDriver::Dump(const std::string& key) {
    platform::ui::Control& control = Surface().GetByKey(key);
    JsonLine state;
    for (const auto& [name, value] : control.Describe()) state.Add(name, value);
    JsonLine line;
    line.Add("type", "dump").Add("control", key).AddJson("state", state.Text());
    // Only grids get the rows key: an array of cell texts for each row, or [] for a grid without
    // rows.
    if (const auto* grid = dynamic_cast<const platform::ui::AccpacGrid*>(&control)) {
        std::string rows = "[";
        for (int row = 0; row < grid->RowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < grid->ColumnCount(); ++column) {
                cells.push_back(grid->CellText(column, row));
            }
            rows += (row > 0 ? "," : "") + JsonLine::Array(cells);
        }
        line.AddJson("rows", rows + "]");
    }
    line.WriteTo(out_);
}

void ScriptDriver::DumpSurface() {
    std::string controls = "[";
    for (const platform::ui::Control* control : Surface().Controls()) {
        // The text starts as a single bracket, so a size above 1 means a control is already listed
        // and a comma is due.
        if (controls.size() > 1) controls += ",";
        controls += JsonLine()
                        .Add("kind", control->Kind())
                        .Add("name", control->Key())
                        .Add("caption", control->Caption())
                        .Add("visible", control->EffectivelyVisible())
                        .Add("enabled", control->EffectivelyEnabled())
                        .Text();
    }
    const platform::ui::Control* focus = Surface().ActiveControl();
    JsonLine()
        .Add("type", "dump")
        .Add("form", Surface().Name())
        .Add("focus", focus != nullptr ? focus->Key() : std::string())
        .AddJson("controls", controls + "]")
        .WriteTo(out_);
}

void ScriptDriver::DumpLayout() {
    std::string controls = "[";
    for (const platform::ui::Control* control : Surface().Controls()) {
        // Top menu entries are listed for their access keys; other invisible kinds not at all.
        const auto* menu = dynamic_cast<const platform::ui::Menu*>(control);
        // A menu is skipped if it has a parent menu; another control is skipped if its kind is
        // invisible.
        if (menu != nullptr ? menu->ParentMenu() != nullptr : control->IsInvisibleKind()) continue;
        double left = 0, top = 0;
        // Adds up the offsets from the control out through its containers: a button at left 100 in
        // a frame at left 200 is written as 300.
        for (const platform::ui::Control* at = control; at != nullptr;
             at = at->ContainerControl()) {
            left += at->Left();
            top += at->Top();
        }
        if (controls.size() > 1) controls += ",";
        controls += JsonLine()
                        .Add("name", control->Key())
                        .Add("kind", control->Kind())
                        .Add("caption", control->Caption())
                        .Add("visible", control->EffectivelyVisible())
                        .Add("tabStop", control->TakesFocus())
                        .Add("tabIndex", std::int64_t{control->TabIndex()})
                        .Add("left", Twips(left))
                        .Add("top", Twips(top))
                        .Add("width", Twips(control->Width()))
                        .Add("height", Twips(control->Height()))
                        .Text();
    }
    const auto [width, height] = SurfaceSize();
    JsonLine()
        .Add("type", "layout")
        .Add("form", Surface().Name())
        .Add("width", Twips(width))
        .Add("height", Twips(height))
        .AddJson("controls", controls + "]")
        .WriteTo(out_);
}

// A form gives its width and height, a user control its scale sizes; any other surface is written
// as 0 by 0.
std::pair<double, double> ScriptDriver::SurfaceSize() const {
    if (const auto* form = dynamic_cast<const platform::ui::Form*>(&Surface())) {
        return {form->Width(), form->Height()};
    }
    if (const auto* user = dynamic_cast<const platform::ui::UserControl*>(&Surface())) {
        return {user->ScaleWidth(), user->ScaleHeight()};
    }
    return {0, 0};
}

platform::ui::AccpacGrid& ScriptDriver::Grid(const ScriptCommand& command) const {
    auto* grid = dynamic_cast<platform::ui::AccpacGrid*>(&Surface().GetByKey(command.target));
    if (grid == nullptr) throw PlatformError(5, "qzdesk", command.target + " is not a grid");
    return *grid;
}

int ScriptDriver::Column(const platform::ui::AccpacGrid& grid, const ScriptCommand& command) {
    // Only digits means a column number, so "2" is column 2 and a column whose name is all digits
    // cannot be reached by name.
    if (command.column.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoi(command.column);
    }
    int index = grid.ColumnIndex(command.column);
    if (index < 0) {
        throw PlatformError(5, "qzdesk",
                            "The grid " + command.target + " has no column " + command.column);
    }
    return index;
}

void ScriptDriver::PrintUnhandled(const ScriptCommand& command, const std::string& control) {
    JsonLine line;
    line.Add("type", "event")
        .Add("event", "Unhandled")
        .Add("form", Surface().Name())
        .Add("control", control)
        .Add("action", command.word);
    // Other actions leave out key and shift, as they carry no key code.
    if (command.kind == Kind::kKey || command.kind == Kind::kGridKey)
        line.Add("key", std::int64_t{command.number}).Add("shift", std::int64_t{command.shift});
    line.WriteTo(out_);
}

void ScriptDriver::PrintFocusKept(const platform::ui::Control& wanted) {
    // The holder may be null when nothing has the focus; control is then printed as an empty
    // string.
    const platform::ui::Control* holder = Surface().ActiveControl();
    JsonLine()
        .Add("type", "event")
        .Add("event", "FocusKept")
        .Add("control", holder != nullptr ? holder->Key() : std::string())
        .Add("wanted", wanted.Key())
        .WriteTo(out_);
}

// The grid kept its active row: the screen did not let the user leave it.
void ScriptDriver::PrintRowKept(const platform::ui::AccpacGrid& grid) {
    JsonLine()
        .Add("type", "event")
        .Add("event", "RowKept")
        .Add("control", grid.Key())
        .Add("row", static_cast<std::int64_t>(grid.ActiveRow()))
        .WriteTo(out_);
}

void ScriptDriver::PrintError(const ScriptCommand& command, const std::string& message) {
    // Counted here and nowhere else, so the result of Run matches the number of error lines.
    ++failures_;
    JsonLine()
        .Add("type", "error")
        .Add("line", std::int64_t{command.line})
        .Add("command", command.word)
        .Add("message", message)
        .WriteTo(out_);
}

}  // namespace qz::desktop
