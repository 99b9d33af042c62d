#pragma once

#include <cstdint>
#include <string>

namespace platform::erp {

// The desktop's print set-up dialog (scripted when headless): shows the settings over a
// window and answers true when the user confirmed them, with the settings changed in place.
class PrintDialog {
  public:
    virtual ~PrintDialog() = default;
    virtual bool Choose(std::intptr_t parentWindow, std::string& settings) = 0;
};

}  // namespace platform::erp
