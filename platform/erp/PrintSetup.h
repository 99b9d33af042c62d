#pragma once

#include <cstdint>
#include <string>

namespace platform::erp {

class Session;

// The session's print set-up of one program: shown through the session's print dialog, the
// confirmed settings kept in the user's saved properties (keyword "PRINTSETUP" under the two
// program keys). The session must outlive the object.
class PrintSetup {
  public:
    static constexpr const char* kKeyword = "PRINTSETUP";

    PrintSetup(Session& session, std::string programKey1, std::string programKey2);

    // True when the user confirmed; without a print dialog nothing is confirmed.
    bool Show(std::intptr_t parentWindow);
    // Keeps the settings last confirmed.
    void Save();
    const std::string& Settings() const { return settings_; }

  private:
    Session& session_;
    std::string programKey1_;
    std::string programKey2_;
    std::string settings_;
};

}  // namespace platform::erp
