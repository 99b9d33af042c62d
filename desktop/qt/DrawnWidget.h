#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace qz::desktop::qt {

// A widget the renderer paints itself (lines, shapes, pictures) and that tells of a click.
class DrawnWidget : public QWidget {
  public:
    using Painter = std::function<void(QPainter&, const QRect& area)>;

    DrawnWidget(QWidget* parent, Painter painter);

    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Painter painter_;
};

}  // namespace qz::desktop::qt
