#pragma once

#include <QPointer>
#include <QWidget>

#include "desktop/ContainerEvents.h"

namespace qz::desktop::qt {

// The container's side of the hosted control's events in a window: when the screen closes
// itself (OnUIAppClosed) its window closes too; BeforeCtlClick lets every command run.
class WindowEvents : public ContainerEvents {
  public:
    void SetWindow(QWidget* window) { window_ = window; }

    void Notify(const std::string& event, const EventArguments& arguments) override;
    std::int32_t BeforeCtlClick(const std::string& formName,
                                const std::string& controlName) override;

  private:
    QPointer<QWidget> window_;
};

}  // namespace qz::desktop::qt
