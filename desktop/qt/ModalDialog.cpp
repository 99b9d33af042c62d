/*
 * Keeps a dialog and a form in step in both directions. User resizes go from the surface to the
 * form, while the form's own changes come back through the renderer and change the title, size or
 * menus, or end the dialog. The flag sizing_ marks a resize that began at the dialog, so the
 * form's answer to it does not size the dialog again midway.
 */
#include "desktop/qt/ModalDialog.h"

#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/qt/MenuBuilder.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/SurfaceWidget.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"

namespace qz::desktop::qt {

ModalDialog::ModalDialog(platform::ui::Form& form, UserActions& actions, QWidget* parent)
    : QDialog(parent),
      form_(form),
      actions_(actions),
      menuBar_(new QMenuBar(this)),
      surface_(new SurfaceWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(surface_);
    renderer_ = std::make_unique<Renderer>(form_, *surface_, actions_);
    renderer_->onSelfChanged = [this](const std::string& property) { FormChanged(property); };
    renderer_->onMenusChanged = [this] { FillMenus(); };
    surface_->onResize = [this](const QSize& size) { SurfaceResized(size); };
    setWindowTitle(ToQString(form_.Caption()));
    FillMenus();
    FitToForm();
}

// The surface is a child widget, destroyed by the base class after this class's members are gone,
// so its callback must not reach them.
ModalDialog::~ModalDialog() { surface_->onResize = nullptr; }

void ModalDialog::FillMenus() {
    FillMenuBar(*menuBar_, form_,
                [this](platform::ui::Menu& entry) { actions_.Run([&entry] { entry.Click(); }); });
    menuBar_->setVisible(!menuBar_->actions().isEmpty());
}

// The form's size is its surface's; the menu bar sits above it.
void ModalDialog::FitToForm() {
    // isVisibleTo answers for the time when the dialog is shown, so the height is right even
    // before that, as in the constructor.
    const int menuHeight = menuBar_->isVisibleTo(this) ? menuBar_->sizeHint().height() : 0;
    resize(ToPixels(form_.Width()), ToPixels(form_.Height()) + menuHeight);
}

void ModalDialog::SurfaceResized(const QSize& size) {
    const auto fits = [this](const QSize& at) {
        return ToPixels(form_.Width()) == at.width() && ToPixels(form_.Height()) == at.height();
    };
    // Sizes are compared in whole pixels, so a resize that FitToForm caused stops here instead of
    // going back to the form.
    if (sizing_ || fits(size)) return;
    sizing_ = true;
    actions_.Run([&] {
        form_.Move(form_.Left(), form_.Top(), ToTwips(size.width()), ToTwips(size.height()));
    });
    sizing_ = false;
    // The form kept another size. Sizing back waits for the event loop, so it does not happen
    // inside the resize still being handled, and the timer is dropped if the dialog goes first.
    if (!fits(size)) QTimer::singleShot(0, this, [this] { FitToForm(); });
}

void ModalDialog::FormChanged(const std::string& property) {
    if (property == "Caption") setWindowTitle(ToQString(form_.Caption()));
    if (property == "Geometry" && !sizing_) FitToForm();
    if ((property == "Visible" || property == "Loaded") && (!form_.Visible() || !form_.Loaded())) {
        done(QDialog::Rejected);
    }
}

bool ModalDialog::ClickCancelButton() {
    for (platform::ui::Control* control : form_.Controls()) {
        auto* button = dynamic_cast<platform::ui::CommandButton*>(control);
        if (button != nullptr && button->Cancel() && button->EffectivelyVisible() &&
            button->EffectivelyEnabled()) {
            actions_.Run([button] { button->Click(); });
            return true;
        }
    }
    return false;
}

// A clicked Cancel button does not close the dialog by itself; FormChanged ends it once the click
// hides or unloads the form. Without such a button, a form that refuses to unload stays visible
// and loaded, and the dialog stays open.
void ModalDialog::reject() {
    if (ClickCancelButton()) return;
    actions_.Run([this] { form_.Unload(platform::ui::UnloadMode::FormControlMenu); });
    if (!form_.Visible() || !form_.Loaded()) QDialog::reject();
}

}  // namespace qz::desktop::qt
