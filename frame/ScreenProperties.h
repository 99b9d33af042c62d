#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Picture.h"

namespace platform::ui {
class Control;
class Font;
class UserControl;
}  // namespace platform::ui

namespace qz {

class PropertyBag;
class ScreenNotices;
struct ScreenConstants;

// The properties of a screen control that its container sets and reads: colours, styles,
// font and pictures (passed on to the child controls and saved in the property bag), and the
// object handle, object key, server name and sign-on id the control opens its session with.
// A change the container can see is signalled as a property change; each failure of an
// accessor is dropped.
class ScreenProperties {
  public:
    ScreenProperties(const ScreenConstants& constants, platform::ui::UserControl& surface,
                     ScreenNotices& notices);
    ~ScreenProperties();
    ScreenProperties(const ScreenProperties&) = delete;
    ScreenProperties& operator=(const ScreenProperties&) = delete;

    std::uint32_t BackColor() const;
    void SetBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const;
    void SetForeColor(std::uint32_t color);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::shared_ptr<platform::ui::Font> Font() const { return font_; }
    void SetFont(const std::shared_ptr<platform::ui::Font>& font);
    std::uint32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(std::uint32_t color);
    platform::ui::PicturePtr MaskPicture() const { return maskPicture_; }
    void SetMaskPicture(platform::ui::PicturePtr picture);
    platform::ui::PicturePtr Picture() const { return picture_; }
    void SetPicture(platform::ui::PicturePtr picture);
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool value);
    std::int32_t hWnd() const;
    bool Resizable() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;

    const std::string& ObjectHandle() const { return objectHandle_; }
    void SetObjectHandle(const std::string& handle) { objectHandle_ = handle; }
    const std::string& ObjectKey() const { return objectKey_; }
    void SetObjectKey(const std::string& key) { objectKey_ = key; }
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(const std::string& name) { serverName_ = name; }
    std::int32_t SessionID() const { return sessionId_; }
    void SetSessionID(std::int32_t id) { sessionId_ = id; }
    // Forgets the object handle, object key, server name and sign-on id.
    void ClearSignOn();

    // The saved properties from the bag; a value that cannot be read or applied is skipped.
    void ReadFrom(PropertyBag& bag);
    // Saves the properties the bag keeps (those that differ from their defaults).
    void WriteTo(PropertyBag& bag) const;

    // A new default font for the surface; with keepCurrent, only when the control has none.
    void NewFont(bool keepCurrent);
    void ReleaseFont() { font_.reset(); }
    void ReleasePictures();

  private:
    // The colour a child takes: that of its tabbed container or frame when it has one.
    std::uint32_t ColourFor(const platform::ui::Control& child, std::uint32_t colour,
                            std::uint32_t inTabbed, bool back) const;

    const ScreenConstants& constants_;
    platform::ui::UserControl& surface_;
    ScreenNotices& notices_;

    std::uint32_t maskColor_;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool rightToLeft_ = false;
    std::shared_ptr<platform::ui::Font> font_;
    platform::ui::PicturePtr picture_;
    platform::ui::PicturePtr maskPicture_;
    std::string objectHandle_;
    std::string objectKey_;
    std::string serverName_;
    std::int32_t sessionId_ = 0;
};

}  // namespace qz
