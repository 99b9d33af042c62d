#pragma once

#include <functional>

#include "range/RangeModuleSetup.h"

namespace platform::ui {
class AccpacFieldEditControl;
class Container;
class Control;
}  // namespace platform::ui

namespace qz {

class RangeModule;

// The Select-By rows of a range screen's frame frmRange: combos cboItem and field edits
// afeItemFrom and afeItemTo (indexes from 0), with the labels lblSelectBy, lblSelectFrom and
// lblSelectTo above them, placed relative to the frame. The controls belong to the surface.
class RangeSelectByControls {
  public:
    // The screen's engine while the screen is open; none otherwise.
    using ActiveRange = std::function<RangeModule*()>;
    // A From or To control of a row was validated.
    using Validate = std::function<void(platform::ui::AccpacFieldEditControl&, int row)>;

    void Add(platform::ui::Container& surface, platform::ui::Control& frame, int rows);
    void Place(platform::ui::Container& surface);
    // The combos go to the engine's lists; the From and To finders are prepared for optional
    // fields (beforeFinder runs first, when given).
    void Wire(ActiveRange range, Validate validate, std::function<void()> beforeFinder = {});

    RangeModuleSetup::ComboArray cbo;
    RangeModuleSetup::EditArray afeFrom;
    RangeModuleSetup::EditArray afeTo;
};

}  // namespace qz
