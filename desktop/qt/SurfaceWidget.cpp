/*
 * Passes each resize on to onResize, after Qt's own handling is done.
 */
#include "desktop/qt/SurfaceWidget.h"

#include <QResizeEvent>

namespace qz::desktop::qt {

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize) onResize(event->size());
}

}  // namespace qz::desktop::qt
