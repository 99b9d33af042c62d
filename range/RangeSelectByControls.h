#pragma once

#include "range/RangeModuleSetup.h"
#include "range/RangeSelectByScreen.h"

namespace platform::ui {
class AccpacFieldEditControl;
class Container;
class Control;
}  // namespace platform::ui

namespace qz {

// The Select-By rows of a range screen's frame frmRange: combos cboItem and field edits
// afeItemFrom and afeItemTo (indexes from 0), with the labels lblSelectBy, lblSelectFrom and
// lblSelectTo above them, placed relative to the frame. The controls belong to the surface.
class RangeSelectByControls {
  public:
    void Add(platform::ui::Container& surface, platform::ui::Control& frame, int rows);
    void Place(platform::ui::Container& surface);
    // The combos go to the screen's engine's lists; the From and To finders are prepared for
    // optional fields. The screen's hooks run as RangeSelectByScreen says.
    void Wire(RangeSelectByScreen& screen);

    RangeModuleSetup::ComboArray cbo;
    RangeModuleSetup::EditArray afeFrom;
    RangeModuleSetup::EditArray afeTo;
};

}  // namespace qz
