/*
 * Sets up a unit finder that shows field 4 beside field 2, which it returns.
 */
#include "range/views/ICUNIT.h"

#include "range/views/ViewCatalogue.h"

namespace qz::ICUNIT {

void SetupUnitFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder) {
    ViewCatalogue::SetupFinder(control, "IC0750", viewOrder, 0, {{2, 4}, {}, {2}});
}

}  // namespace qz::ICUNIT
