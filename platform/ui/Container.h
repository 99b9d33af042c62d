#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

struct UiServices;
class Menu;

// What owns child controls (a form or a user control): keeps them in creation order, finds
// them by name and index, gives new ones its font and reports their changes to one observer
// (the renderer that mirrors the model).
class Container {
  public:
    using Observer = std::function<void(Control&, const std::string& property)>;

    explicit Container(std::string name);
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& Name() const { return name_; }

    // Creates a child; its key (name and index) must be new. `inside` is the control it sits in.
    template <typename T, typename... Args>
    T& Add(const std::string& name, int index = -1, Control* inside = nullptr, Args&&... args) {
        auto control = std::make_unique<T>(name, index, std::forward<Args>(args)...);
        T& added = *control;
        Adopt(std::move(control), inside);
        return added;
    }

    // nullptr when there is no such control.
    Control* Find(const std::string& name, int index = -1) const;
    // Throws PlatformError naming the control and this container when it is missing.
    Control& Get(const std::string& name, int index = -1) const;
    // "NAME" or "NAME(i)".
    Control& GetByKey(const std::string& key) const;
    template <typename T>
    T& GetAs(const std::string& name, int index = -1) const {
        Control& control = Get(name, index);
        if (auto* typed = dynamic_cast<T*>(&control)) return *typed;
        throw PlatformError(
            errors::kTypeMismatch, name_,
            "The control " + control.Key() + " on " + name_ + " is a " + control.Kind() + ".");
    }
    // Removes a child (and forgets it as container of others). False when it was not there.
    bool Remove(const std::string& name, int index = -1);

    std::vector<Control*> Controls() const;
    // The members of a control array, by index.
    std::vector<Control*> ControlArray(const std::string& name) const;
    // Children sitting directly in `inside` (nullptr: directly on the container).
    std::vector<Control*> ChildrenOf(const Control* inside) const;

    const std::shared_ptr<Font>& GetFont() const { return font_; }
    // Takes `font` as its own font object (it is shared, not copied).
    void SetFont(std::shared_ptr<Font> font);

    // The desktop's services (message boxes, dialogs, message loop, clock); may be nullptr.
    UiServices* Services() const { return services_; }
    void SetServices(UiServices* services);

    // The control that has the focus (nullptr: none).
    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* control) { active_ = control; }
    // Moves the focus as the platform does: Validate of the control that has it (once per
    // visit, for kinds that cause validation; cancel keeps the focus there and answers false),
    // then its LostFocus and the new control's GotFocus. Observers hear "Focus" on both. A
    // LostFocus that moves the focus itself (SetFocus back on its control) wins: `to` hears
    // nothing and the answer is false.
    bool MoveFocus(Control* to);
    // The next (previous) control in tab order (TabIndex, then creation) that takes the focus
    // and is visible and enabled, going round; nullptr when there is none.
    Control* NextTabStop(const Control* from, bool backwards) const;
    // Where the mouse was last moved, in twips from the container's top left corner.
    std::optional<std::pair<double, double>> MousePosition() const { return mouse_; }
    void SetMousePosition(const Control& over, double x, double y);

    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void NotifyChanged(Control& control, const std::string& property);
    // Changes of the container's own properties (caption, size, visibility).
    using SelfObserver = std::function<void(Container&, const std::string& property)>;
    void SetSelfObserver(SelfObserver observer) { selfObserver_ = std::move(observer); }
    void NotifySelf(const std::string& property);

    // Shows `menu` as a popup at x, y through the popup service and raises Click on the entry
    // chosen; false when nothing was chosen. Without a popup service it fails.
    bool PopupMenu(Menu& menu, double x, double y);

    static std::string KeyOf(const std::string& name, int index);
    // Splits "NAME(i)" into name and index; a malformed key throws.
    static std::pair<std::string, int> ParseKey(const std::string& key);

  private:
    void Adopt(std::unique_ptr<Control> control, Control* inside);

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::shared_ptr<Font> font_;
    Control* active_ = nullptr;
    Control* arriving_ = nullptr;  // the focus is on its way here (its GotFocus not yet raised)
    std::optional<std::pair<double, double>> mouse_;
    UiServices* services_ = nullptr;
    Observer observer_;
    SelfObserver selfObserver_;
};

}  // namespace platform::ui
