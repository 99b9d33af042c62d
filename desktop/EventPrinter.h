#pragma once

#include <ostream>
#include <set>
#include <string>

#include "desktop/ContainerEvents.h"

namespace qz::desktop {

// The container's side of a hosted control, headless: every event is printed as one JSON
// line {"type":"event","event":NAME, ARGUMENT:VALUE...}. BeforeCtlClick lets every command go
// on (status 0) but the refused ones (status 1). Relays must not pass sign-on credentials (an
// object handle) as arguments.
class EventPrinter : public ContainerEvents {
  public:
    explicit EventPrinter(std::ostream& out) : out_(out) {}

    void Notify(const std::string& event, const EventArguments& arguments) override;
    std::int32_t BeforeCtlClick(const std::string& formName,
                                const std::string& controlName) override;
    // BeforeCtlClick of `controlName` answers 1 from now on.
    void Refuse(const std::string& controlName) { refused_.insert(controlName); }

  private:
    std::ostream& out_;
    std::set<std::string> refused_;
};

}  // namespace qz::desktop
