#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/Font.h"

namespace platform::ui {

class Container;

// Key/value pairs describing a control's state, in a fixed order (the desktop driver prints
// them as JSON).
using Description = std::vector<std::pair<std::string, std::string>>;

// OLE colours as the screens use them (system colours have the high bit set).
inline constexpr std::uint32_t kButtonFace = 0x8000000F;
inline constexpr std::uint32_t kButtonText = 0x80000012;

// A child control of a form or user control: plain properties, geometry in twips, events as
// callbacks. Every property change is reported to the owning container's observer.
class Control {
  public:
    Control(std::string kind, std::string name, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not a member of a control array
    std::string Key() const;              // "Name" or "Name(Index)"

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    virtual std::string Text() const { return text_; }
    virtual void SetText(const std::string& text);
    virtual Variant Value() const { return value_; }
    virtual void SetValue(const Variant& value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag);
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(const std::string& text);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int tabIndex);
    long HelpContextID() const { return helpContextId_; }
    void SetHelpContextID(long id);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { Move(v, top_, width_, height_); }
    void SetTop(double v) { Move(left_, v, width_, height_); }
    void SetWidth(double v) { Move(left_, top_, v, height_); }
    void SetHeight(double v) { Move(left_, top_, width_, v); }
    virtual void Move(double left, double top, double width, double height);

    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::uint32_t colour);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool value);

    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);

    // The control it sits in (a frame, picture box or tabbed container); nullptr: the form.
    Control* ContainerControl() const { return containerControl_; }
    void SetContainerControl(Control* container);
    Container* Owner() const { return owner_; }

    // Kinds the template treats apart: invisible at run time (timers, data sources, dialogs;
    // menu entries are a kind of their own), purely decorative, and whether the kind takes a
    // font.
    virtual bool IsInvisibleKind() const { return false; }
    virtual bool IsDecorativeKind() const { return false; }
    virtual bool TakesFont() const { return true; }

    // Visible and enabled here and in every container it sits in.
    bool EffectivelyVisible() const;
    bool EffectivelyEnabled() const;

    std::function<void()> OnClick;
    void RaiseClick();
    // A click as the user makes it: refused (PlatformError) when the control is hidden or
    // disabled; the focus moves here first (a kind that takes focus), then the kind's own
    // reaction and Click. False when the control that had the focus kept it (its Validate).
    bool Click();
    // A value entered as the user enters it (the desktop driver's set command); the focus
    // moves here first. False when the control that had the focus kept it.
    bool Enter(const std::string& value);

    // Focus, as the platform's controls raise it when the focus moves (Container::MoveFocus).
    std::function<void()> OnGotFocus;
    std::function<void()> OnLostFocus;
    // Raised before the focus leaves a kind that causes validation, once per visit (the user's
    // entry raises it too); setting cancel keeps the focus here.
    std::function<void(bool& cancel)> OnValidate;
    // A key pressed while the control has the focus; shift: 1 Shift, 2 Ctrl, 4 Alt.
    std::function<void(int keyCode, int shift)> OnKeyDown;
    // The mouse moved over the control; x and y in twips from its top left corner.
    std::function<void(double x, double y)> OnMouseMove;

    static constexpr int kKeyTab = 9;
    static constexpr int kShiftMask = 1;
    static constexpr int kCtrlMask = 2;
    static constexpr int kAltMask = 4;

    // Kinds the user can move the focus to, and kinds that raise Validate when it leaves.
    virtual bool TakesFocus() const { return false; }
    virtual bool CausesValidation() const { return false; }
    bool HasFocus() const;
    // Moves the focus here as the user does: refused (PlatformError) when the control is
    // hidden, disabled or of a kind that takes no focus; false when the control that had the
    // focus kept it.
    bool SetFocus();
    // A key as the user presses it here: Tab (Shift+Tab) moves the focus to the next
    // (previous) tab stop, other keys raise KeyDown. False when nothing heard the key.
    virtual bool UserKeyDown(int keyCode, int shift);
    // The mouse moved over the control (x, y from its top left corner, twips).
    void UserMouseMove(double x, double y);
    // Raises Validate; false when it was cancelled.
    bool RaiseValidate();
    // Sets a property given as text (layout resources); an unknown property throws.
    virtual void SetProperty(const std::string& property, const std::string& value);
    virtual Description Describe() const;

    // Tells the owner's observer that a property changed.
    void Notify(const std::string& property);

  protected:
    // Called once the control belongs to a container (and again when its services change).
    virtual void OnAttached() {}
    virtual void UserClick() { RaiseClick(); }
    virtual void UserEnter(const std::string& value);
    [[noreturn]] void Refuse(const std::string& what) const;
    // Refuses a hidden or disabled control.
    void CheckUsable() const;
    // Moves the focus here when the kind takes it; false when the control that had it kept it.
    bool TakeUserFocus();

  private:
    friend class Container;
    bool validatePending_ = false;
    void AttachFont();
    void DetachFont();

    std::string kind_;
    std::string name_;
    int index_;
    std::string caption_;
    std::string text_;
    Variant value_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    std::string toolTip_;
    int tabIndex_ = 0;
    long helpContextId_ = 0;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::uint32_t backColor_ = kButtonFace;
    std::uint32_t foreColor_ = kButtonText;
    int backStyle_ = 1;
    bool rightToLeft_ = false;
    std::shared_ptr<Font> font_;
    int fontObserver_ = 0;
    Control* containerControl_ = nullptr;
    Container* owner_ = nullptr;
};

}  // namespace platform::ui
