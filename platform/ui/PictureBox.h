/*
 * A control that holds a shared, read-only image and accepts no typed value.
 */
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

// A picture that other controls may sit in.
class PictureBox : public Control {
  public:
    PictureBox(std::string name, int index) : Control("PictureBox", std::move(name), index) {}

    const PicturePtr& GetPicture() const { return picture_; }
    // Notifies on every call, even when the same picture is set again. A null pointer is stored
    // like any other.
    void SetPicture(PicturePtr picture) {
        picture_ = std::move(picture);
        Notify("Picture");
    }

  protected:
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    PicturePtr picture_;
};

}  // namespace platform::ui
