#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/HostedUI.h"

namespace platform::os {
class Registry;
}
namespace platform::ui {
class Container;
class Control;
}  // namespace platform::ui

namespace platform::sdk {

// The control classes compiled into this program, by class id (compared without case): the
// only classes a control can be created from. Nothing is ever loaded from a file or a code
// base. The desktop registers its platform screens at start-up.
class ControlClasses {
  public:
    // Creates the control's object with its controls on the host, inside the extender.
    using Factory =
        std::function<std::unique_ptr<HostedUI>(ui::Container& host, ui::Control& extender)>;
    struct Entry {
        std::string classId;
        std::string progId;
        Factory create;
    };

    // Replaces an earlier entry of the same class id.
    static void Register(Entry entry);
    static void Unregister(const std::string& classId);
    // nullptr when the class is not compiled in.
    static const Entry* Find(const std::string& classId);

    // The object of the class that the registry names for the ProgID; nullptr when the ProgID
    // names no class or a class that is not compiled in.
    static std::unique_ptr<HostedUI> CreateByProgId(os::Registry& registry,
                                                    const std::string& progId, ui::Container& host,
                                                    ui::Control& extender);
};

}  // namespace platform::sdk
