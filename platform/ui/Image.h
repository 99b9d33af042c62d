/*
 * Holds a shared picture and a stretch flag for display, and refuses typed input.
 */
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

// A picture shown on the form; Click is its event.
class Image : public Control {
  public:
    Image(std::string name, int index) : Control("Image", std::move(name), index) {}

    const PicturePtr& GetPicture() const { return picture_; }
    // Notifies even when the same picture is set again, since the old and new pictures are not
    // compared; the new one is already stored by then.
    void SetPicture(PicturePtr picture) {
        picture_ = std::move(picture);
        Notify("Picture");
    }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }
    bool TakesFont() const override { return false; }

  protected:
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    PicturePtr picture_;
    bool stretch_ = false;
};

}  // namespace platform::ui
