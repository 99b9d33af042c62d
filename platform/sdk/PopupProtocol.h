#pragma once

#include <functional>
#include <string>

#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACDSControls.h"
#include "platform/ui/Form.h"

namespace platform::sdk {

// The control's FireOnPopupOpened: name, data sources, controls, and caption and icon, which
// the container may replace.
using FirePopupOpened =
    std::function<void(const std::string& popupName, ACCPACDSControls& dataSources,
                       ACCPACControls& controls, std::string& caption, ui::PicturePtr& icon)>;

// What a form does when it is first activated: hands the container its name, a new empty
// data source collection, wrappers of its controls but data sources and timers, and its
// caption and icon; then takes caption and icon back.
void RunPopupProtocol(ui::Form& form, const FirePopupOpened& fire);

}  // namespace platform::sdk
