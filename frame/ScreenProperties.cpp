/*
 * Keeps a screen surface, its child controls and its container in step when a property changes. An
 * appearance setter stores the value or puts it on the surface, hands it on to the child controls
 * that take it, and then signals the change. Each hand-over runs in its own guarded step, so one
 * failing control does not keep the others from being set. Loading from the property bag uses the
 * same setters, so loaded values reach the children too. NewFont has to run before SetFont, which
 * does nothing while there is no font.
 */
#include "frame/ScreenProperties.h"

#include <initializer_list>
#include <utility>

#include "frame/ScreenConstants.h"
#include "frame/ScreenEvents.h"
#include "frame/ScreenNotices.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/Font.h"
#include "platform/ui/UserControl.h"

namespace qz {

namespace ui = platform::ui;

namespace {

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

ScreenProperties::ScreenProperties(const ScreenConstants& constants, ui::UserControl& surface,
                                   ScreenNotices& notices)
    : constants_(constants), surface_(surface), notices_(notices), maskColor_(ui::kButtonText) {}

ScreenProperties::~ScreenProperties() = default;

// Only the direct container counts: a label in a frame that itself sits in a tabbed container
// follows the frame. A child of a tabbed container gets inTabbed, and a child of a frame gets the
// colour the frame has at that moment, with back choosing between its two colours. Any other child
// gets the requested colour unchanged.
std::uint32_t ScreenProperties::ColourFor(const ui::Control& child, std::uint32_t colour,
                                          std::uint32_t inTabbed, bool back) const {
    const ui::Control* container = child.ContainerControl();
    if (container == nullptr) return colour;
    if (container->Kind() == "TabbedContainer") return inTabbed;
    if (container->Kind() == "Frame") return back ? container->BackColor() : container->ForeColor();
    return colour;
}

std::uint32_t ScreenProperties::BackColor() const { return surface_.BackColor(); }

void ScreenProperties::SetBackColor(std::uint32_t color) {
    const auto set = [&](auto&& step) { platform::GuardedStep(constants_.className, step); };
    set([&] { surface_.SetBackColor(color); });
    for (ui::Control* child : surface_.Controls()) {
        if (TakesColours(*child))
            set([&] { child->SetBackColor(ColourFor(*child, color, ui::kButtonFace, true)); });
    }
    notices_.PropertyChanged("BackColor");
}

std::uint32_t ScreenProperties::ForeColor() const { return surface_.ForeColor(); }

void ScreenProperties::SetForeColor(std::uint32_t color) {
    const auto set = [&](auto&& step) { platform::GuardedStep(constants_.className, step); };
    set([&] { surface_.SetForeColor(color); });
    for (ui::Control* child : surface_.Controls()) {
        // TakesColours also accepts a tabbed container, so this test has to come first; otherwise
        // the container would take the new colour instead of staying in the button text colour.
        if (child->Kind() == "TabbedContainer") {
            set([&] { child->SetForeColor(ui::kButtonText); });
        } else if (TakesColours(*child)) {
            set([&] { child->SetForeColor(ColourFor(*child, color, ui::kButtonText, false)); });
        }
    }
    notices_.PropertyChanged("ForeColor");
}

void ScreenProperties::SetBackStyle(int style) {
    backStyle_ = style;
    for (ui::Control* child : surface_.Controls()) {
        if (IsKind(*child, {"AccpacFieldEditControl", "Label"}))
            platform::GuardedStep(constants_.className, [&] { child->SetBackStyle(style); });
    }
    notices_.PropertyChanged("BackStyle");
}

void ScreenProperties::SetBorderStyle(int style) {
    borderStyle_ = style;
    notices_.PropertyChanged("BorderStyle");
}

bool ScreenProperties::Enabled() const { return surface_.Enabled(); }

void ScreenProperties::SetEnabled(bool enabled) {
    platform::GuardedStep(constants_.className, [&] { surface_.SetEnabled(enabled); });
    notices_.PropertyChanged("Enabled");
}

void ScreenProperties::SetFont(const std::shared_ptr<ui::Font>& font) {
    // Both fonts must exist; otherwise nothing changes and no change is signalled.
    if (!font_ || !font) return;
    // The values are copied into the existing font object rather than replacing it, so a caller
    // that holds the pointer from Font() sees the change.
    platform::GuardedStep(constants_.className, [&] { font_->CopyFrom(*font); });
    for (ui::Control* child : surface_.Controls()) {
        if (child->TakesFont() && !child->IsInvisibleKind())
            platform::GuardedStep(constants_.className, [&] { child->SetFont(font_); });
    }
    notices_.PropertyChanged("Font");
}

void ScreenProperties::SetMaskColor(std::uint32_t color) {
    maskColor_ = color;
    notices_.PropertyChanged("MaskColor");
}

void ScreenProperties::SetMaskPicture(ui::PicturePtr picture) {
    maskPicture_ = std::move(picture);
    notices_.PropertyChanged("MaskPicture");
}

void ScreenProperties::SetPicture(ui::PicturePtr picture) {
    picture_ = std::move(picture);
    notices_.PropertyChanged("Picture");
}

void ScreenProperties::SetRightToLeft(bool value) {
    rightToLeft_ = value;
    for (ui::Control* child : surface_.Controls())
        platform::GuardedStep(constants_.className, [&] { child->SetRightToLeft(value); });
    notices_.PropertyChanged("RightToLeft");
}

std::int32_t ScreenProperties::hWnd() const {
    std::int32_t handle = 0;
    // The handle stays 0 when the surface cannot supply one, and is cut to 32 bits.
    platform::GuardedStep(constants_.className,
                          [&] { handle = static_cast<std::int32_t>(surface_.hWnd()); });
    return handle;
}

bool ScreenProperties::Resizable() const { return constants_.resizable; }

float ScreenProperties::TwipsPerPixelX() const {
    return static_cast<float>(surface_.TwipsPerPixelX());
}

float ScreenProperties::TwipsPerPixelY() const {
    return static_cast<float>(surface_.TwipsPerPixelY());
}

void ScreenProperties::ClearSignOn() {
    objectHandle_.clear();
    objectKey_.clear();
    serverName_.clear();
    sessionId_ = 0;
}

// The fallbacks here must equal the defaults in WriteTo: a value equal to its default is not kept
// in the bag, so a different fallback would bring it back changed. A BackStyle of 1 is not saved,
// and the fallback 1 restores it.
void ScreenProperties::ReadFrom(PropertyBag& bag) {
    const auto quietly = [&](auto&& step) { platform::GuardedStep(constants_.className, step); };
    const auto read = [&](const char* name, const platform::Variant& fallback, auto&& apply) {
        // Reading and applying share one guarded step, so a value that cannot be converted costs
        // only that one property.
        quietly([&] { apply(bag.ReadProperty(name, fallback)); });
    };
    // Colours travel as 64-bit integers because an unsigned 32-bit colour can exceed the signed
    // 32-bit maximum of 2147483647; a colour of 2147483648 still comes through intact.
    const auto colour = [](const platform::Variant& v) {
        return static_cast<std::uint32_t>(v.ToInt64());
    };
    read("BackColor", std::int64_t{ui::kButtonFace},
         [&](const auto& v) { SetBackColor(colour(v)); });
    read("BackStyle", std::int32_t{1}, [&](const auto& v) { SetBackStyle(v.ToInt32()); });
    read("BorderStyle", std::int32_t{0}, [&](const auto& v) { SetBorderStyle(v.ToInt32()); });
    quietly([&] { SetFont(bag.ReadFont("Font")); });
    read("ForeColor", std::int64_t{ui::kButtonText},
         [&](const auto& v) { SetForeColor(colour(v)); });
    read("MaskColor", std::int64_t{ui::kButtonText},
         [&](const auto& v) { SetMaskColor(colour(v)); });
    quietly([&] { SetMaskPicture(bag.ReadPicture("MaskPicture")); });
    quietly([&] { SetPicture(bag.ReadPicture("Picture")); });
    read("ObjectHandle", "", [&](const auto& v) { SetObjectHandle(v.ToText()); });
    read("ServerName", "", [&](const auto& v) { SetServerName(v.ToText()); });
    read("SessionID", std::int32_t{0}, [&](const auto& v) { SetSessionID(v.ToInt32()); });
}

// Unlike ReadFrom this is not guarded, so a failing write reaches the caller and the later
// properties are not written. The sign-on values are left out.
void ScreenProperties::WriteTo(PropertyBag& bag) const {
    bag.WriteProperty("BackColor", std::int64_t{surface_.BackColor()},
                      std::int64_t{ui::kButtonFace});
    bag.WriteProperty("BackStyle", std::int32_t{backStyle_}, std::int32_t{1});
    bag.WriteProperty("BorderStyle", std::int32_t{borderStyle_}, std::int32_t{0});
    bag.WriteFont("Font", font_);
    bag.WriteProperty("ForeColor", std::int64_t{surface_.ForeColor()},
                      std::int64_t{ui::kButtonText});
    bag.WriteProperty("MaskColor", std::int64_t{maskColor_}, std::int64_t{ui::kButtonText});
    bag.WritePicture("MaskPicture", maskPicture_);
    bag.WritePicture("Picture", picture_);
}

void ScreenProperties::NewFont(bool keepCurrent) {
    // Without keepCurrent a new font object replaces the old one, and pointers taken earlier from
    // Font() no longer follow this control.
    if (keepCurrent && font_) return;
    font_ = std::make_shared<ui::Font>();
    surface_.SetFont(font_);
}

void ScreenProperties::ReleasePictures() {
    picture_.reset();
    maskPicture_.reset();
}

}  // namespace qz
