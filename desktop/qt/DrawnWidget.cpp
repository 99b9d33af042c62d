/*
 * Lets callbacks do the work of a custom widget: one paints it, and another runs when the left
 * button is released inside its bounds; either may be empty.
 */
#include "desktop/qt/DrawnWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace qz::desktop::qt {

DrawnWidget::DrawnWidget(QWidget* parent, Painter painter)
    : QWidget(parent), painter_(std::move(painter)) {}

void DrawnWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (painter_) painter_(painter, rect());
}

void DrawnWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

}  // namespace qz::desktop::qt
