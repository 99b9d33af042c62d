#pragma once

#include <functional>

namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

class RangeField;
class RangeModule;

// What the Select-By rows' handlers ask of their screen (RangeScreen answers); everything but
// the engine has a default that does nothing more.
class RangeSelectByScreen {
  public:
    virtual ~RangeSelectByScreen() = default;

    // The screen's engine while the screen is open; none otherwise.
    virtual RangeModule* SelectByEngine() const = 0;
    // A From or To control of a row was validated.
    virtual void SelectByValidated(platform::ui::AccpacFieldEditControl& /*edit*/, int /*row*/) {}
    // Before a combo's click reaches the engine.
    virtual void SelectByClicking() {}
    // Before the finder of a From or To control is prepared.
    virtual void SelectByFinderOpening() {}
    // Once that finder is prepared for the row's field (none when no field matches).
    virtual void SelectByFinderPrepared(platform::ui::AccpacFieldEditControl& /*edit*/,
                                        const RangeField* /*field*/, int /*eventCode*/) {}
    // Runs the engine work of a combo's click and of a finder.
    virtual void SelectByGuarded(const std::function<void()>& work) { work(); }
};

}  // namespace qz
