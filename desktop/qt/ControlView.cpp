/*
 * Copies the state of a model control to its Qt widget, one changed property at a time or all of
 * it for an empty name. Update is the entry point: it refreshes the shared properties first and
 * then hands the name to the content update of the control's kind. Once Retire has run or Qt has
 * deleted the widget, the pointer is null and updates do nothing.
 */
#include "desktop/qt/ControlView.h"

#include <QFont>
#include <QPalette>
#include <algorithm>

#include "desktop/qt/QtText.h"
#include "platform/ui/TabbedContainer.h"

namespace qz::desktop::qt {

namespace {

constexpr std::uint32_t kSystemColour = 0x80000000;

// An OLE colour as Qt's; system colours (high bit set) keep the style's own.
bool ExplicitColour(std::uint32_t ole, QColor& colour) {
    if ((ole & kSystemColour) != 0) return false;
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    colour = QColor(static_cast<int>(ole & 0xFF), static_cast<int>((ole >> 8) & 0xFF),
                    static_cast<int>((ole >> 16) & 0xFF));
    return true;
}

}  // namespace

ControlView::ControlView(platform::ui::Control& model, QWidget* widget, ContentUpdate content)
    : model_(model), widget_(widget), content_(std::move(content)) {}

void ControlView::Update(const std::string& property) {
    // The private update methods use the widget unchecked and rely on this test.
    if (widget_ == nullptr) return;
    const bool all = property.empty();
    if (all || property == "Geometry" || property == "Coordinates") UpdateGeometry();
    // A change of container matters here because the tab the control sits on can hide it.
    if (all || property == "Visible" || property == "Container") UpdateVisible();
    if (all || property == "Enabled") widget_->setEnabled(model_.Enabled());
    if (all || property == "Font") UpdateFont();
    if (all || property == "ToolTipText") widget_->setToolTip(ToQString(model_.ToolTipText()));
    if (all || property == "BackColor" || property == "ForeColor" || property == "BackStyle") {
        UpdateColours();
    }
    UpdateContent(property);
}

void ControlView::UpdateContent(const std::string& property) {
    if (content_) content_(property);
}

void ControlView::UpdateGeometry() {
    // Width and height are kept to at least one pixel, even when the model's size rounds to
    // nothing.
    widget_->setGeometry(ToPixels(model_.Left()), ToPixels(model_.Top()),
                         std::max(ToPixels(model_.Width()), 1),
                         std::max(ToPixels(model_.Height()), 1));
}

void ControlView::UpdateVisible() {
    if (widget_ == nullptr) return;
    bool shown = model_.Visible();
    if (const auto* tabs =
            dynamic_cast<const platform::ui::TabbedContainer*>(model_.ContainerControl())) {
        const int tab = tabs->TabOf(model_);
        // A negative tab means the control belongs to no single tab and shows on all of them. A
        // visible control on tab 1 is hidden while tab 2 is shown.
        shown = shown && (tab < 0 || tab == tabs->Tab());
    }
    widget_->setVisible(shown);
}

void ControlView::UpdateFont() {
    const auto& font = model_.GetFont();
    if (!font || !model_.TakesFont()) return;
    QFont qfont(ToQString(font->Name()));
    // Qt accepts only point sizes above zero, so other sizes fall back to 8.25.
    qfont.setPointSizeF(font->Size() > 0 ? font->Size() : 8.25);
    qfont.setBold(font->Bold());
    qfont.setItalic(font->Italic());
    qfont.setUnderline(font->Underline());
    qfont.setStrikeOut(font->Strikethrough());
    widget_->setFont(qfont);
}

void ControlView::UpdateColours() {
    QPalette palette = widget_->palette();
    QColor colour;
    // The background is filled only for BackStyle 1 with an explicit colour; otherwise what lies
    // behind can show through.
    const bool back = model_.BackStyle() == 1 && ExplicitColour(model_.BackColor(), colour);
    if (back) palette.setColor(widget_->backgroundRole(), colour);
    if (ExplicitColour(model_.ForeColor(), colour)) {
        palette.setColor(widget_->foregroundRole(), colour);
    }
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(back);
}

void ControlView::Retire() {
    if (widget_ == nullptr) return;
    widget_->disconnect();
    for (QObject* child : widget_->findChildren<QObject*>()) child->disconnect();
    widget_->hide();
    // Deletion waits for the event loop, so a signal handler of this widget that is still running
    // can finish. The pointer is cleared at once, which stops later updates from reading the
    // model.
    widget_->deleteLater();
    widget_ = nullptr;
}

}  // namespace qz::desktop::qt
