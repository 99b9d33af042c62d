/*
 * Describes a line by its two ends and derives the box from them, so position changes must go
 * through SetCoordinates or Move to keep both in step.
 */
#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A line from (X1, Y1) to (X2, Y2); Left/Top/Width/Height give its bounding box.
class Line : public Control {
  public:
    Line(std::string name, int index) : Control("Line", std::move(name), index) {}

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetCoordinates(double x1, double y1, double x2, double y2);
    void Move(double left, double top, double width, double height) override;

    bool IsDecorativeKind() const override { return true; }
    bool TakesFont() const override { return false; }
    void SetProperty(const std::string& property, const std::string& value) override;
    Description Describe() const override;

  protected:
    void UserClick() override { Refuse("cannot be clicked"); }
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    // Kept in the order given, as the box loses direction: (100, 50)-(20, 80) has left 20, top 50,
    // width 80, height 30.
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace platform::ui
