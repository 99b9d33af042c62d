#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"

namespace qz::desktop::qt {

// Drives the widget model's message loop and timer clock from Qt's event loop: a Qt timer
// runs posted work and moves the clock on by the time that passed; while the screen yields
// (DoEvents in a long run) Qt's events are processed, at most once every kYieldMs, so the
// window stays alive and the user can press Cancel while a run that yields per row does not
// repaint the window per row. The loop and the clock must outlive the pump.
class MessagePump {
  public:
    static constexpr int kTickMs = 20;
    static constexpr int kYieldMs = 30;

    MessagePump(platform::ui::MessageLoop& loop, platform::ui::VirtualClock& clock);
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

  private:
    void Tick();
    void Yield();
    void AdvanceClock();

    platform::ui::MessageLoop& loop_;
    platform::ui::VirtualClock& clock_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    // Since Qt's events last ran in a yield; invalid before the first.
    QElapsedTimer sinceEvents_;
    long long clockShownMs_ = 0;
    bool busy_ = false;
};

}  // namespace qz::desktop::qt
