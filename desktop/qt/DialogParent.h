#pragma once

#include <QPointer>
#include <QWidget>

namespace qz::desktop::qt {

// The window the desktop's dialogs belong to; none before the screen has a window (the
// dialogs then stand alone).
class DialogParent {
  public:
    QWidget* Get() const { return widget_.data(); }
    void Set(QWidget* widget) { widget_ = widget; }

  private:
    QPointer<QWidget> widget_;
};

}  // namespace qz::desktop::qt
