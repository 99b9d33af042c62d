#pragma once

#include <vector>

#include "platform/ui/Control.h"

namespace platform::sdk {

// Anchor flags of a layout entry.
inline constexpr long kAnchorLeftFollowsRight = 1;
inline constexpr long kAnchorKeepRightMargin = 2;
inline constexpr long kAnchorTopFollowsBottom = 4;
inline constexpr long kAnchorKeepBottomMargin = 8;

// One anchored control: its flags and its distances to the right and bottom sides.
struct LayoutEntry {
    ui::Control* control = nullptr;
    long flags = 0;
    double rightMargin = 0;
    double bottomMargin = 0;
};

using LayoutTable = std::vector<LayoutEntry>;

// Keeps anchored controls at their distance to the right and bottom sides when the control
// that holds them is resized. Data sources, menus, timers and other invisible kinds are
// skipped; a line is measured by its coordinates; a combo box keeps its own height.
class ACCPACLayoutManager {
  public:
    // Measures every entry's margins against the area (x, y) to (x + width, y + height).
    static void RecordMargins(double x, double width, double y, double height, LayoutTable& table);
    // Moves and sizes every entry by its flags for the area (x, y) to (x + width, y + height).
    static void ApplyLayout(double x, double width, double y, double height, LayoutTable& table);
};

}  // namespace platform::sdk
