#pragma once

#include <string>

namespace platform::os {
class Registry;
}

namespace platform::sdk {

// The platform's control installer (class {47B1006E-3A21-4A41-AEB7-9E307EE322C9}): makes a
// control class available by registering it. Only classes compiled into the program
// (ControlClasses) are installed; the code base is never loaded or run.
class ControlInstaller {
  public:
    static constexpr const char* kClassId = "{47B1006E-3A21-4A41-AEB7-9E307EE322C9}";

    explicit ControlInstaller(os::Registry& registry) : registry_(registry) {}

    // Registers the class under its ProgID; false (with Error()) when the class is not
    // compiled in or the registry cannot take it.
    bool Install(const std::string& classId, const std::string& codeBase, long window);
    const std::string& Error() const { return error_; }

  private:
    os::Registry& registry_;
    std::string error_;
};

}  // namespace platform::sdk
