#pragma once

#include <string>

#include "platform/base/PlatformError.h"

namespace qz {

// How a failed step is reported: not at all, with the session's errors, or also with a box.
enum class ErrorForm { Silent, SessionNoBox, SessionBox };

// What the parts of a screen control (ScreenOpening, ScreenMenus) call back beyond its public
// members: the screen's hooks and the control's own steps.
class ScreenSteps {
  public:
    // Runs step; a failure goes to the standard error handler in the given form (never raised).
    template <typename F>
    bool Guarded(ErrorForm form, F&& step) {
        platform::PlatformError failure;
        if (platform::GuardedStep(ErrorSource(), step, &failure)) return true;
        StdErrorHandler(failure, form);
        return false;
    }
    virtual const std::string& ErrorSource() const = 0;
    virtual void StdErrorHandler(const platform::PlatformError& failure, ErrorForm form) = 0;

    // Screen hooks.
    virtual void OpenDataSources() = 0;
    virtual bool InitScreen() = 0;
    virtual void CloseDataSources() = 0;
    virtual void AfterSessionOpenedHook() = 0;
    virtual void AfterScreenOpenedHook() = 0;
    virtual void ClearScreenHook() = 0;
    virtual bool CheckAccessRight() = 0;
    virtual void ImportHook() = 0;
    virtual bool HasImport() const = 0;
    virtual void SettingsHook() = 0;
    virtual bool HasSettings() const = 0;
    virtual void ResetDefaultsHook() = 0;
    virtual bool HasResetDefaults() const = 0;

    // The control's own steps.
    virtual void LoadResourceTexts() = 0;
    virtual void ReleaseResources() = 0;
    virtual void HideAndDisableChildren() = 0;
    virtual void ShowInitFailure() = 0;
    virtual void ShowResourcesMissing() = 0;
    virtual void RaiseUIAppClosed() = 0;

  protected:
    ScreenSteps() = default;
    virtual ~ScreenSteps() = default;
    ScreenSteps(const ScreenSteps&) = default;
    ScreenSteps& operator=(const ScreenSteps&) = default;
};

}  // namespace qz
