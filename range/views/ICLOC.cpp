/*
 * Gives the location finder its view and fields; the search list is empty at every order.
 */
#include "range/views/ICLOC.h"

#include "range/views/ViewCatalogue.h"

namespace qz::ICLOC {

void SetupLocationFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder) {
    ViewCatalogue::SetupFinder(control, "IC0370", viewOrder, 0, {{1, 2, 16, 40}, {}, {1}});
}

}  // namespace qz::ICLOC
