#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/HeadlessServices.h"
#include "desktop/HostedControl.h"
#include "desktop/ScriptCommand.h"

namespace platform::ui {
class AccpacGrid;
class Control;
class Form;
}  // namespace platform::ui

namespace qz::desktop {

// Plays a script against a shown control, as a user at the desktop would. Between commands
// the message loop runs what has been posted (unless a cancel-after is waiting for the
// screen's own yields). A command that fails is printed as {"type":"error","line":N,...}
// and the script goes on. A form block is played in its form when the form is next shown
// modally; its commands name that form's controls. A click, key or menu entry that reaches
// no handler is printed as an "Unhandled" event; a move of the focus that the control
// holding it refuses (its Validate) as a "FocusKept" event.
class ScriptDriver {
  public:
    ScriptDriver(HostedControl& control, HeadlessServices& services, std::ostream& out);

    // Runs every command; answers the number of commands that failed (a form block whose
    // form was never shown counts as failed).
    int Run(const std::vector<ScriptCommand>& commands);

  private:
    struct QueuedForm;
    void RunCommands(const std::vector<ScriptCommand>& commands);
    void Execute(const ScriptCommand& command);
    void ExecuteUserAction(const ScriptCommand& command);
    void Click(const ScriptCommand& command);
    void Menu(const ScriptCommand& command);
    void Key(const ScriptCommand& command);
    void GridAction(const ScriptCommand& command);
    void GridEditorAction(const ScriptCommand& command);
    void Finder(const ScriptCommand& command);
    void QueueForm(const ScriptCommand& command);
    void PlayForm(const ScriptCommand& command, platform::ui::Form& form);
    void Answer(const std::string& answer);
    void CancelAfter(const ScriptCommand& command);
    void Close();
    void Dump(const std::string& key);
    void DumpSurface();
    // Where every control sits: twips from the surface's top left corner, size, tab order.
    void DumpLayout();
    std::pair<double, double> SurfaceSize() const;
    platform::ui::Container& Surface() const { return *surface_; }
    platform::ui::AccpacGrid& Grid(const ScriptCommand& command) const;
    static int Column(const platform::ui::AccpacGrid& grid, const ScriptCommand& command);
    void PrintUnhandled(const ScriptCommand& command, const std::string& control);
    void PrintFocusKept(const platform::ui::Control& wanted);
    void PrintRowKept(const platform::ui::AccpacGrid& grid);
    void PrintError(const ScriptCommand& command, const std::string& message);

    HostedControl& control_;
    HeadlessServices& services_;
    std::ostream& out_;
    // The screen's surface, or the form whose block is playing.
    platform::ui::Container* surface_;
    int failures_ = 0;
    // A cancel-after not yet carried out; dropped when the script ends first.
    struct PendingCancel {
        const ScriptCommand* command = nullptr;
        bool dropped = false;
    };
    std::shared_ptr<PendingCancel> pendingCancel_;
    std::vector<std::shared_ptr<QueuedForm>> queuedForms_;
};

}  // namespace qz::desktop
