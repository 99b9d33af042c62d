#pragma once

#include <ostream>
#include <string>

#include "desktop/CriteriaDialog.h"
#include "desktop/EventPrinter.h"
#include "desktop/PrintingFileDialogs.h"
#include "desktop/PrintingFinders.h"
#include "desktop/PrintingMessageBoxes.h"
#include "desktop/PrintingModalHost.h"
#include "desktop/PrintingShell.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VirtualClock.h"

namespace qz::desktop {

// The desktop's services when it runs from a script: scripted message boxes, file dialogs and
// finders, modal forms played from the script's form blocks, the criteria dialog, the message
// loop, a clock the script moves on, a shell that starts nothing, and the container's event
// sink, all printing to one stream.
class HeadlessServices {
  public:
    explicit HeadlessServices(std::ostream& out);
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    platform::ui::UiServices& Ui() { return ui_; }
    ContainerEvents& Events() { return events_; }
    platform::ui::ScriptedMessageBoxes& Answers() { return answers_; }
    platform::ui::ScriptedFileDialogs& FileDialogs() { return fileDialogs_.Answers(); }
    platform::ui::ScriptedFinders& Finders() { return finders_.Answers(); }
    PrintingModalHost& Forms() { return forms_; }
    platform::ui::MessageLoop& Loop() { return loop_; }
    platform::ui::VirtualClock& Clock() { return clock_; }
    PrintingShell& Shell() { return shell_; }
    platform::erp::CriteriaEditor& Criteria() { return criteria_; }
    // From now on the container answers BeforeCtlClick of `command` with 1 (the command stops).
    void RefuseCommand(const std::string& command) { events_.Refuse(command); }

  private:
    platform::ui::ScriptedMessageBoxes answers_;
    PrintingMessageBoxes boxes_;
    PrintingFileDialogs fileDialogs_;
    PrintingFinders finders_;
    platform::ui::MessageLoop loop_;
    PrintingModalHost forms_;
    platform::ui::VirtualClock clock_;
    PrintingShell shell_;
    EventPrinter events_;
    platform::ui::UiServices ui_;
    CriteriaDialog criteria_{ui_};
};

}  // namespace qz::desktop
