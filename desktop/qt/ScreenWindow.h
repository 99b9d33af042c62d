#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "desktop/HostedControl.h"
#include "desktop/qt/Renderer.h"
#include "desktop/qt/UserActions.h"

class QMenuBar;

namespace qz::desktop::qt {

class SurfaceWidget;

// The window of a hosted screen control: its surface rendered below the menu bar of its
// top menu entries, sized from the surface (twips to pixels). Resizing the window resizes the
// surface, so the screen lays its controls out again. Closing asks QueryCloseUIApp first (a
// screen in the middle of a run answers no and cancels the run) and then calls CloseUIApp.
class ScreenWindow : public QWidget {
  public:
    ScreenWindow(HostedControl& control, UserActions& actions, const std::string& title);
    ~ScreenWindow() override;

    Renderer& View() { return *renderer_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Surface() const;
    // The window as a PNG picture; false when the file could not be written.
    bool SavePicture(const std::string& path);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SurfaceResized(const QSize& size);
    void SurfaceChanged(const std::string& property);
    void FitToSurface();
    void FillMenus();

    HostedControl& control_;
    UserActions& actions_;
    QMenuBar* menuBar_;
    SurfaceWidget* surface_;
    std::unique_ptr<Renderer> renderer_;
    bool sizing_ = false;
};

}  // namespace qz::desktop::qt
