#pragma once

namespace platform::ui {

class Form;

// Runs a form modally: returns when the form is hidden or unloaded.
class ModalFormHost {
  public:
    virtual ~ModalFormHost() = default;
    virtual void RunModal(Form& form) = 0;
};

}  // namespace platform::ui
