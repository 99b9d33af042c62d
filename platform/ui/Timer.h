#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

class VirtualClock;

// A timer: while enabled with an interval above 0, OnTimer runs every Interval
// milliseconds of the desktop's clock.
class Timer : public Control {
  public:
    Timer(std::string name, int index) : Control("Timer", std::move(name), index) {}
    ~Timer() override;

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // Enabled is the control's Enabled; switching it on restarts the interval.
    void Start();
    void Stop();
    bool Running() const { return Enabled() && interval_ > 0; }

    std::function<void()> OnTimer;
    void Fire();

    bool IsInvisibleKind() const override { return true; }
    bool TakesFont() const override { return false; }

  protected:
    void OnAttached() override;
    void UserClick() override { Refuse("cannot be clicked"); }
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    int interval_ = 0;
    VirtualClock* clock_ = nullptr;
};

}  // namespace platform::ui
