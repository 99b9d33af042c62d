/*
 * Owns a set of controls and finds them by name and index, ignoring case. Adopt gives a control
 * its owner, enclosing control and font before OnAttached runs, and Remove clears the references
 * to it before destroying it. MoveFocus keeps the focused control in active_ and runs validation
 * and the focus events around a change, with arriving_ marking a target that has not yet received
 * the focus. Changes are reported to the observers, and popup menus go through the services
 * pointer.
 */
#include "platform/ui/Container.h"

#include <algorithm>

#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuService.h"
#include "platform/ui/TextValue.h"
#include "platform/ui/UiServices.h"

namespace platform::ui {

Container::Container(std::string name) : name_(std::move(name)), font_(std::make_shared<Font>()) {}

Container::~Container() {
    // Children may refer to one another as containers; drop the references first.
    for (auto& control : controls_) control->containerControl_ = nullptr;
    // Cleared before the controls are destroyed, so that none can reach the dying container
    // through its owner.
    for (auto& control : controls_) control->owner_ = nullptr;
}

std::string Container::KeyOf(const std::string& name, int index) {
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

// "Item(3)" gives "Item" and 3, and plain "Item" gives index -1, which marks a control outside any
// array. This is the reverse of KeyOf.
std::pair<std::string, int> Container::ParseKey(const std::string& key) {
    const auto open = key.find('(');
    if (open == std::string::npos) return {key, -1};
    if (key.back() != ')' || open == 0) {
        throw PlatformError(errors::kInvalidCall, "ui", "\"" + key + "\" is not a control name.");
    }
    const std::string indexText = key.substr(open + 1, key.size() - open - 2);
    return {key.substr(0, open), ParseInt(indexText, "index of " + key)};
}

void Container::Adopt(std::unique_ptr<Control> control, Control* inside) {
    if (control->Name().empty()) {
        throw PlatformError(errors::kInvalidCall, name_,
                            "A control on " + name_ + " needs a name.");
    }
    // The pair of name and index must be unique, so "Item" with indexes 0 and 1 can coexist, while
    // "item" with index 0 clashes with "Item" 0.
    if (Find(control->Name(), control->Index()) != nullptr) {
        throw PlatformError(errors::kInvalidCall, name_,
                            "A control " + control->Key() + " already exists on " + name_ + ".");
    }
    control->owner_ = this;
    control->containerControl_ = inside;
    // The control gets the font current at this moment; a later SetFont on the container does not
    // hand the new one on.
    if (control->TakesFont()) control->SetFont(font_);
    controls_.push_back(std::move(control));
    controls_.back()->OnAttached();
    NotifyChanged(*controls_.back(), "Added");
}

Control* Container::Find(const std::string& name, int index) const {
    for (const auto& control : controls_) {
        if (control->Index() == index && EqualsNoCase(control->Name(), name)) return control.get();
    }
    return nullptr;
}

Control& Container::Get(const std::string& name, int index) const {
    if (Control* control = Find(name, index)) return *control;
    throw PlatformError(errors::kInvalidCall, name_,
                        "There is no control " + KeyOf(name, index) + " on " + name_ + ".");
}

Control& Container::GetByKey(const std::string& key) const {
    const auto [name, index] = ParseKey(key);
    return Get(name, index);
}

// Controls inside the removed one stay and become direct children of the container. The notice
// goes out while the control is still owned and listed, so an observer can read it; after that it
// is destroyed and pointers to it are invalid.
bool Container::Remove(const std::string& name, int index) {
    Control* control = Find(name, index);
    if (control == nullptr) return false;
    for (auto& other : controls_) {
        if (other->containerControl_ == control) other->containerControl_ = nullptr;
    }
    if (active_ == control) active_ = nullptr;
    if (arriving_ == control) arriving_ = nullptr;
    NotifyChanged(*control, "Removed");
    control->owner_ = nullptr;
    std::erase_if(controls_, [control](const auto& c) { return c.get() == control; });
    return true;
}

std::vector<Control*> Container::Controls() const {
    std::vector<Control*> result;
    for (const auto& control : controls_) result.push_back(control.get());
    return result;
}

std::vector<Control*> Container::ControlArray(const std::string& name) const {
    std::vector<Control*> result;
    for (const auto& control : controls_) {
        if (control->Index() >= 0 && EqualsNoCase(control->Name(), name))
            result.push_back(control.get());
    }
    std::sort(result.begin(), result.end(),
              [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return result;
}

std::vector<Control*> Container::ChildrenOf(const Control* inside) const {
    std::vector<Control*> result;
    for (const auto& control : controls_) {
        if (control->ContainerControl() == inside) result.push_back(control.get());
    }
    return result;
}

void Container::SetFont(std::shared_ptr<Font> font) {
    if (font) font_ = std::move(font);
}

// Runs OnAttached again for controls already attached by Adopt, so an override must cope with
// repeated calls and with services being null.
void Container::SetServices(UiServices* services) {
    services_ = services;
    for (auto& control : controls_) control->OnAttached();
}

void Container::NotifyChanged(Control& control, const std::string& property) {
    if (observer_) observer_(control, property);
}

void Container::NotifySelf(const std::string& property) {
    if (selfObserver_) selfObserver_(*this, property);
}

// Moves the focus, or clears it when the target is null. False means validation held it back or a
// LostFocus handler sent it elsewhere.
bool Container::MoveFocus(Control* to) {
    Control* from = active_;
    if (from == to) return true;
    // The control the focus was on its way to, when a LostFocus moves it on, never had it.
    const bool fromHadIt = from != nullptr && from != arriving_;
    if (fromHadIt && from->CausesValidation() && from->validatePending_ && !from->RaiseValidate()) {
        return false;
    }
    // Set before LostFocus runs so that a handler can move the focus again. If A's LostFocus sends
    // a move to B on to C, the nested call sees B as still arriving, skips its validation and
    // LostFocus, and completes the move to C; this outer call then finds C active and answers
    // false.
    active_ = to;
    arriving_ = to;
    if (fromHadIt) {
        if (from->OnLostFocus) from->OnLostFocus();
        from->Notify("Focus");
    }
    if (active_ != to) return false;  // the LostFocus took the focus elsewhere (or back)
    arriving_ = nullptr;
    if (to != nullptr) {
        // Arms validation for the next time the focus leaves this control.
        to->validatePending_ = true;
        if (to->OnGotFocus) to->OnGotFocus();
        to->Notify("Focus");
    }
    return true;
}

// The starting control is kept in the list even if it cannot take the focus, because its place
// decides where the search begins. Controls with equal TabIndex keep the order in which they were
// added.
Control* Container::NextTabStop(const Control* from, bool backwards) const {
    std::vector<Control*> stops;
    for (const auto& control : controls_) {
        if (control.get() == from || (control->TakesFocus() && control->EffectivelyVisible() &&
                                      control->EffectivelyEnabled())) {
            stops.push_back(control.get());
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    if (backwards) std::reverse(stops.begin(), stops.end());
    auto at = std::find(stops.begin(), stops.end(), from);
    // The remainder wraps round the ends: with three stops and the start at place 2, step 1 gives
    // 3 % 3 = 0, the first stop. Without a start in the list the search begins at place 0, which
    // is the last stop when going backwards. A list holding just the start gives null.
    for (std::size_t step = 1; step <= stops.size(); ++step) {
        const auto offset =
            at == stops.end() ? step - 1 : static_cast<std::size_t>(at - stops.begin()) + step;
        Control* next = stops[offset % stops.size()];
        if (next != from) return next;
    }
    return nullptr;
}

void Container::SetMousePosition(const Control& over, double x, double y) {
    // Adds the offsets of the control and its enclosing controls to turn a local point into a
    // container one. With x 5 on a control at Left 100 inside a frame at Left 200, the result is
    // 305.
    for (const Control* c = &over; c != nullptr; c = c->ContainerControl()) {
        x += c->Left();
        y += c->Top();
    }
    mouse_ = std::make_pair(x, y);
}

bool Container::PopupMenu(Menu& menu, double x, double y) {
    if (services_ == nullptr || services_->popupMenus == nullptr) {
        throw PlatformError(errors::kObjectMissing, name_,
                            "No popup menu service for " + name_ + ".");
    }
    // The answer may be a different menu from the one shown, and Click is raised on the chosen
    // one; null means nothing was chosen.
    Menu* chosen = services_->popupMenus->ShowPopup(menu, x, y);
    if (chosen == nullptr) return false;
    chosen->RaiseClick();
    return true;
}

}  // namespace platform::ui
