#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A caption on the form; the user cannot change it.
class Label : public Control {
  public:
    Label(std::string name, int index) : Control("Label", std::move(name), index) {}

  protected:
    void UserEnter(const std::string&) override { Refuse("cannot be typed into"); }
};

}  // namespace platform::ui
