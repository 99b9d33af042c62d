/*
 * Holds the state of one control and turns the user's actions on it into focus moves and events. A
 * property setter that finds a new value stores it and calls Notify, which hands the property's
 * name to the owning container. Click, Enter, SetFocus and UserKeyDown share one path: CheckUsable
 * refuses a hidden or disabled control, TakeUserFocus asks the container to move the focus, and
 * the action goes ahead when that succeeds. SetProperty feeds text into the same setters, and
 * Describe turns the state back into text.
 */
#include "platform/ui/Control.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/Container.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

Control::Control(std::string kind, std::string name, int index)
    : kind_(std::move(kind)), name_(std::move(name)), index_(index) {}

// The font is shared and may outlive the control, while its observer captures this control, so the
// registration has to go first.
Control::~Control() { DetachFont(); }

// A negative index means no control array, and 0 is a real member: "Opt" with index 0 gives
// "Opt(0)", with -1 plain "Opt".
std::string Control::Key() const {
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// An equal value returns before Notify, so an observer that writes the same caption back does not
// start another round. The new value is stored first, so observers already read it.
void Control::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    Notify("Caption");
}

void Control::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    Notify("Text");
}

void Control::SetValue(const Variant& value) {
    if (value_ == value) return;
    value_ = value;
    Notify("Value");
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify("Enabled");
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Notify("Visible");
}

void Control::SetTag(const std::string& tag) {
    if (tag_ == tag) return;
    tag_ = tag;
    Notify("Tag");
}

void Control::SetToolTipText(const std::string& text) {
    if (toolTip_ == text) return;
    toolTip_ = text;
    Notify("ToolTipText");
}

void Control::SetTabIndex(int tabIndex) {
    if (tabIndex_ == tabIndex) return;
    tabIndex_ = tabIndex;
    Notify("TabIndex");
}

void Control::SetHelpContextID(long id) { helpContextId_ = id; }

// The four single setters come through here too, so SetLeft(100) on a control at 0, 0, 500, 300
// becomes Move(100, 0, 500, 300) and is reported once as "Geometry". A zero size is accepted; a
// negative one throws before anything is stored.
void Control::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "A size cannot be negative (" + Key() + ").");
    }
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify("Geometry");
}

void Control::SetBackColor(std::uint32_t colour) {
    if (backColor_ == colour) return;
    backColor_ = colour;
    Notify("BackColor");
}

void Control::SetForeColor(std::uint32_t colour) {
    if (foreColor_ == colour) return;
    foreColor_ = colour;
    Notify("ForeColor");
}

void Control::SetBackStyle(int style) {
    if (backStyle_ == style) return;
    backStyle_ = style;
    Notify("BackStyle");
}

void Control::SetRightToLeft(bool value) {
    if (rightToLeft_ == value) return;
    rightToLeft_ = value;
    Notify("RightToLeft");
}

void Control::SetFont(std::shared_ptr<Font> font) {
    // Compares the objects, not their properties: another Font with equal settings is still
    // attached and reported.
    if (font_ == font) return;
    // Must run before font_ is replaced, because the observer id belongs to the old font. A null
    // font is allowed and leaves nothing attached.
    DetachFont();
    font_ = std::move(font);
    AttachFont();
    Notify("Font");
}

// Whichever property of the shared font changes, the control reports it as a change of "Font".
void Control::AttachFont() {
    if (font_)
        fontObserver_ = font_->AddObserver([this](Font&, const std::string&) { Notify("Font"); });
}

void Control::DetachFont() {
    if (font_ && fontObserver_ != 0) font_->RemoveObserver(fontObserver_);
    // Font hands out ids from 1, so 0 can stand for not registered.
    fontObserver_ = 0;
}

void Control::SetContainerControl(Control* container) {
    containerControl_ = container;
    Notify("Container");
}

// Walks outwards through the controls this one sits in, so a visible button in a hidden frame
// answers false while its own Visible() stays true. The chain has to end in nullptr: a control
// must not sit in itself, directly or through others.
bool Control::EffectivelyVisible() const {
    for (const Control* c = this; c != nullptr; c = c->containerControl_) {
        if (!c->visible_) return false;
    }
    return true;
}

bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c != nullptr; c = c->containerControl_) {
        if (!c->enabled_) return false;
    }
    return true;
}

void Control::RaiseClick() {
    if (OnClick) OnClick();
}

// Visibility is tested first, so a control that is both hidden and disabled is refused as hidden.
void Control::CheckUsable() const {
    if (!EffectivelyVisible()) Refuse("is hidden");
    if (!EffectivelyEnabled()) Refuse("is disabled");
}

bool Control::TakeUserFocus() {
    // A kind without focus, or a control without an owner, counts as success: its click goes ahead
    // and the focus stays where it was.
    if (!TakesFocus() || owner_ == nullptr) return true;
    return owner_->MoveFocus(this);
}

bool Control::Click() {
    CheckUsable();
    if (!TakeUserFocus()) return false;
    UserClick();
    return true;
}

bool Control::Enter(const std::string& value) {
    CheckUsable();
    if (!TakeUserFocus()) return false;
    UserEnter(value);
    return true;
}

bool Control::HasFocus() const { return owner_ != nullptr && owner_->ActiveControl() == this; }

bool Control::SetFocus() {
    CheckUsable();
    // Needed because TakeUserFocus answers true for a kind that takes no focus, which would look
    // like a successful move.
    if (!TakesFocus()) Refuse("takes no focus");
    return TakeUserFocus();
}

bool Control::UserKeyDown(int keyCode, int shift) {
    CheckUsable();
    // The focus did not come here, so the key is dropped without KeyDown and counts as handled.
    if (!TakeUserFocus()) return true;
    // On an owned control Tab ends here even when there is no next stop or the move is refused, so
    // OnKeyDown does not hear it. Shift is tested as a bit: 3 (Shift+Ctrl) goes backwards, 2
    // (Ctrl) forwards.
    if (keyCode == kKeyTab && owner_ != nullptr) {
        Control* next = owner_->NextTabStop(this, (shift & kShiftMask) != 0);
        if (next != nullptr) owner_->MoveFocus(next);
        return true;
    }
    if (!OnKeyDown) return false;
    OnKeyDown(keyCode, shift);
    return true;
}

// Checks visibility alone, so a disabled control still reports the mouse, and the focus is left
// untouched.
void Control::UserMouseMove(double x, double y) {
    if (!EffectivelyVisible()) Refuse("is hidden");
    if (owner_ != nullptr) owner_->SetMousePosition(*this, x, y);
    if (OnMouseMove) OnMouseMove(x, y);
}

bool Control::RaiseValidate() {
    // Cleared before the handler runs, so the control does not count as awaiting validation
    // meanwhile. Without a handler cancel stays false and the focus may leave.
    validatePending_ = false;
    bool cancel = false;
    if (OnValidate) OnValidate(cancel);
    validatePending_ = cancel;  // refused: asked again when the focus next leaves
    return !cancel;
}

void Control::UserEnter(const std::string& value) { SetText(value); }

void Control::Refuse(const std::string& what) const {
    throw PlatformError(errors::kInvalidCall, Key(),
                        "The " + kind_ + " " + Key() + " " + what + ".");
}

// The lower-cased name picks the setter, while the caller's spelling goes into messages, as in
// "cmdOk.Left". Using the ordinary setters keeps their checks and notifications.
void Control::SetProperty(const std::string& property, const std::string& value) {
    const std::string key = LowerCase(property);
    const std::string where = Key() + "." + property;
    if (key == "left")
        SetLeft(ParseNumber(value, where));
    else if (key == "top")
        SetTop(ParseNumber(value, where));
    else if (key == "width")
        SetWidth(ParseNumber(value, where));
    else if (key == "height")
        SetHeight(ParseNumber(value, where));
    else if (key == "caption")
        SetCaption(value);
    else if (key == "text")
        SetText(value);
    else if (key == "value")
        SetValue(Variant(value));
    else if (key == "visible")
        SetVisible(ParseBool(value, where));
    else if (key == "enabled")
        SetEnabled(ParseBool(value, where));
    else if (key == "tag")
        SetTag(value);
    else if (key == "tooltiptext")
        SetToolTipText(value);
    else if (key == "tabindex")
        SetTabIndex(ParseInt(value, where));
    else if (key == "backcolor")
        SetBackColor(static_cast<std::uint32_t>(ParseNumber(value, where)));
    else if (key == "forecolor")
        SetForeColor(static_cast<std::uint32_t>(ParseNumber(value, where)));
    else if (key == "backstyle")
        SetBackStyle(ParseInt(value, where));
    else {
        throw PlatformError(
            errors::kInvalidCall, Key(),
            "The " + kind_ + " " + Key() + " has no property \"" + property + "\".");
    }
}

Description Control::Describe() const {
    Description d;
    d.emplace_back("Kind", kind_);
    d.emplace_back("Name", name_);
    if (index_ >= 0) d.emplace_back("Index", std::to_string(index_));
    if (!caption_.empty()) d.emplace_back("Caption", caption_);
    // Text() and Value() are virtual, so a kind that overrides them is described by its own answer
    // rather than by the stored fields.
    d.emplace_back("Text", Text());
    if (!Value().IsEmpty()) d.emplace_back("Value", Value().ToText());
    d.emplace_back("Enabled", BoolText(enabled_));
    d.emplace_back("Visible", BoolText(visible_));
    if (!tag_.empty()) d.emplace_back("Tag", tag_);
    if (!toolTip_.empty()) d.emplace_back("ToolTipText", toolTip_);
    d.emplace_back("Left", NumberText(left_));
    d.emplace_back("Top", NumberText(top_));
    d.emplace_back("Width", NumberText(width_));
    d.emplace_back("Height", NumberText(height_));
    d.emplace_back("TabIndex", std::to_string(tabIndex_));
    if (font_ && font_->Underline()) d.emplace_back("Underline", BoolText(true));
    return d;
}

// Without an owner the change is stored silently, so properties can be set before the control
// joins a container.
void Control::Notify(const std::string& property) {
    if (owner_ != nullptr) owner_->NotifyChanged(*this, property);
}

}  // namespace platform::ui
