/*
 * Keeps the tab captions, the current tab and the tab each control was placed on. Tab numbers
 * start at 0 and pass through Check, which throws for one that does not exist. Code, user entry
 * and the "tab" property all switch tabs through SetTab.
 */
#include "platform/ui/TabbedContainer.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void TabbedContainer::Check(int tab) const {
    if (tab < 0 || tab >= Tabs()) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "Tab " + std::to_string(tab) + " does not exist on " + Key() + ".");
    }
}

void TabbedContainer::SetTabs(int count) {
    // At least one tab must remain, or there would be no valid current tab.
    if (count < 1)
        throw PlatformError(errors::kInvalidCall, Key(), Key() + " needs at least one tab.");
    // Shrinking drops the last captions and growing adds empty ones. With tab 4 of 5 current,
    // SetTabs(3) then moves to tab 2, the new last one.
    captions_.resize(static_cast<size_t>(count));
    if (tab_ >= count) SetTab(count - 1);
    Notify("Tabs");
}

const std::string& TabbedContainer::TabCaption(int tab) const {
    Check(tab);
    return captions_[static_cast<size_t>(tab)];
}

void TabbedContainer::SetTabCaption(int tab, const std::string& caption) {
    Check(tab);
    captions_[static_cast<size_t>(tab)] = caption;
    Notify("TabCaption");
}

void TabbedContainer::SetTab(int tab) {
    Check(tab);
    if (tab == tab_) return;
    const int previous = tab_;
    tab_ = tab;
    Notify("Tab");
    // By now Tab() gives the new tab, so the handler gets the old one as its argument.
    if (OnTabClick) OnTabClick(previous);
}

void TabbedContainer::PlaceOnTab(Control& control, int tab) {
    Check(tab);
    placed_[&control] = tab;  // known before the change of container is reported
    control.SetContainerControl(this);
}

int TabbedContainer::TabOf(const Control& control) const {
    // The control's own container decides, because its entry in placed_ stays when it moves
    // elsewhere.
    if (control.ContainerControl() != this) return -1;
    const auto found = placed_.find(&control);
    // A control put in this container without PlaceOnTab counts as sitting on tab 0.
    return found == placed_.end() ? 0 : found->second;
}

void TabbedContainer::UserEnter(const std::string& value) { SetTab(ParseInt(value, Key())); }

void TabbedContainer::SetProperty(const std::string& property, const std::string& value) {
    if (LowerCase(property) == "tab")
        SetTab(ParseInt(value, Key() + "." + property));
    else
        Control::SetProperty(property, value);
}

Description TabbedContainer::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("Tab", std::to_string(tab_));
    std::string captions;
    // Captions "A", "" and "C" are described as "A||C".
    for (size_t i = 0; i < captions_.size(); ++i) captions += (i > 0 ? "|" : "") + captions_[i];
    d.emplace_back("Tabs", captions);
    return d;
}

}  // namespace platform::ui
