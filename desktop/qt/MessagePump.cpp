#include "desktop/qt/MessagePump.h"

#include <QCoreApplication>

namespace qz::desktop::qt {

MessagePump::MessagePump(platform::ui::MessageLoop& loop, platform::ui::VirtualClock& clock)
    : loop_(loop), clock_(clock) {
    elapsed_.start();
    loop_.SetYieldHook([this] { Yield(); });
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(kTickMs);
}

MessagePump::~MessagePump() { loop_.SetYieldHook({}); }

void MessagePump::AdvanceClock() {
    const long long now = elapsed_.elapsed();
    const long long passed = now - clockShownMs_;
    clockShownMs_ = now;
    if (passed > 0) clock_.Advance(passed);
}

// Qt's turn: posted work waits for the next yield or tick.
void MessagePump::Tick() {
    if (busy_) return;
    busy_ = true;
    AdvanceClock();
    if (loop_.Pending() > 0) loop_.DoEvents();
    busy_ = false;
}

// The screen yields: Qt's events run, unless they ran less than kYieldMs ago, but not a nested
// tick of the pump.
void MessagePump::Yield() {
    if (busy_) return;
    busy_ = true;
    AdvanceClock();
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kYieldMs) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
    busy_ = false;
}

}  // namespace qz::desktop::qt
