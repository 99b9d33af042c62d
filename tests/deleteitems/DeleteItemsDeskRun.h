#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsdesk {

namespace fs = std::filesystem;

inline constexpr const char* kScreen = "QZ6105";

// Plays scripts through qzdesk run --ui QZ6105 on one copy of the demo installation.
class DeskProgram : public testsupport::ScreenDeskRun {
  public:
    DeskProgram() : ScreenDeskRun(kScreen) {}
};

}  // namespace deleteitemsdesk
