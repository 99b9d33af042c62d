#pragma once

#include <cstdint>
#include <string>

#include "desktop/DeskContext.h"
#include "desktop/HostedControl.h"
#include "desktop/LaunchedScreenSession.h"
#include "platform/ui/MessageBoxService.h"
#include "support/GlobalsApps.h"

namespace qz::desktop {

// A platform screen the desktop hosts or another screen launches: it keeps the sign-on it is
// handed and the packed parameters it is opened with, reaches the company through them and
// closes whenever asked. Derived screens open in Show. None of its members throws.
class LaunchedScreen : public HostedControl {
  public:
    void SetObjectHandle(const std::string& handle) override { objectHandle_ = handle; }
    void SetServerName(const std::string& name) override { serverName_ = name; }
    void SetSessionID(std::int32_t id) override { sessionId_ = id; }
    void SetParameters(const std::string& parameters) { parameters_ = parameters; }
    bool UIAppIsOpen() const override { return open_; }
    bool QueryCloseUIApp() override { return true; }
    void CloseUIApp() override { open_ = false; }

    // As the modal screen host shows it: opened with the request's handle, server name and
    // parameters under that sign-on, then closed.
    void ShowModal(const Globals::ModalScreenRequest& request, std::int32_t signonId);

  protected:
    explicit LaunchedScreen(const DeskContext& context) : context_(context) {}

    const DeskContext& Context() const { return context_; }
    const std::string& Parameters() const { return parameters_; }
    void SetOpen(bool open) { open_ = open; }
    // The session of the sign-on handed in; fails with PlatformError for a pair not issued.
    LaunchedScreenSession OpenSession() const;
    // A message box of the desktop, when it has them.
    void ShowMessage(const std::string& title, const std::string& text,
                     platform::ui::MsgIcon icon) const;

  private:
    DeskContext context_;
    std::string objectHandle_;
    std::string serverName_;
    std::int32_t sessionId_ = 0;
    std::string parameters_;
    bool open_ = false;
};

}  // namespace qz::desktop
