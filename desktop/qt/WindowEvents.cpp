#include "desktop/qt/WindowEvents.h"

#include <QTimer>

namespace qz::desktop::qt {

void WindowEvents::Notify(const std::string& event, const EventArguments&) {
    if (event != "OnUIAppClosed" || window_ == nullptr) return;
    // Closed once the screen's own code has returned.
    QPointer<QWidget> window = window_;
    QTimer::singleShot(0, window, [window] {
        if (window != nullptr) window->close();
    });
}

std::int32_t WindowEvents::BeforeCtlClick(const std::string&, const std::string&) { return 0; }

}  // namespace qz::desktop::qt
