#pragma once

namespace platform::ui {
class AccpacFieldEditControl;
}

// Inventory Control units of measure of an item (view IC0750).
namespace qz::ICUNIT {

// A finder on IC0750; order 0 shows the unit and its weight and returns the unit.
void SetupUnitFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder);

}  // namespace qz::ICUNIT
