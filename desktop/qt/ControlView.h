#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace qz::desktop::qt {

// The widget that shows one control of the widget model. Update brings it up to date after a
// property changed: position and size (twips to pixels), visibility (a control on a tab that
// is not shown is hidden), Enabled, font and colours here; what only the kind has (caption,
// text, items, rows) through the kind's content update.
class ControlView {
  public:
    using ContentUpdate = std::function<void(const std::string& property)>;

    ControlView(platform::ui::Control& model, QWidget* widget, ContentUpdate content = {});
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    platform::ui::Control& Model() const { return model_; }
    QWidget* Widget() const { return widget_; }
    // "" brings everything up to date.
    void Update(const std::string& property);
    // Shown while the model is visible and, on a tabbed container, its tab is the one shown.
    void UpdateVisible();
    // The model is gone: the widget no longer answers the user and goes with the next event
    // loop pass.
    void Retire();

  protected:
    virtual void UpdateContent(const std::string& property);

  private:
    void UpdateGeometry();
    void UpdateFont();
    void UpdateColours();

    platform::ui::Control& model_;
    QPointer<QWidget> widget_;
    ContentUpdate content_;
};

using ViewPtr = std::unique_ptr<ControlView>;

}  // namespace qz::desktop::qt
