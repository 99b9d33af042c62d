/*
 * Sets up the shipment finder, joining single field numbers and spans into one display list.
 */
#include "range/views/OESHIH.h"

#include "range/views/ViewCatalogue.h"

namespace qz::OESHIH {

using ViewCatalogue::Join;
using ViewCatalogue::Span;

void SetupShipmentFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder) {
    // That makes 10 + 11 + 12 + 1 + 5 = 39 fields, with 19 to 23 left out between the spans; field
    // 2 is returned.
    const ViewCatalogue::FinderLists lists{Join({{2, 57, 46, 5, 7, 42, 45, 47, 62, 132},
                                                 Span(8, 18),
                                                 Span(24, 35),
                                                 {48},
                                                 Span(81, 85)}),
                                           {},
                                           {2}};
    ViewCatalogue::SetupFinder(control, "OE0692", viewOrder, 1, lists);
}

}  // namespace qz::OESHIH
