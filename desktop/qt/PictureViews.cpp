// Views of pictures, lines and shapes: widgets the renderer paints itself.
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "desktop/qt/DrawnWidget.h"
#include "desktop/qt/KindViews.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Line.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"

namespace qz::desktop::qt {

namespace {

// Shape kinds with a drawing of their own; other values are drawn as a rounded rectangle.
constexpr int kRectangle = 0;
constexpr int kSquare = 1;
constexpr int kOval = 2;
constexpr int kCircle = 3;

// Gives a null pixmap when there is no picture, when it holds no data or when Qt cannot decode the
// data; PaintPicture then draws nothing.
QPixmap ToPixmap(const platform::ui::PicturePtr& picture) {
    QPixmap pixmap;
    if (picture && !picture->data.empty()) {
        pixmap.loadFromData(picture->data.data(), static_cast<uint>(picture->data.size()));
    }
    return pixmap;
}

// With stretch the picture fills the area, whatever its proportions. Without it the picture keeps
// its own size from the top left corner, and what reaches past the widget is cut off.
void PaintPicture(QPainter& painter, const QRect& area, const platform::ui::PicturePtr& picture,
                  bool stretch) {
    const QPixmap pixmap = ToPixmap(picture);
    if (pixmap.isNull()) return;
    if (stretch)
        painter.drawPixmap(area, pixmap);
    else
        painter.drawPixmap(0, 0, pixmap);
}

void Repaint(QWidget* widget) { widget->update(); }

}  // namespace

// The picture is read from the model and decoded at each paint, so a change needs no more than a
// repaint. The callbacks hold the model by reference, so it must outlive the widget.
ViewPtr MakeImageView(platform::ui::Image& model, QWidget* parent, UserActions& actions) {
    auto* widget = new DrawnWidget(parent, [&model](QPainter& painter, const QRect& area) {
        PaintPicture(painter, area, model.GetPicture(), model.Stretch());
    });
    widget->onClick = [&model, &actions] { actions.Run([&model] { model.Click(); }); };
    return std::make_unique<ControlView>(model, widget,
                                         [widget](const std::string&) { Repaint(widget); });
}

ViewPtr MakePictureBoxView(platform::ui::PictureBox& model, QWidget* parent, UserActions& actions) {
    auto* widget = new DrawnWidget(parent, [&model](QPainter& painter, const QRect& area) {
        PaintPicture(painter, area, model.GetPicture(), false);
    });
    widget->onClick = [&model, &actions] { actions.Run([&model] { model.Click(); }); };
    return std::make_unique<ControlView>(model, widget,
                                         [widget](const std::string&) { Repaint(widget); });
}

ViewPtr MakeLineView(platform::ui::Line& model, QWidget* parent) {
    auto* widget = new DrawnWidget(parent, [&model](QPainter& painter, const QRect& area) {
        painter.setPen(QPen(QColor(Qt::darkGray), 1));
        // The line's ends are in the same coordinates as Left and Top, while the painter starts at
        // the widget's corner, so the corner is subtracted.
        const int left = ToPixels(model.Left());
        const int top = ToPixels(model.Top());
        const int right = area.width() - 1;
        const int bottom = area.height() - 1;
        // Keeps the ends on the widget's last pixel at most. With Left at pixel 10 and a width of
        // 100, an end at pixel 110 becomes 100 and is clamped to 99; unclamped, a vertical line
        // there would not show.
        auto x = [&](double twips) { return std::clamp(ToPixels(twips) - left, 0, right); };
        auto y = [&](double twips) { return std::clamp(ToPixels(twips) - top, 0, bottom); };
        painter.drawLine(x(model.X1()), y(model.Y1()), x(model.X2()), y(model.Y2()));
    });
    // Lets clicks through to whatever lies beneath, since a line has no click action.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return std::make_unique<ControlView>(model, widget,
                                         [widget](const std::string&) { Repaint(widget); });
}

ViewPtr MakeShapeView(platform::ui::Shape& model, QWidget* parent) {
    auto* widget = new DrawnWidget(parent, [&model](QPainter& painter, const QRect& area) {
        painter.setPen(QPen(QColor(Qt::darkGray), 1));
        // A 1 pixel outline reaches one pixel past the rectangle's width and height, so the box is
        // made smaller by one to keep the right and bottom edges visible.
        QRect box = area.adjusted(0, 0, -1, -1);
        const int kind = model.ShapeKind();
        if (kind == kSquare || kind == kCircle) {
            // Squares and circles take the shorter side and are centred. An area of 100 by 60
            // gives a box of 99 by 59, so side is 59 and the new box starts at (20, 0).
            const int side = std::min(box.width(), box.height());
            box = QRect(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        }
        if (kind == kOval || kind == kCircle)
            painter.drawEllipse(box);
        else if (kind == kRectangle || kind == kSquare)
            painter.drawRect(box);
        else
            painter.drawRoundedRect(box, 6, 6);
    });
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return std::make_unique<ControlView>(model, widget,
                                         [widget](const std::string&) { Repaint(widget); });
}

}  // namespace qz::desktop::qt
