#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::os {

// A window rectangle in pixels, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the window system tells about the screen, and its debugger output. Headless there is
// one virtual screen of a set size (1920 x 1080 pixels unless told otherwise) at 15 twips
// per pixel both ways.
class WindowSystem {
  public:
    WindowSystem() = default;
    WindowSystem(int screenWidthPixels, int screenHeightPixels, int twipsPerPixelX = 15,
                 int twipsPerPixelY = 15);

    float TwipsPerPixelX() const { return static_cast<float>(twipsPerPixelX_); }
    float TwipsPerPixelY() const { return static_cast<float>(twipsPerPixelY_); }
    int ScreenWidthPixels() const { return widthPixels_; }
    int ScreenHeightPixels() const { return heightPixels_; }
    // Width and height of the whole virtual desktop in twips.
    std::int32_t VirtualScreenWidth() const { return PixelsToTwipsX(widthPixels_); }
    std::int32_t VirtualScreenHeight() const { return PixelsToTwipsY(heightPixels_); }

    std::int32_t PixelsToTwipsX(double pixels) const;  // rounded to the nearest, halves even
    std::int32_t PixelsToTwipsY(double pixels) const;
    int TwipsToPixelsX(double twips) const;
    int TwipsToPixelsY(double twips) const;

    // A window's normal rectangle as the placement text "left top width height" in twips.
    std::string PlacementText(const PixelRect& normal) const;

    // Text for the system debugger; dropped unless a sink is set.
    void DebugOutput(std::string_view text) const;
    void SetDebugSink(std::function<void(std::string_view)> sink) { debugSink_ = std::move(sink); }

  private:
    int widthPixels_ = 1920;
    int heightPixels_ = 1080;
    int twipsPerPixelX_ = 15;
    int twipsPerPixelY_ = 15;
    std::function<void(std::string_view)> debugSink_;
};

}  // namespace platform::os
