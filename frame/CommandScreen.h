#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/ScreenControl.h"

namespace qz {

// The frame's control with what screen code asks of it: texts, errors, flags and captions, the
// busy state of a run and the envelope of a command. A screen declares once which controls its
// runs disable and hide (DeclareBusyControls); every command then runs inside RunCommand.
class CommandScreen : public ScreenControl {
  public:
    using ScreenControl::ScreenControl;

    // The controls a run touches, by key. Menus count as controls ("mnuFile").
    struct BusyControls {
        // Disabled while busy, enabled afterwards.
        std::vector<std::string> disabled;
        // Disabled while busy (unless hidden), afterwards enabled only when the screen has rows
        // (HasRows).
        std::vector<std::string> needRows;
        // Hidden while busy, shown afterwards.
        std::vector<std::string> hidden;
    };

    // The busy state: the run is active (cmdCancel shows), the declared controls are disabled
    // and hidden; leaving it restores them and ends the run.
    void EnterBusy();
    void LeaveBusy();

  protected:
    void DeclareBusyControls(BusyControls controls) { busy_ = std::move(controls); }
    // Whether the controls that need rows are enabled after a run.
    virtual bool HasRows() const { return false; }
    // Runs when the busy state ends, before the screen is redrawn.
    virtual void AfterBusyHook() {}

    // The envelope of a command: BeforeCtlClick (a cancel clears the error queue and answers
    // false), the busy state around the body when `busy`, the error queue cleared, then
    // AfterCtlClick. A failing body is dropped; nothing is thrown out.
    bool RunCommand(const std::string& handler, const std::function<void()>& body,
                    bool busy = true);
    // The same, busy, once `ready` (asked after BeforeCtlClick: checks and questions) agrees;
    // when it does not, the command ends there, without AfterCtlClick.
    bool RunCommandWhen(const std::string& handler, const std::function<bool()>& ready,
                        const std::function<void()>& body);

    // A text of the screen's application, UI or template resource; empty when missing.
    std::string App(long number) const;
    std::string UI(long number) const;
    std::string Tmpl(long number) const;
    // Queues the text as an error on the session and shows the queue.
    void PutErrorAndShow(const std::string& text);
    // A Yes/No question under that title that defaults to No; true exactly on Yes.
    bool AskYesNo(const std::string& text, const std::string& title);
    // Raises BeforeCtlClick for the handler; when the container cancels the command, the error
    // queue is cleared and the answer is false.
    bool BeforeClick(const std::string& handler);
    // Raises AfterCtlClick for the handler.
    void AfterClick(const std::string& handler);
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

  private:
    void RunBody(const std::string& handler, const std::function<void()>& body, bool busy);
    BusyControls busy_;
};

}  // namespace qz
