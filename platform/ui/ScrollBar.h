/*
 * A control with an integer position that code and user entry both set through SetPosition, so the
 * same range check and change report apply to both.
 */
#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A scroll bar with a value between Min and Max; Change follows every change of Value.
class ScrollBar : public Control {
  public:
    ScrollBar(std::string name, int index) : Control("ScrollBar", std::move(name), index) {}

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int position);
    int SmallChange() const { return smallChange_; }
    // Stored as given, without a check against the range.
    void SetSmallChange(int value) { smallChange_ = value; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int value) { largeChange_ = value; }

    Variant Value() const override { return Variant(static_cast<std::int32_t>(position_)); }
    void SetValue(const Variant& value) override { SetPosition(value.ToInt32()); }
    bool IsDecorativeKind() const override { return true; }
    bool TakesFont() const override { return false; }

    // May be left empty. It also runs when SetRange has to move the position, but not when the
    // same position is set again.
    std::function<void()> OnChange;

  protected:
    void UserEnter(const std::string& value) override;

  private:
    // The position must start within the limits, as SetPosition checks only new values.
    int min_ = 0, max_ = 32767, position_ = 0, smallChange_ = 1, largeChange_ = 1;
};

}  // namespace platform::ui
