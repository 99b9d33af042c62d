/*
 * A control whose value is a position that code can set and the user cannot enter.
 */
#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A progress bar showing Value between Min and Max.
class ProgressBar : public Control {
  public:
    ProgressBar(std::string name, int index) : Control("ProgressBar", std::move(name), index) {}

    double Min() const { return min_; }
    double Max() const { return max_; }
    void SetRange(double min, double max);
    double Position() const { return position_; }
    void SetPosition(double position);
    Variant Value() const override { return Variant(position_); }
    // Shares the range check of SetPosition, so a value outside the range throws instead of being
    // clamped.
    void SetValue(const Variant& value) override { SetPosition(value.ToDouble()); }

  protected:
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    // The position starts inside the default range, so a read before SetRange is already valid.
    double min_ = 0, max_ = 100, position_ = 0;
};

}  // namespace platform::ui
