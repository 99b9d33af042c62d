#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/HeadlessServices.h"
#include "desktop/HostedControl.h"
#include "desktop/ScriptCommand.h"

namespace platform::ui {
class AccpacGrid;
}

namespace qz::desktop {

// Plays a script against a shown control, as a user at the desktop would. Between commands
// the message loop runs what has been posted (unless a cancel-after is waiting for the
// screen's own yields). A command that fails is printed as {"type":"error","line":N,...}
// and the script goes on.
class ScriptDriver {
  public:
    ScriptDriver(HostedControl& control, HeadlessServices& services, std::ostream& out);

    // Runs every command; answers the number of commands that failed.
    int Run(const std::vector<ScriptCommand>& commands);

  private:
    void Execute(const ScriptCommand& command);
    void Answer(const std::string& answer);
    void CancelAfter(const ScriptCommand& command);
    void Close();
    void Dump(const std::string& key);
    platform::ui::AccpacGrid& Grid(const ScriptCommand& command) const;
    static int Column(const platform::ui::AccpacGrid& grid, const ScriptCommand& command);
    void PrintError(const ScriptCommand& command, const std::string& message);

    HostedControl& control_;
    HeadlessServices& services_;
    std::ostream& out_;
    int failures_ = 0;
    // A cancel-after not yet carried out; dropped when the script ends first.
    struct PendingCancel {
        const ScriptCommand* command = nullptr;
        bool dropped = false;
    };
    std::shared_ptr<PendingCancel> pendingCancel_;
};

}  // namespace qz::desktop
