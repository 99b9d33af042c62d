/*
 * Works in two passes over one table. RecordMargins stores each control's distances while the area
 * has its starting size, and ApplyLayout later turns those distances and the anchor flags into a
 * new position for the resized area. Applying without recording first would use margins of zero.
 */
#include "platform/sdk/ACCPACLayoutManager.h"

#include <algorithm>

#include "platform/ui/Line.h"
#include "platform/ui/Menu.h"

namespace platform::sdk {

namespace {

struct Box {
    double left, top, right, bottom;
};

Box BoxOf(const ui::Control& control) {
    // A line may be drawn from either end, so its coordinates are sorted to keep left <= right and
    // top <= bottom.
    if (const auto* line = dynamic_cast<const ui::Line*>(&control)) {
        return {std::min(line->X1(), line->X2()), std::min(line->Y1(), line->Y2()),
                std::max(line->X1(), line->X2()), std::max(line->Y1(), line->Y2())};
    }
    return {control.Left(), control.Top(), control.Left() + control.Width(),
            control.Top() + control.Height()};
}

bool Skipped(const LayoutEntry& entry) {
    // The null test must stay first, as the other two use the control.
    return entry.control == nullptr || entry.control->IsInvisibleKind() ||
           dynamic_cast<const ui::Menu*>(entry.control) != nullptr;
}

bool KeepsOwnHeight(const ui::Control& control) {
    return control.Kind() == "ComboBox" || control.Kind() == "DriveListBox";
}

}  // namespace

void ACCPACLayoutManager::RecordMargins(double x, double width, double y, double height,
                                        LayoutTable& table) {
    for (auto& entry : table) {
        if (Skipped(entry)) continue;
        const Box box = BoxOf(*entry.control);
        entry.rightMargin = x + width - box.right;
        entry.bottomMargin = y + height - box.bottom;
    }
}

void ACCPACLayoutManager::ApplyLayout(double x, double width, double y, double height,
                                      LayoutTable& table) {
    for (auto& entry : table) {
        if (Skipped(entry)) continue;
        ui::Control& control = *entry.control;
        Box box = BoxOf(control);
        const double ownWidth = box.right - box.left;
        const double ownHeight = box.bottom - box.top;
        // The right edge must be set before the left one follows it. With left 100, width 50 and
        // margin 50, an area growing from 200 to 300 puts right at 250: this flag alone stretches
        // the width to 150, while adding the next one moves left to 200 and keeps 50.
        if (entry.flags & kAnchorKeepRightMargin) box.right = x + width - entry.rightMargin;
        if (entry.flags & kAnchorLeftFollowsRight) box.left = box.right - ownWidth;
        if (entry.flags & kAnchorKeepBottomMargin) box.bottom = y + height - entry.bottomMargin;
        if (entry.flags & kAnchorTopFollowsBottom) box.top = box.bottom - ownHeight;
        // A shrinking area can push right past left; the size then stops at 0 instead of going
        // negative.
        const double newWidth = std::max(0.0, box.right - box.left);
        const double newHeight =
            KeepsOwnHeight(control) ? control.Height() : std::max(0.0, box.bottom - box.top);
        control.Move(box.left, box.top, newWidth, newHeight);
    }
}

}  // namespace platform::sdk
