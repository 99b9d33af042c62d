#pragma once

#include <QDialog>
#include <memory>

#include "desktop/qt/Renderer.h"
#include "desktop/qt/UserActions.h"
#include "platform/ui/Form.h"

class QMenuBar;

namespace qz::desktop::qt {

class SurfaceWidget;

// A form run modally: the form rendered in a dialog of its size and caption, below the menu bar
// of its top menu entries. The dialog ends when the form is hidden or unloaded. Closing it (the
// close box, Escape) clicks the form's Cancel button when it has a usable one, else asks the
// form to unload as from its control menu; the form may refuse. Resizing the dialog sizes the
// form (its Resize lays it out); a form that keeps another size sizes the dialog back.
class ModalDialog : public QDialog {
  public:
    ModalDialog(platform::ui::Form& form, UserActions& actions, QWidget* parent);
    ~ModalDialog() override;

    Renderer& View() { return *renderer_; }
    void reject() override;

  private:
    void FillMenus();
    void FitToForm();
    void SurfaceResized(const QSize& size);
    void FormChanged(const std::string& property);
    bool ClickCancelButton();

    platform::ui::Form& form_;
    UserActions& actions_;
    QMenuBar* menuBar_;
    SurfaceWidget* surface_;
    std::unique_ptr<Renderer> renderer_;
    bool sizing_ = false;
};

}  // namespace qz::desktop::qt
