/*
 * Keeps Qt widgets in step with the container's controls. The constructor builds the views,
 * settles parents and tab order, then subscribes to the container; from then on Changed routes
 * each notice to the view it concerns. Focus travels both ways, through FocusArrived towards the
 * model and ShowModelFocus towards Qt, and each first checks whether the two sides already agree,
 * so that they do not echo each other.
 */
#include "desktop/qt/Renderer.h"

#include <QApplication>
#include <algorithm>

#include "desktop/qt/ViewFactory.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"

namespace qz::desktop::qt {

Renderer::Renderer(platform::ui::Container& container, QWidget& surface, UserActions& actions)
    : container_(container), surface_(surface), actions_(actions) {
    for (platform::ui::Control* control : container_.Controls()) Add(*control);
    // A control may sit in one made after it: place everything once all views exist.
    for (platform::ui::Control* control : container_.Controls()) Reparent(*control);
    ApplyTabOrder();
    container_.SetObserver([this](platform::ui::Control& control, const std::string& property) {
        Changed(control, property);
    });
    container_.SetSelfObserver(
        [this](platform::ui::Container&, const std::string& property) { SelfChanged(property); });
    // The observers tell only later changes, so the enabled state at the start is read here.
    if (auto* user = dynamic_cast<platform::ui::UserControl*>(&container_)) {
        surface_.setEnabled(user->Enabled());
    }
    focusConnection_ = QObject::connect(qApp, &QApplication::focusChanged, &surface_,
                                        [this](QWidget*, QWidget* now) { FocusArrived(now); });
}

Renderer::~Renderer() {
    // The connection is bound to the surface, which can outlive the renderer, so Qt would not drop
    // it when this object goes.
    QObject::disconnect(focusConnection_);
    container_.SetObserver({});
    container_.SetSelfObserver({});
}

QWidget* Renderer::WidgetOf(const platform::ui::Control& control) const {
    ControlView* view = ViewOf(control);
    return view != nullptr ? view->Widget() : nullptr;
}

ControlView* Renderer::ViewOf(const platform::ui::Control& control) const {
    auto found = views_.find(&control);
    return found != views_.end() ? found->second.get() : nullptr;
}

QWidget* Renderer::ParentFor(const platform::ui::Control& control) const {
    const platform::ui::Control* inside = control.ContainerControl();
    QWidget* widget = inside != nullptr ? WidgetOf(*inside) : nullptr;
    // The surface also stands in when the enclosing control has no view yet, as can happen during
    // the constructor's first pass.
    return widget != nullptr ? widget : &surface_;
}

void Renderer::Add(platform::ui::Control& control) {
    ViewPtr view = MakeControlView(control, ParentFor(control), actions_);
    if (view == nullptr) return;
    view->Update("");
    views_[&control] = std::move(view);
}

void Renderer::Reparent(platform::ui::Control& control) {
    ControlView* view = ViewOf(control);
    if (view == nullptr || view->Widget() == nullptr) return;
    QWidget* parent = ParentFor(control);
    // Qt hides a widget when its parent is set, so the update comes after the move.
    if (view->Widget()->parentWidget() != parent) view->Widget()->setParent(parent);
    view->Update("");
}

void Renderer::Remove(platform::ui::Control& control) {
    auto found = views_.find(&control);
    if (found == views_.end()) return;
    found->second->Retire();
    // The view object stays alive in retired_ as long as the renderer, while ViewOf stops finding
    // it at once.
    retired_.push_back(std::move(found->second));
    views_.erase(found);
}

void Renderer::Changed(platform::ui::Control& control, const std::string& property) {
    const bool menu = dynamic_cast<platform::ui::Menu*>(&control) != nullptr;
    if (property == "Added") {
        Add(control);
    } else if (property == "Removed") {
        Remove(control);
    } else if (property == "Container") {
        Reparent(control);
    } else if (ControlView* view = ViewOf(control)) {
        view->Update(property);
    }
    if (property == "Focus" && control.HasFocus()) ShowModelFocus(control);
    if (property == "TabIndex" || property == "Added") ApplyTabOrder();
    if (property == "Tab") {
        for (platform::ui::Control* child : container_.ChildrenOf(&control)) {
            if (ControlView* inner = ViewOf(*child)) inner->UpdateVisible();
        }
    }
    // Menu entries get no view, so this callback is the only way their changes reach the window.
    if (menu && onMenusChanged) onMenusChanged();
}

void Renderer::ApplyTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (platform::ui::Control* control : container_.Controls()) {
        QWidget* widget = WidgetOf(*control);
        if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus) {
            order.emplace_back(control->TabIndex(), widget);
        }
    }
    // Controls A, B, C with TabIndex 2, 0, 1 are chained B to C, then C to A. The stable sort
    // keeps equal indexes in the container's order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    }
}

platform::ui::Control* Renderer::FocusTakerOf(QWidget* widget) const {
    // Qt may focus an inner part of a view, so the search climbs until it meets a view's own
    // widget whose control takes focus.
    for (QWidget* at = widget; at != nullptr && at != &surface_; at = at->parentWidget()) {
        for (const auto& [control, view] : views_) {
            if (view->Widget() == at && control->TakesFocus())
                return const_cast<platform::ui::Control*>(control);
        }
    }
    return nullptr;
}

void Renderer::FocusArrived(QWidget* now) {
    // The signal covers the whole application: null means no widget has the focus, and a widget
    // outside the surface is not this container's concern.
    if (now == nullptr || !surface_.isAncestorOf(now)) return;
    platform::ui::Control* control = FocusTakerOf(now);
    if (control == nullptr || control->HasFocus()) return;
    bool moved = true;
    actions_.Run([&] { moved = container_.MoveFocus(control); });
    if (moved) return;
    // After a refusal Qt's focus returns to the active control. That raises focusChanged again,
    // and the HasFocus check above ends the second pass.
    if (platform::ui::Control* holder = container_.ActiveControl()) ShowModelFocus(*holder);
}

void Renderer::ShowModelFocus(platform::ui::Control& control) {
    QWidget* widget = WidgetOf(control);
    QWidget* focused = QApplication::focusWidget();
    // Focus already inside the widget stays there; setting it on the outer widget could pull it
    // away from an inner editor.
    if (widget == nullptr || widget == focused || widget->isAncestorOf(focused)) return;
    widget->setFocus(Qt::OtherFocusReason);
}

void Renderer::SelfChanged(const std::string& property) {
    if (auto* user = dynamic_cast<platform::ui::UserControl*>(&container_)) {
        if (property == "Enabled") surface_.setEnabled(user->Enabled());
        if (property == "Refresh") surface_.update();
    }
    if (onSelfChanged) onSelfChanged(property);
}

}  // namespace qz::desktop::qt
