#pragma once

#include <functional>
#include <string>

#include "platform/ui/Container.h"

namespace platform::ui {

// The surface of a control that the desktop hosts: its inner size in twips, key preview,
// Enabled, colours and a window handle. Size changes raise Resize.
class UserControl : public Container {
  public:
    static constexpr double kTwipsPerPixel = 15;

    explicit UserControl(std::string name);

    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }
    // Sets the inner size; a change raises Resize.
    void Size(double width, double height);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::uint32_t colour);
    long hWnd() const { return hWnd_; }
    double TwipsPerPixelX() const { return kTwipsPerPixel; }
    double TwipsPerPixelY() const { return kTwipsPerPixel; }
    // Repaints; the renderer sees it as a "Refresh" change.
    void Refresh();
    int Refreshes() const { return refreshes_; }

    std::function<void()> OnResize;

  private:
    double width_ = 9600;
    double height_ = 7200;
    bool enabled_ = true;
    bool keyPreview_ = false;
    std::uint32_t backColor_ = kButtonFace;
    std::uint32_t foreColor_ = kButtonText;
    long hWnd_;
    int refreshes_ = 0;
};

}  // namespace platform::ui
