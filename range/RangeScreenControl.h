#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/ScreenControl.h"

namespace qz {

// The frame's control as the range screens derive from it, with the short requests their
// screen code makes of it.
class RangeScreenControl : public ScreenControl {
  public:
    using ScreenControl::ScreenControl;

  protected:
    // A text of the screen's application, UI or template resource; empty when missing.
    std::string App(long number) const;
    std::string UI(long number) const;
    std::string Tmpl(long number) const;
    // Queues the text as an error on the session and shows the queue.
    void PutErrorAndShow(const std::string& text);
    // Raises BeforeCtlClick for the handler; when the container cancels the command, the error
    // queue is cleared and the answer is false.
    bool BeforeClick(const std::string& handler);
    // The screen's own visible and enabled requests for a control (see ScreenRequests).
    void SetVisibleFlag(const std::string& key, bool visible);
    void SetEnabledFlag(const std::string& key, bool enabled);
    bool VisibleFlag(const std::string& key) const;
    // Sets the caption of the control of that key; a failure is dropped.
    void SetCaption(const std::string& key, const std::string& text);
    // Sets the captions of the controls from the application texts, in order.
    void SetAppCaptions(const std::vector<std::pair<std::string, long>>& captions);
    // The same for menu entries, first under "mnu", then under "popmnu" (the context menu).
    void SetMenuCaptions(const std::vector<std::pair<std::string, long>>& entries);
};

}  // namespace qz
