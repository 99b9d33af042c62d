/*
 * Answers and changes the control's public properties. Setters for appearance store the value or
 * apply it to the surface, pass it on to the child controls that can use it, and end with Notify
 * under the property's name. Sign-on values such as the handle and session id are stored without a
 * notice, for the opening to read later. Changes to the surface and the children go through Set
 * one at a time, so a child that fails does not stop the others.
 */
#include <set>
#include <string>

#include "frame/ScreenControl.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// A property accessor: failures are described and cleared; a getter then answers fallback.
template <typename T, typename F>
T Get(F&& getter, T fallback) {
    T value = fallback;
    platform::GuardedStep("ScreenControl", [&] { value = getter(); });
    return value;
}

template <typename F>
void Set(F&& setter) {
    platform::GuardedStep("ScreenControl", setter);
}

bool IsKind(const ui::Control& child, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) {
        if (child.Kind() == kind) return true;
    }
    return false;
}

bool TakesColours(const ui::Control& child) {
    return IsKind(child, {"AccpacFieldEditControl", "Label", "Frame", "TabbedContainer", "CheckBox",
                          "OptionButton"});
}

}  // namespace

// Looks at the direct container alone. A label in a frame takes the frame's current colour, with
// back choosing between background and foreground; one in a TabbedContainer takes inTabbed;
// elsewhere the colour passed in is used.
std::uint32_t ScreenControl::ColourFor(const ui::Control& child, std::uint32_t colour,
                                       std::uint32_t inTabbed, bool back) const {
    const ui::Control* container = child.ContainerControl();
    if (container == nullptr) return colour;
    if (container->Kind() == "TabbedContainer") return inTabbed;
    if (container->Kind() == "Frame") return back ? container->BackColor() : container->ForeColor();
    return colour;
}

std::uint32_t ScreenControl::BackColor() const { return surface_.BackColor(); }

void ScreenControl::SetBackColor(std::uint32_t color) {
    Set([&] { surface_.SetBackColor(color); });
    for (ui::Control* child : surface_.Controls()) {
        // A frame on the surface itself gets color, while a label inside a TabbedContainer gets
        // kButtonFace.
        if (TakesColours(*child))
            Set([&] { child->SetBackColor(ColourFor(*child, color, ui::kButtonFace, true)); });
    }
    Notify("BackColor");
}

std::uint32_t ScreenControl::ForeColor() const { return surface_.ForeColor(); }

void ScreenControl::SetForeColor(std::uint32_t color) {
    Set([&] { surface_.SetForeColor(color); });
    for (ui::Control* child : surface_.Controls()) {
        // Tested first because TakesColours accepts this kind too; the container gets kButtonText
        // whatever color is given.
        if (child->Kind() == "TabbedContainer") {
            Set([&] { child->SetForeColor(ui::kButtonText); });
        } else if (TakesColours(*child)) {
            Set([&] { child->SetForeColor(ColourFor(*child, color, ui::kButtonText, false)); });
        }
    }
    Notify("ForeColor");
}

int ScreenControl::BackStyle() const { return backStyle_; }

void ScreenControl::SetBackStyle(int style) {
    backStyle_ = style;
    for (ui::Control* child : surface_.Controls()) {
        // Other kinds keep the style they have, and so does the surface.
        if (IsKind(*child, {"AccpacFieldEditControl", "Label"}))
            Set([&] { child->SetBackStyle(style); });
    }
    Notify("BackStyle");
}

int ScreenControl::BorderStyle() const { return borderStyle_; }

void ScreenControl::SetBorderStyle(int style) {
    borderStyle_ = style;
    Notify("BorderStyle");
}

std::string ScreenControl::CompanyID() const { return companyId_; }

bool ScreenControl::Enabled() const { return surface_.Enabled(); }

void ScreenControl::SetEnabled(bool enabled) {
    Set([&] { surface_.SetEnabled(enabled); });
    Notify("Enabled");
}

std::shared_ptr<ui::Font> ScreenControl::Font() const { return font_; }

void ScreenControl::SetFont(const std::shared_ptr<ui::Font>& font) {
    // Without font_, which Show creates, there is nothing to copy into, so the call is ignored and
    // raises no notice.
    if (!font_ || !font) return;
    // The contents are copied and the object stays, so children are given font_ and not the
    // caller's font.
    Set([&] { font_->CopyFrom(*font); });
    for (ui::Control* child : surface_.Controls()) {
        if (child->TakesFont() && !child->IsInvisibleKind()) Set([&] { child->SetFont(font_); });
    }
    Notify("Font");
}

std::int32_t ScreenControl::hWnd() const {
    // Narrowed to 32 bits; a failure answers 0.
    return Get([&] { return static_cast<std::int32_t>(surface_.hWnd()); }, std::int32_t{0});
}

std::uint32_t ScreenControl::MaskColor() const { return maskColor_; }

void ScreenControl::SetMaskColor(std::uint32_t color) {
    maskColor_ = color;
    Notify("MaskColor");
}

ui::PicturePtr ScreenControl::MaskPicture() const { return maskPicture_; }

void ScreenControl::SetMaskPicture(ui::PicturePtr picture) {
    maskPicture_ = std::move(picture);
    Notify("MaskPicture");
}

ui::PicturePtr ScreenControl::Picture() const { return picture_; }

void ScreenControl::SetPicture(ui::PicturePtr picture) {
    picture_ = std::move(picture);
    Notify("Picture");
}

std::string ScreenControl::ObjectHandle() const { return objectHandle_; }

void ScreenControl::SetObjectHandle(const std::string& handle) { objectHandle_ = handle; }

std::string ScreenControl::ObjectKey() const { return objectKey_; }

void ScreenControl::SetObjectKey(const std::string& key) { objectKey_ = key; }

bool ScreenControl::Resizable() const {
    return Get([&] { return constants_.resizable; }, true);
}

bool ScreenControl::RightToLeft() const { return rightToLeft_; }

void ScreenControl::SetRightToLeft(bool value) {
    rightToLeft_ = value;
    // Sent to every child without testing its kind; one that fails is passed over by the guard.
    for (ui::Control* child : surface_.Controls()) Set([&] { child->SetRightToLeft(value); });
    Notify("RightToLeft");
}

std::string ScreenControl::ServerName() const { return serverName_; }

void ScreenControl::SetServerName(const std::string& name) { serverName_ = name; }

std::int32_t ScreenControl::SessionID() const { return sessionId_; }

// Takes effect when OpenSession next creates a session; one that already exists is reused with the
// id it was made with.
void ScreenControl::SetSessionID(std::int32_t id) { sessionId_ = id; }

}  // namespace qz
