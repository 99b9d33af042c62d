#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/FrameTexts.h"
#include "frame/ScreenConstants.h"
#include "frame/ScreenEvents.h"
#include "frame/ScreenNotices.h"
#include "frame/ScreenServices.h"
#include "frame/ScreenState.h"
#include "frame/ScreenSteps.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACCustCtls.h"
#include "platform/sdk/ACCPACLayoutManager.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UserControl.h"

namespace qz {

class ScreenLayout;
class ScreenMenus;
class ScreenOpening;
class ScreenProperties;

// The frame of every screen control and its interface to the container. Each deliverable
// derives its control class from it and implements the six screen hooks. The work is done by
// the parts it owns, behind the members below: ScreenProperties (the properties the container
// sets and reads), ScreenOpening (the opening sequence and the open/closed state of the
// controls), ScreenLayout (anchor layout, minimum and saved size), ScreenMenus (menus, their
// commands, customisation, help file and focus tabbing) and ScreenNotices (container events
// and message boxes). The control keeps the state they share (ScreenState), the resources and
// the closed-UI display, closing and releasing, and the cancel flag. No part is a friend: they
// use the public members, the shared state and the ScreenSteps the control implements.
//
// A close request (CloseUIApp or Hide) that arrives through the message loop while the frame is
// yielding (inside CheckCancel or RefreshControl) does not release anything under the running
// code: it sets the cancel flag and is carried out once the run has unwound, from the message
// loop. Nothing throws out of a member the container calls, except Initialize, InitProperties
// and WriteProperties.
class ScreenControl : private ScreenSteps {
  public:
    ScreenControl(ScreenConstants constants, ScreenServices services);
    ~ScreenControl() override;
    ScreenControl(const ScreenControl&) = delete;
    ScreenControl& operator=(const ScreenControl&) = delete;

    const ScreenConstants& Constants() const { return constants_; }
    const ScreenServices& Services() const { return services_; }
    // The surface that holds the screen's child controls.
    platform::ui::UserControl& Surface() { return surface_; }
    const platform::ui::UserControl& Surface() const { return surface_; }
    void SetEventSink(ScreenEvents* sink) { notices_.SetSink(sink); }

    // Container events.
    void Initialize();
    void InitProperties();
    void ReadProperties(PropertyBag* bag);
    void WriteProperties(PropertyBag* bag);
    void Show();
    void Hide();
    void Terminate();
    // The container's ShowMenus, the right click and the context-menu key.
    void ShowMenus();
    void MouseDown(int button, float x, float y);
    void KeyUp(int keyCode);
    // Shift+Tab into the control lands on its last field.
    void GotFocus();
    void LostFocus();

    // Interface methods. A screen that hosts another control may answer for it.
    virtual bool QueryCloseUIApp();
    void CloseUIApp();
    void FireAfterCtlClick(const std::string& strFormName, const std::string& strCtlName);
    void FireBeforeCtlClick(const std::string& strFormName, const std::string& strCtlName,
                            std::int32_t& pStatus);
    void FireCloseSplashScreen();
    void FireOnLaunchObject(const std::string& strTargetClass, const std::string& strCodebase,
                            const std::string& strObjectHandle);
    void FireOnLaunchURL(const std::string& strURL);
    void FireOnPopupClosed(const std::string& strPopupName);
    void FireOnPopupOpened(const std::string& strPopupName, DSControlCollection& popupDSs,
                           ControlCollection& popupCtls, std::string& strPopupCaption,
                           platform::ui::PicturePtr& icoPopup);

    // Interface properties. Those the container sets and reads (colours, font, pictures,
    // handles) are kept by ScreenProperties; the sign-on ones the desktop sets pass on to it.
    ScreenProperties& Properties() { return *properties_; }
    const ScreenProperties& Properties() const { return *properties_; }
    void SetObjectHandle(const std::string& handle);
    void SetServerName(const std::string& name);
    void SetSessionID(std::int32_t id);
    std::int32_t hWnd() const;
    std::string CompanyID() const { return state_.companyId; }
    std::string ReturnValue() const { return {}; }
    std::shared_ptr<ControlCollection> UIAppControls() const { return state_.appControls; }
    bool UIAppIsOpen() const { return state_.uiAppIsOpen; }
    std::shared_ptr<DBLinkCollection> UIDBLinks() const { return state_.dbLinks; }
    std::shared_ptr<DSControlCollection> UIDSControls() const { return state_.dsControls; }
    platform::ui::PicturePtr UIIcon() const { return uiIcon_; }
    std::string UIName() const { return state_.texts.uiName; }
    std::shared_ptr<Session> UISession() const { return state_.session; }

    // Layout: anchor table and minimum size; the menus: the Customize box (administrators
    // only), the profile it leaves and the help file.
    float MinimumHeight() const;
    float MinimumWidth() const;
    const ScreenLayout& Layout() const { return *layout_; }
    void Customize();
    const ScreenMenus& Menus() const { return *menus_; }

    // Operations the screen code of the deliverable uses.
    void BindDataSource(platform::ui::AccpacDataSource& dataSource, bool readOnly);
    void RefreshControl();
    const std::string& ProgramID() const { return constants_.programId; }
    // Lets the message loop run once, then answers the cancel flag.
    bool CheckCancel();
    // Lets the message loop run once. Screen code that yields anywhere else (moving a grid's
    // active row, say) yields through here, so that a close request waits for the run.
    void YieldToMessageLoop();
    void ReleaseDBLinks();
    // The screen's session wrapper, created on first reference.
    AccpacConnection& Connection();
    bool HasConnection() const { return connection_ != nullptr; }

    bool CancelRequested() const { return cancel_; }
    void RequestCancel() { cancel_ = true; }
    // Starts or ends a run: clears the cancel flag and shows or hides cmdCancel.
    void SetRunActive(bool active);
    // 11 is the hourglass: the control is busy.
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer) { mousePointer_ = pointer; }

    bool UserMode() const { return state_.userMode; }
    bool OpeningFinished() const { return state_.openingFinished; }
    bool AdminRight() const { return state_.adminRight; }
    const FrameTexts& Texts() const { return state_.texts; }
    const std::string& LoadedLanguage() const { return state_.loadedLanguage; }
    const std::string& ResourceModuleName() const { return state_.moduleName; }
    const std::shared_ptr<StringResource>& ResApp() const { return state_.resApp; }
    const std::shared_ptr<StringResource>& ResUI() const { return state_.resUI; }
    const std::shared_ptr<StringResource>& ResTmpl() const { return state_.resTmpl; }
    // The child with that key (name, or name and index in parentheses); none when missing.
    platform::ui::Control* Child(const std::string& key) const;
    // The wrapper of that control in UIAppControls; none when missing.
    std::shared_ptr<platform::sdk::ACCPACControl> AppControl(const std::string& key) const;

    // Steps of the opening sequence the frame's tests drive on their own.
    void OpenUIApp();
    void LoadLanguageResources();

  protected:
    // Screen hooks every deliverable implements.
    void OpenDataSources() override = 0;
    bool InitScreen() override = 0;
    void CloseDataSources() override = 0;
    virtual void SetCaptions() = 0;
    virtual void ReleaseScreenObjects() = 0;
    virtual void SetScreenMenuHelpIDs() = 0;
    // Frame hooks a screen may fill.
    virtual void InitializeHook() {}
    virtual void InitializeControlsHook() {}
    void AfterSessionOpenedHook() override {}
    void AfterScreenOpenedHook() override {}
    void ClearScreenHook() override {}
    // File > Import of a screen that imports; runs only for a user who holds the import right.
    void ImportHook() override {}
    bool HasImport() const override { return false; }
    // File > Settings and File > Reset Defaults of a screen that has them; hidden otherwise.
    void SettingsHook() override {}
    bool HasSettings() const override { return false; }
    void ResetDefaultsHook() override {}
    bool HasResetDefaults() const override { return false; }
    // Asked before the screen closes, when no run is active; false keeps it open.
    virtual bool MayCloseHook() { return true; }
    // The standard access test: the administrator right, else the screen's security resource.
    bool CheckAccessRight() override;
    // For a screen that hosts another control: its minimum size, and a size asked of the
    // container, which answers with a resize that keeps the minimum.
    void SetMinimumSize(float width, float height);
    void RequestSize(float width, float height);
    // After the frame's resize has laid the children out.
    virtual void ResizeHook() {}

  private:
    const std::string& ErrorSource() const override { return constants_.className; }
    void StdErrorHandler(const platform::PlatformError& failure, ErrorForm form) override;

    // Initialize and properties.
    void AddStandardChildren();
    void DetectUserMode();
    void HideChildControls();
    void SetBuiltInTexts();
    void SetMenuHelpIDs();
    void ReleaseUIIcon() { uiIcon_.reset(); }
    void RaiseUIAppClosed() override;
    // Resources.
    std::string ChooseLanguage() const;
    void LoadResourceModules(const std::string& language);
    void LoadResourceTexts() override;
    // Layout: the container's resize event; a pending edit is saved first.
    void Resize();
    // Closed-UI display.
    void CreateClosedUIControls();
    void RemoveClosedUIControls();
    void ShowClosedDisplay(const std::string& message);
    void ShowInitFailure() override;
    void ShowResourcesMissing() override;
    void HideAndDisableChildren() override;
    // Closing and releasing.
    void EnableUI(bool open);
    void CloseScreenData();
    void ClearFieldControls();
    void ReleaseWrapperCollections();
    // Empties the collection, then releases it; failures dropped.
    template <typename Collection>
    void EmptyCollection(std::shared_ptr<Collection>& collection) {
        if (collection)
            platform::GuardedStep(constants_.className, [&] { RemoveEntries(*collection); });
        collection.reset();
    }
    void ReleaseSessionObjects();
    void ReleaseResources() override;
    bool DeferCloseDuringYield(bool hide);
    void RunPendingClose();

    ScreenConstants constants_;
    ScreenServices services_;
    ScreenNotices notices_;
    platform::ui::UserControl surface_;
    ScreenState state_;
    std::unique_ptr<ScreenProperties> properties_;
    std::unique_ptr<ScreenLayout> layout_;
    std::unique_ptr<ScreenMenus> menus_;
    std::unique_ptr<ScreenOpening> opening_;

    bool cancel_ = false;
    int mousePointer_ = 0;
    int yieldDepth_ = 0;
    bool closePending_ = false;
    bool hidePending_ = false;
    bool closePosted_ = false;
    // Expires with the control, so that work posted to the message loop can tell.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);

    std::unique_ptr<AccpacConnection> connection_;
    platform::ui::PicturePtr uiIcon_;
};

}  // namespace qz
