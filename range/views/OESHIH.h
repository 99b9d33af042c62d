#pragma once

namespace platform::ui {
class AccpacFieldEditControl;
}

// Order Entry shipments (view OE0692).
namespace qz::OESHIH {

// A finder on OE0692; order 1 lists the shipments, any other order clears the lists.
void SetupShipmentFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder);

}  // namespace qz::OESHIH
