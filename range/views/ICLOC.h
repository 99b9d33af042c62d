#pragma once

namespace platform::ui {
class AccpacFieldEditControl;
}

// Inventory Control locations (view IC0370).
namespace qz::ICLOC {

// A finder on IC0370; order 0 shows fields 1, 2, 16 and 40 and returns the location code.
void SetupLocationFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder);

}  // namespace qz::ICLOC
