/*
 * Keeps a line's two ends and its bounding box consistent. Moves and single-coordinate changes all
 * end in SetCoordinates, which stores the ends, derives the box and then notifies.
 */
#include "platform/ui/Line.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextValue.h"

namespace platform::ui {

void Line::SetCoordinates(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // Must name the base version: the virtual Move would come back here through Line::Move without
    // end.
    Control::Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    Notify("Coordinates");
}

void Line::Move(double left, double top, double width, double height) {
    // The larger coordinates stay at the ends that had them.
    const bool x1Larger = x1_ > x2_;
    // Moving (100, 50)-(20, 80) to left 0, top 0, width 200, height 100 gives (200, 0)-(0, 100),
    // so the slant survives. Equal coordinates count as not larger, giving the first end the left
    // or top.
    const bool y1Larger = y1_ > y2_;
    const double right = left + width;
    const double bottom = top + height;
    SetCoordinates(x1Larger ? right : left, y1Larger ? bottom : top, x1Larger ? left : right,
                   y1Larger ? top : bottom);
}

void Line::SetProperty(const std::string& property, const std::string& value) {
    const std::string key = LowerCase(property);
    const std::string where = Key() + "." + property;
    if (key == "x1")
        SetCoordinates(ParseNumber(value, where), y1_, x2_, y2_);
    else if (key == "y1")
        SetCoordinates(x1_, ParseNumber(value, where), x2_, y2_);
    else if (key == "x2")
        SetCoordinates(x1_, y1_, ParseNumber(value, where), y2_);
    else if (key == "y2")
        SetCoordinates(x1_, y1_, x2_, ParseNumber(value, where));
    else
        Control::SetProperty(property, value);
}

Description Line::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("X1", NumberText(x1_));
    d.emplace_back("Y1", NumberText(y1_));
    d.emplace_back("X2", NumberText(x2_));
    d.emplace_back("Y2", NumberText(y2_));
    return d;
}

}  // namespace platform::ui
