#pragma once

#include <QWidget>
#include <functional>

namespace qz::desktop::qt {

// The widget a form or user control is drawn on; tells its new size when it is resized.
class SurfaceWidget : public QWidget {
  public:
    explicit SurfaceWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(const QSize& size)> onResize;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace qz::desktop::qt
