#pragma once

#include "platform/ui/Form.h"

namespace qz {
class StringResource;
}

namespace qz::QZ {

// Lays a form out from the screen module's layout resource, as a screen control is: the index
// (raw data 101) names the form's sizes resource N, whose ScaleWidth and ScaleHeight give the
// form's size; resource N + 1 places its controls and sets their tab order. A module without
// an entry for the form's name leaves it as it is. Failures are dropped.
void ApplyFormLayout(const StringResource* screenModule, platform::ui::Form& form);

}  // namespace qz::QZ
