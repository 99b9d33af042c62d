#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/ScreenDeskRun.h"

namespace creditdesk {

namespace fs = std::filesystem;

inline constexpr const char* kScreen = "QZ6106";

// Plays scripts through qzdesk run --ui QZ6106 on one copy of the demo installation.
class DeskProgram : public testsupport::ScreenDeskRun {
  public:
    DeskProgram() : ScreenDeskRun(kScreen) {}
    static bool Available() { return ScreenDeskRun::Available() && SqliteAvailable(); }
};

}  // namespace creditdesk
