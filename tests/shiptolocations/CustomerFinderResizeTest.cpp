/*
 * Resizes the customer finder through one or more sizes and compares the place of each listed
 * control with what is expected. DesignPlaces gives the starting layout, and a case lists only the
 * controls that end up elsewhere. All sizes of a case go to the same finder, so errors that build
 * up from one resize to the next show as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "screens/shiptolocations/frmCustomerFinder.h"

namespace {

// Places are in twips and compared exactly as doubles; this works for the half twips below because
// halves have an exact binary form.
struct FinderPlace {
    double left, top, width, height;
    bool operator==(const FinderPlace&) const = default;
};

// Lets GoogleTest print a readable place when a comparison fails.
std::ostream& operator<<(std::ostream& out, const FinderPlace& place) {
    return out << place.left << "," << place.top << " " << place.width << "x" << place.height;
}

// The finder sized to each of `sizes` in turn: where its controls sit then. Controls not named
// keep their design places.
struct FinderResizeCase {
    const char* what;
    std::vector<std::pair<double, double>> sizes;  // width, height
    std::map<std::string, FinderPlace> moved;
};

// The layout at the design size of 11805 by 11250. The map is built once, so the returned
// reference stays valid.
const std::map<std::string, FinderPlace>& DesignPlaces() {
    static const std::map<std::string, FinderPlace> places{
        {"txtSearchWords", {1125, 75, 8790, 315}},
        {"cmdLoad", {9975, 75, 1740, 315}},
        {"chkActiveCustomersOnly", {75, 525, 11640, 240}},
        {"agARCUS", {75, 825, 11640, 4740}},
        {"chkActiveShipToLocationsOnly", {75, 5700, 11640, 240}},
        {"agARCSP", {75, 6000, 11640, 4740}},
        {"cmdSelect", {75, 10875, 1740, 315}},
        {"cmdCancel", {9975, 10875, 1740, 315}}};
    return places;
}

TEST(CustomerFinderResizeTest, TheGridsShareTheHeightAndTheWidthStretchesThem) {
    // Extra height is split between the grids: 600 more gives each 300, so 4740 becomes 5040, the
    // second grid moves down 300 and the bottom buttons the full 600. Extra width goes to the
    // search box and the grids, while the right-hand buttons move. In the third case 11251 leaves
    // one extra twip, half for each grid, whatever the earlier heights were.
    const FinderResizeCase cases[] = {
        {"600 twips higher",
         {{11805, 11850}},
         {{"agARCUS", {75, 825, 11640, 5040}},
          {"chkActiveShipToLocationsOnly", {75, 6000, 11640, 240}},
          {"agARCSP", {75, 6300, 11640, 5040}},
          {"cmdSelect", {75, 11475, 1740, 315}},
          {"cmdCancel", {9975, 11475, 1740, 315}}}},
        {"400 twips wider",
         {{12205, 11250}},
         {{"txtSearchWords", {1125, 75, 9190, 315}},
          {"cmdLoad", {10375, 75, 1740, 315}},
          {"agARCUS", {75, 825, 12040, 4740}},
          {"agARCSP", {75, 6000, 12040, 4740}},
          {"cmdCancel", {10375, 10875, 1740, 315}}}},
        {"higher twice, then an odd height back",
         {{11805, 12250}, {11805, 12850}, {11805, 11251}},
         {{"agARCUS", {75, 825, 11640, 4740.5}},
          {"chkActiveShipToLocationsOnly", {75, 5700.5, 11640, 240}},
          {"agARCSP", {75, 6000.5, 11640, 4740.5}},
          {"cmdSelect", {75, 10876, 1740, 315}},
          {"cmdCancel", {9975, 10876, 1740, 315}}}},
        {"larger, then smaller than the design size", {{13000, 14000}, {9000, 6000}}, {}},
    };
    for (const FinderResizeCase& c : cases) {
        qz::frmCustomerFinder finder;
        finder.Load();
        for (const auto& [width, height] : c.sizes) finder.Move(0, 0, width, height);
        const auto [width, height] = c.sizes.back();
        // Smaller sizes are held at the design size, so 9000 by 6000 ends as 11805 by 11250 with
        // each control back in its design place.
        EXPECT_EQ(finder.Width(), std::max(width, 11805.0)) << c.what;
        EXPECT_EQ(finder.Height(), std::max(height, 11250.0)) << c.what;
        for (const auto& [name, design] : DesignPlaces()) {
            const platform::ui::Control& control = finder.Get(name);
            const auto moved = c.moved.find(name);
            const FinderPlace expected = moved == c.moved.end() ? design : moved->second;
            EXPECT_EQ(
                (FinderPlace{control.Left(), control.Top(), control.Width(), control.Height()}),
                expected)
                << c.what << ": " << name;
        }
    }
}

}  // namespace
