/*
 * A drawn control that keeps a shape number and refuses both clicks and typed values.
 */
#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A rectangle, oval or circle drawn on the form.
class Shape : public Control {
  public:
    Shape(std::string name, int index) : Control("Shape", std::move(name), index) {}

    int ShapeKind() const { return shape_; }
    // The number is stored without a range check, and the change is reported even when it equals
    // the old one.
    void SetShapeKind(int shape) {
        shape_ = shape;
        Notify("Shape");
    }
    bool IsDecorativeKind() const override { return true; }
    bool TakesFont() const override { return false; }

  protected:
    void UserClick() override { Refuse("cannot be clicked"); }
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    int shape_ = 0;
};

}  // namespace platform::ui
