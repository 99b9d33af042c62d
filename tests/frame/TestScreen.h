#pragma once

#include <memory>
#include <string>

#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"

namespace qz::testing {

// A control the template cannot wrap: asking its kind fails.
class UnwrappableControl : public platform::ui::Control {
  public:
    UnwrappableControl(std::string name, int index) : Control("Odd", std::move(name), index) {}
    bool IsInvisibleKind() const override {
        throw platform::PlatformError(13, Name(), "Unknown control kind.");
    }
};

// Ship Orders' constants, or a screen that admits every user.
inline ScreenConstants TestConstants(bool everyUserAdmitted = false) {
    ScreenConstants constants;
    constants.libraryName = "AccpacQZ6101";
    constants.className = "AccpacQZ6101UICtrl";
    constants.title = "Q/Z Ship Orders";
    constants.programId = "QZ6101";
    constants.helpId = 6101;
    if (!everyUserAdmitted) constants.securityResource = "QZSHIPOE  ";
    return constants;
}

// A screen whose hooks count their calls and fail on request, with a data source and a field
// edit control, and a run that yields after every record.
class TestScreen : public ScreenControl {
  public:
    explicit TestScreen(ScreenServices services, ScreenConstants constants = TestConstants())
        : ScreenControl(std::move(constants), std::move(services)) {
        Surface().Add<platform::ui::AccpacDataSource>("adsOEORDH");
        Surface().Add<platform::ui::AccpacFieldEditControl>("afeOrderFrom");
    }

    bool openDataSourcesFails = false;
    bool initScreenAnswer = true;
    bool initScreenFails = false;
    int openDataSourcesCalls = 0;
    int closeDataSourcesCalls = 0;
    int releaseScreenObjectsCalls = 0;
    int setCaptionsCalls = 0;
    int clearScreenHookCalls = 0;
    bool queryCloseWhileOpening = true;
    // What the screen holds open between OpenDataSources and CloseDataSources.
    bool viewsOpen = false;

    // Runs over count records, yielding after each through CheckCancel (or RefreshControl and
    // then CheckCancel); answers how many were done. Every record checks that what it works
    // on is still held.
    int Run(int count, bool refreshFirst = false) {
        SetRunActive(true);
        int done = 0;
        for (int record = 0; record < count; ++record) {
            if (!UISession() || !HasConnection() || !viewsOpen ||
                closeDataSourcesCalls != closesAtStart_) {
                releasedUnderRun = true;
            }
            ++done;
            if (refreshFirst) RefreshControl();
            if (CheckCancel()) break;
        }
        SetRunActive(false);
        return done;
    }
    bool releasedUnderRun = false;

  protected:
    void OpenDataSources() override {
        ++openDataSourcesCalls;
        try {
            if (!Connection().CompanyDBLinkRW())
                throw platform::PlatformError(91, "OE0520", "No company link.");
            viewsOpen = true;
            if (openDataSourcesFails)
                throw platform::PlatformError(1000, "OE0520", "The view cannot be opened.");
        } catch (...) {
            ClearScreenHook();
            CloseDataSources();
            throw;
        }
    }
    bool InitScreen() override {
        queryCloseWhileOpening = QueryCloseUIApp();
        SetRunActive(false);
        closesAtStart_ = closeDataSourcesCalls;
        if (initScreenFails)
            throw platform::PlatformError(1000, "InitScreen", "The settings file cannot be made.");
        return initScreenAnswer;
    }
    void CloseDataSources() override {
        ++closeDataSourcesCalls;
        viewsOpen = false;
    }
    void SetCaptions() override { ++setCaptionsCalls; }
    void ReleaseScreenObjects() override { ++releaseScreenObjectsCalls; }
    void SetScreenMenuHelpIDs() override {}
    void ClearScreenHook() override { ++clearScreenHookCalls; }

  private:
    int closesAtStart_ = 0;
};

}  // namespace qz::testing
