#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A plain frame with a caption; other controls sit in it.
class Frame : public Control {
  public:
    Frame(std::string name, int index) : Control("Frame", std::move(name), index) {}

  protected:
    void UserEnter(const std::string&) override { Refuse("takes no value"); }
};

}  // namespace platform::ui
