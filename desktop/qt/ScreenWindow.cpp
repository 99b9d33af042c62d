/*
 * Puts a hosted control's surface into a window and ties their sizes together. Sizes go from model
 * to window through SurfaceChanged and FitToSurface, and back through SurfaceResized; sizing_ and
 * a comparison in pixels keep one from setting off the other again. Closing goes through the
 * control, which can keep the window open.
 */
#include "desktop/qt/ScreenWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

#include "desktop/qt/MenuBuilder.h"
#include "desktop/qt/QtText.h"
#include "desktop/qt/SurfaceWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"

namespace qz::desktop::qt {

ScreenWindow::ScreenWindow(HostedControl& control, UserActions& actions, const std::string& title)
    : control_(control),
      actions_(actions),
      menuBar_(new QMenuBar(this)),
      surface_(new SurfaceWidget(this)) {
    setWindowTitle(ToQString(title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(surface_, 1);
    renderer_ = std::make_unique<Renderer>(control_.Surface(), *surface_, actions_);
    renderer_->onSelfChanged = [this](const std::string& property) { SurfaceChanged(property); };
    renderer_->onMenusChanged = [this] { FillMenus(); };
    surface_->onResize = [this](const QSize& size) { SurfaceResized(size); };
    // Menus come first, because FitToSurface adds the menu bar's height only when the bar has
    // entries.
    FillMenus();
    FitToSurface();
}

// The surface is destroyed by QWidget's destructor, after this class's members are gone, so a late
// resize must find no callback.
ScreenWindow::~ScreenWindow() { surface_->onResize = nullptr; }

QWidget* ScreenWindow::Surface() const { return surface_; }

void ScreenWindow::FillMenus() {
    FillMenuBar(*menuBar_, control_.Surface(),
                [this](platform::ui::Menu& entry) { actions_.Run([&entry] { entry.Click(); }); });
    menuBar_->setVisible(!menuBar_->actions().isEmpty());
}

void ScreenWindow::FitToSurface() {
    auto* user = dynamic_cast<platform::ui::UserControl*>(&control_.Surface());
    if (user == nullptr) return;
    const auto [minimumWidth, minimumHeight] = control_.MinimumSize();
    surface_->setMinimumSize(ToPixels(minimumWidth), ToPixels(minimumHeight));
    // isVisibleTo tells whether the bar would show along with the window, so it also works before
    // the window is first shown.
    const int menuHeight = menuBar_->isVisibleTo(this) ? menuBar_->sizeHint().height() : 0;
    resize(ToPixels(user->ScaleWidth()), ToPixels(user->ScaleHeight()) + menuHeight);
}

void ScreenWindow::SurfaceResized(const QSize& size) {
    auto* user = dynamic_cast<platform::ui::UserControl*>(&control_.Surface());
    if (user == nullptr || sizing_) return;
    // Compared in pixels because rounding loses twips: 1000 twips show as 67 pixels, which would
    // go back as 1005 and alter a model nobody resized.
    if (ToPixels(user->ScaleWidth()) == size.width() &&
        ToPixels(user->ScaleHeight()) == size.height()) {
        return;
    }
    // While the model takes the new size, its own "Size" notice must not resize the window again.
    sizing_ = true;
    actions_.Run([&] { user->Size(ToTwips(size.width()), ToTwips(size.height())); });
    sizing_ = false;
}

void ScreenWindow::SurfaceChanged(const std::string& property) {
    if (property == "Size" && !sizing_) FitToSurface();
}

bool ScreenWindow::SavePicture(const std::string& path) {
    return grab().save(ToQString(path), "PNG");
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    if (control_.UIAppIsOpen()) {
        bool allowed = true;
        // A query that fails leaves allowed true, so the close is still tried.
        actions_.Run([&] { allowed = control_.QueryCloseUIApp(); });
        if (allowed) actions_.Run([this] { control_.CloseUIApp(); });
        // Refused, or a close the screen carries out once its run has unwound (it then
        // closes the window through OnUIAppClosed).
        if (control_.UIAppIsOpen()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace qz::desktop::qt
