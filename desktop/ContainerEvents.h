#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz::desktop {

// Named arguments of a container event, in the event's order.
using EventArguments = std::vector<std::pair<std::string, std::string>>;

// The container's side of a hosted control's events. A screen control's own event interface
// is relayed to this one by its host.
class ContainerEvents {
  public:
    virtual ~ContainerEvents() = default;
    // An event the container only hears about (OnUIAppOpened, AfterCtlClick, ...).
    virtual void Notify(const std::string& event, const EventArguments& arguments) = 0;
    // BeforeCtlClick: the status the container answers; 1 stops the command.
    virtual std::int32_t BeforeCtlClick(const std::string& formName,
                                        const std::string& controlName) = 0;
};

}  // namespace qz::desktop
