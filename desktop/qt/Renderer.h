#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/qt/ControlView.h"
#include "desktop/qt/UserActions.h"
#include "platform/ui/Container.h"

namespace qz::desktop::qt {

// Mirrors a form or user control of the widget model in a widget: one view per child control
// (placed in the view of the control it sits in), kept up to date through the container's
// observer, with the user's doing going back to the model through `actions`. The renderer is
// the container's only observer while it lives; it must go before the container does. Qt's
// focus changes go to the model as its focus moves (GotFocus, LostFocus, Validate); a move the
// model refuses puts Qt's focus back, and a move of the model's focus moves Qt's.
class Renderer {
  public:
    Renderer(platform::ui::Container& container, QWidget& surface, UserActions& actions);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    platform::ui::Container& Model() const { return container_; }
    QWidget& Surface() const { return surface_; }
    // The widget of a control; nullptr for a control without one.
    QWidget* WidgetOf(const platform::ui::Control& control) const;
    ControlView* ViewOf(const platform::ui::Control& control) const;

    // A property of the container itself changed ("Caption", "Size", "Visible", ...).
    std::function<void(const std::string& property)> onSelfChanged;
    // A menu entry came, went or changed.
    std::function<void()> onMenusChanged;

  private:
    void Add(platform::ui::Control& control);
    void Changed(platform::ui::Control& control, const std::string& property);
    void Remove(platform::ui::Control& control);
    void Reparent(platform::ui::Control& control);
    void SelfChanged(const std::string& property);
    // Tab moves the focus through the controls in TabIndex order.
    void ApplyTabOrder();
    QWidget* ParentFor(const platform::ui::Control& control) const;
    // Qt moved the focus to `now`: the control whose widget holds it takes the model's focus.
    void FocusArrived(QWidget* now);
    platform::ui::Control* FocusTakerOf(QWidget* widget) const;
    void ShowModelFocus(platform::ui::Control& control);

    platform::ui::Container& container_;
    QWidget& surface_;
    UserActions& actions_;
    std::map<const platform::ui::Control*, ViewPtr> views_;
    // Views of removed controls; their widgets go with the next event loop pass.
    std::vector<ViewPtr> retired_;
    QMetaObject::Connection focusConnection_;
};

}  // namespace qz::desktop::qt
