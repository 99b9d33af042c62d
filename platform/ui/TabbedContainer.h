#pragma once

#include <map>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A tabbed container: tabs with captions, one shown at a time; controls sit on a tab.
// Changing the tab raises Click with the tab shown before.
class TabbedContainer : public Control {
  public:
    TabbedContainer(std::string name, int index)
        : Control("TabbedContainer", std::move(name), index) {}

    int Tabs() const { return static_cast<int>(captions_.size()); }
    void SetTabs(int count);
    const std::string& TabCaption(int tab) const;
    void SetTabCaption(int tab, const std::string& caption);
    int Tab() const { return tab_; }
    void SetTab(int tab);
    // Puts a control on a tab of this container (it becomes the control's container).
    void PlaceOnTab(Control& control, int tab);
    // The tab a control sits on; -1 when it is not in this container.
    int TabOf(const Control& control) const;

    std::function<void(int previousTab)> OnTabClick;

    bool IsDecorativeKind() const override { return true; }
    Variant Value() const override { return Variant(static_cast<std::int32_t>(tab_)); }
    void SetProperty(const std::string& property, const std::string& value) override;
    Description Describe() const override;

  protected:
    void UserEnter(const std::string& value) override;

  private:
    void Check(int tab) const;
    std::vector<std::string> captions_{""};
    int tab_ = 0;
    std::map<const Control*, int> placed_;
};

}  // namespace platform::ui
