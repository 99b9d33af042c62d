#pragma once

#include <ostream>

#include "desktop/EventPrinter.h"
#include "desktop/PrintingMessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ScriptedFileDialogs.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

// The desktop's services when it runs from a script: scripted message boxes and file
// dialogs, the message loop, and the container's event sink, all printing to one stream.
class HeadlessServices {
  public:
    explicit HeadlessServices(std::ostream& out);
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    platform::ui::UiServices& Ui() { return ui_; }
    ContainerEvents& Events() { return events_; }
    platform::ui::ScriptedMessageBoxes& Answers() { return answers_; }
    platform::ui::ScriptedFileDialogs& FileDialogs() { return fileDialogs_; }
    platform::ui::MessageLoop& Loop() { return loop_; }

  private:
    platform::ui::ScriptedMessageBoxes answers_;
    PrintingMessageBoxes boxes_;
    platform::ui::ScriptedFileDialogs fileDialogs_;
    platform::ui::MessageLoop loop_;
    EventPrinter events_;
    platform::ui::UiServices ui_;
};

}  // namespace qz::desktop
