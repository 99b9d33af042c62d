#pragma once

#include <cstdint>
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

namespace qz {

class AccpacConnection;
class AccpacSpy;

// Creates a platform screen inside a screen control: finds the screen's control class through
// the session's look-up (its application's screen table), has the platform's installer make
// it available, registers a ProgID of its own for the sign-on (for the machine, else for the
// user), creates the control by that ProgID and removes the ProgID again. Only classes
// compiled into the program are ever created.
class WrappedControlCreator {
  public:
    WrappedControlCreator(AccpacConnection& connection, platform::os::Registry& registry);
    ~WrappedControlCreator();

    // The screen's object with its controls inside the extender; nullptr after its reason was
    // queued on the session's error stack.
    std::unique_ptr<platform::sdk::HostedUI> Create(const std::string& rotoId,
                                                    std::int32_t signonId,
                                                    platform::ui::Container& host,
                                                    platform::ui::Control& extender);
    // The registered ProgID, ".", the sign-on id.
    static std::string TempProgId(const std::string& progId, std::int32_t signonId);

  private:
    bool GetClsId(const std::string& rotoId, std::string& classId, std::string& codeBase);
    bool InstallControl(const std::string& classId, const std::string& codeBase);
    // The root the ProgID went to; 0 when neither took it.
    std::int32_t SetTempProgId(std::int32_t signonId, const std::string& classId,
                               std::string& temp);
    void ClearTempProgId(std::int32_t root, const std::string& temp);
    void QueueError(long textNumber, const std::string& first, const std::string& second = {});

    AccpacConnection& connection_;
    platform::os::Registry& registry_;
    std::unique_ptr<AccpacSpy> spy_;
};

}  // namespace qz
