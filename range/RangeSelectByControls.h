#pragma once

#include <functional>

#include "range/RangeModuleSetup.h"

namespace platform::ui {
class AccpacFieldEditControl;
class Container;
class Control;
}  // namespace platform::ui

namespace qz {

class RangeField;
class RangeModule;

// The Select-By rows of a range screen's frame frmRange: combos cboItem and field edits
// afeItemFrom and afeItemTo (indexes from 0), with the labels lblSelectBy, lblSelectFrom and
// lblSelectTo above them, placed relative to the frame. The controls belong to the surface.
class RangeSelectByControls {
  public:
    // What the screen lends to the rows' handlers; everything but `range` may stay empty.
    struct Handlers {
        // The screen's engine while the screen is open; none otherwise.
        std::function<RangeModule*()> range{};
        // A From or To control of a row was validated.
        std::function<void(platform::ui::AccpacFieldEditControl&, int row)> validate{};
        // Runs before a combo's click reaches the engine.
        std::function<void()> beforeClick{};
        // Runs before the finder of a From or To control is prepared.
        std::function<void()> beforeFinder{};
        // Runs once that finder is prepared for the row's field (none when no field matches).
        std::function<void(platform::ui::AccpacFieldEditControl&, const RangeField* field,
                           int eventCode)>
            afterFinder{};
        // Runs the engine work of a combo's click and of a finder; as is when empty.
        std::function<void(const std::function<void()>& work)> guard{};
    };

    void Add(platform::ui::Container& surface, platform::ui::Control& frame, int rows);
    void Place(platform::ui::Container& surface);
    // The combos go to the engine's lists; the From and To finders are prepared for optional
    // fields.
    void Wire(Handlers handlers);

    RangeModuleSetup::ComboArray cbo;
    RangeModuleSetup::EditArray afeFrom;
    RangeModuleSetup::EditArray afeTo;
};

}  // namespace qz
