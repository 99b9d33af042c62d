/*
 * Converts between pixels and twips with one factor for each axis and builds the placement text
 * from the converted edges. The conversions to pixels divide by these factors, so neither may be
 * zero.
 */
#include "platform/os/WindowSystem.h"

#include <cmath>

namespace platform::os {

namespace {

std::int32_t Nearest(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

WindowSystem::WindowSystem(int screenWidthPixels, int screenHeightPixels, int twipsPerPixelX,
                           int twipsPerPixelY)
    : widthPixels_(screenWidthPixels),
      heightPixels_(screenHeightPixels),
      twipsPerPixelX_(twipsPerPixelX),
      twipsPerPixelY_(twipsPerPixelY) {}

std::int32_t WindowSystem::PixelsToTwipsX(double pixels) const {
    return Nearest(pixels * twipsPerPixelX_);
}

std::int32_t WindowSystem::PixelsToTwipsY(double pixels) const {
    return Nearest(pixels * twipsPerPixelY_);
}

int WindowSystem::TwipsToPixelsX(double twips) const { return Nearest(twips / twipsPerPixelX_); }

int WindowSystem::TwipsToPixelsY(double twips) const { return Nearest(twips / twipsPerPixelY_); }

std::string WindowSystem::PlacementText(const PixelRect& normal) const {
    std::int32_t left = PixelsToTwipsX(normal.left);
    std::int32_t right = PixelsToTwipsX(normal.right);
    std::int32_t top = PixelsToTwipsY(normal.top);
    std::int32_t bottom = PixelsToTwipsY(normal.bottom);
    // Width and height are differences of converted edges: left 10 and right 110 at 15 twips
    // become 150 and 1650, so the width is 1500.
    return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right - left) +
           " " + std::to_string(bottom - top);
}

void WindowSystem::DebugOutput(std::string_view text) const {
    if (debugSink_) debugSink_(text);
}

}  // namespace platform::os
