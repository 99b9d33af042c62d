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
// and message boxes). The control keeps the state they share, the resources and the closed-UI
// display, closing and releasing, and the cancel flag.
//
// A close request (CloseUIApp or Hide) that arrives through the message loop while the frame is
// yielding (inside CheckCancel or RefreshControl) does not release anything under the running
// code: it sets the cancel flag and is carried out once the run has unwound, from the message
// loop. Nothing throws out of a member the container calls, except Initialize, InitProperties
// and WriteProperties.
class ScreenControl {
  public:
    ScreenControl(ScreenConstants constants, ScreenServices services);
    virtual ~ScreenControl();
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

    // Interface methods.
    bool QueryCloseUIApp();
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

    // Interface properties; accessors swallow their failures.
    std::uint32_t BackColor() const;
    void SetBackColor(std::uint32_t color);
    int BackStyle() const;
    void SetBackStyle(int style);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    std::string CompanyID() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::shared_ptr<platform::ui::Font> Font() const;
    void SetFont(const std::shared_ptr<platform::ui::Font>& font);
    std::uint32_t ForeColor() const;
    void SetForeColor(std::uint32_t color);
    std::int32_t hWnd() const;
    std::uint32_t MaskColor() const;
    void SetMaskColor(std::uint32_t color);
    platform::ui::PicturePtr MaskPicture() const;
    void SetMaskPicture(platform::ui::PicturePtr picture);
    float MinimumHeight() const;
    float MinimumWidth() const;
    std::string ObjectHandle() const;
    void SetObjectHandle(const std::string& handle);
    std::string ObjectKey() const;
    void SetObjectKey(const std::string& key);
    platform::ui::PicturePtr Picture() const;
    void SetPicture(platform::ui::PicturePtr picture);
    bool Resizable() const;
    std::string ReturnValue() const { return {}; }
    bool RightToLeft() const;
    void SetRightToLeft(bool value);
    std::string ServerName() const;
    void SetServerName(const std::string& name);
    std::int32_t SessionID() const;
    void SetSessionID(std::int32_t id);
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    std::shared_ptr<ControlCollection> UIAppControls() const { return appControls_; }
    bool UIAppIsOpen() const { return uiAppIsOpen_; }
    std::shared_ptr<DBLinkCollection> UIDBLinks() const { return dbLinks_; }
    std::shared_ptr<DSControlCollection> UIDSControls() const { return dsControls_; }
    platform::ui::PicturePtr UIIcon() const { return uiIcon_; }
    std::string UIName() const { return texts_.uiName; }
    std::shared_ptr<Session> UISession() const { return session_; }

    // Operations the screen code of the deliverable uses.
    void BindDataSource(platform::ui::AccpacDataSource& dataSource, bool readOnly);
    void EnableUI(bool open);
    void RefreshControl();
    void ResetAdminRight() { adminRight_ = false; }
    const std::string& ProgramID() const { return constants_.programId; }
    void RaiseUIAppClosed();
    // Lets the message loop run once, then answers the cancel flag.
    bool CheckCancel();
    // Lets the message loop run once. Screen code that yields anywhere else (moving a grid's
    // active row, say) yields through here, so that a close request waits for the run.
    void YieldToMessageLoop();
    void ClearFieldControls();
    void ReleaseDBLinks();

    // Layout: the container's resize event; a pending edit is saved first.
    void Resize();
    void CommitActiveControl();
    // A Tag of exactly four characters, each T or F in either case.
    static bool IsLayoutTag(const std::string& tag);
    bool LayoutBuilt() const;
    const platform::sdk::LayoutTable& LayoutTable() const;
    // Menus: the container's ShowMenus, the right click and the context-menu key.
    void ShowMenus();
    void MouseDown(int button, float x, float y);
    void KeyUp(int keyCode);
    // The Customize box (administrators only) and the profile it leaves.
    void Customize();
    const std::string& WorkingProfile() const;
    void HideImportMenus();
    // The help file of the open screen; empty while it is closed.
    const std::string& HelpFile() const;
    // Shift+Tab into the control lands on its last field.
    void GotFocus();
    void LostFocus();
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

    bool UserMode() const { return userMode_; }
    bool OpeningFinished() const { return openingFinished_; }
    bool AdminRight() const { return adminRight_; }
    const FrameTexts& Texts() const { return texts_; }
    const std::string& LoadedLanguage() const { return loadedLanguage_; }
    const std::string& ResourceModuleName() const { return moduleName_; }
    const std::shared_ptr<StringResource>& ResApp() const { return resApp_; }
    const std::shared_ptr<StringResource>& ResUI() const { return resUI_; }
    const std::shared_ptr<StringResource>& ResTmpl() const { return resTmpl_; }
    // The child with that key (name, or name and index in parentheses); none when missing.
    platform::ui::Control* Child(const std::string& key) const;
    // The wrapper of that control in UIAppControls; none when missing.
    std::shared_ptr<platform::sdk::ACCPACControl> AppControl(const std::string& key) const;

    // Opening sequence.
    void OpenUIApp();
    void OpenSession();
    bool OpenScreen();
    void InitCompanyLinks();
    virtual bool CheckAccessRight();
    bool RunInitScreen();
    void LoadLanguageResources();
    void LoadResourceModules(const std::string& language);
    void LoadResourceTexts();
    // Closing.
    void CloseScreenData();

  protected:
    // Screen hooks every deliverable implements.
    virtual void OpenDataSources() = 0;
    virtual bool InitScreen() = 0;
    virtual void CloseDataSources() = 0;
    virtual void SetCaptions() = 0;
    virtual void ReleaseScreenObjects() = 0;
    virtual void SetScreenMenuHelpIDs() = 0;
    // Frame hooks a screen may fill.
    virtual void InitializeHook() {}
    virtual void InitializeControlsHook() {}
    virtual void AfterSessionOpenedHook() {}
    virtual void AfterScreenOpenedHook() {}
    virtual void ClearScreenHook() {}
    // File > Import of a screen that imports; runs only for a user who holds the import right.
    virtual void ImportHook() {}
    virtual bool HasImport() const { return false; }
    // File > Settings and File > Reset Defaults of a screen that has them; hidden otherwise.
    virtual void SettingsHook() {}
    virtual bool HasSettings() const { return false; }
    virtual void ResetDefaultsHook() {}
    virtual bool HasResetDefaults() const { return false; }

  private:
    friend class ScreenMenus;
    friend class ScreenOpening;
    enum class ErrorForm { Silent, SessionNoBox, SessionBox };

    // Runs step; a failure goes to the standard error handler in the given form (never raised).
    template <typename F>
    bool Guarded(ErrorForm form, F&& step) {
        platform::PlatformError failure;
        if (platform::GuardedStep(constants_.className, step, &failure)) return true;
        StdErrorHandler(failure, form);
        return false;
    }
    void StdErrorHandler(const platform::PlatformError& failure, ErrorForm form);

    // Initialize and properties.
    void AddStandardChildren();
    void DetectUserMode();
    void HideChildControls();
    void SetBuiltInTexts();
    void SetMenuHelpIDs();
    void ReleaseUIIcon() { uiIcon_.reset(); }
    // Resources.
    std::string ChooseLanguage() const;
    // Closed-UI display.
    void CreateClosedUIControls();
    void RemoveClosedUIControls();
    void ShowClosedDisplay(const std::string& message);
    void ShowInitFailure();
    void ShowResourcesMissing();
    void HideAndDisableChildren();
    // Closing and releasing.
    void ReleaseWrapperCollections();
    // Removes the first entry as many times as the collection holds entries.
    template <typename Collection>
    static void RemoveEntries(Collection& collection) {
        for (int n = collection.Count(); n > 0; --n) collection.Remove(1);
    }
    // Empties the collection, then releases it; failures dropped.
    template <typename Collection>
    void EmptyCollection(std::shared_ptr<Collection>& collection) {
        if (collection)
            platform::GuardedStep(constants_.className, [&] { RemoveEntries(*collection); });
        collection.reset();
    }
    void ReleaseSessionObjects();
    void ReleaseResources();
    bool DeferCloseDuringYield(bool hide);
    void RunPendingClose();

    ScreenConstants constants_;
    ScreenServices services_;
    ScreenNotices notices_;
    platform::ui::UserControl surface_;
    std::unique_ptr<ScreenProperties> properties_;
    std::unique_ptr<ScreenLayout> layout_;
    std::unique_ptr<ScreenOpening> opening_;
    std::unique_ptr<ScreenMenus> menus_;

    bool userMode_ = true;
    bool uiAppIsOpen_ = false;
    bool openingFinished_ = false;
    bool cancel_ = false;
    bool adminRight_ = false;
    int mousePointer_ = 0;
    int yieldDepth_ = 0;
    bool closePending_ = false;
    bool hidePending_ = false;
    bool closePosted_ = false;
    // Expires with the control, so that work posted to the message loop can tell.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);

    std::shared_ptr<SessionManager> sessionMgr_;
    std::shared_ptr<Session> session_;
    std::shared_ptr<DatabaseLinkService> companyLinkRW_;
    std::unique_ptr<AccpacConnection> connection_;

    std::shared_ptr<StringResource> resApp_;
    std::shared_ptr<StringResource> resUI_;
    std::shared_ptr<StringResource> resTmpl_;
    std::string loadedLanguage_;
    std::string moduleName_;
    FrameTexts texts_;

    std::shared_ptr<DBLinkCollection> dbLinks_;
    std::shared_ptr<DSControlCollection> dsControls_;
    std::shared_ptr<ControlCollection> appControls_;
    std::shared_ptr<ControlCollection> closedControls_;
    std::shared_ptr<platform::sdk::ACCPACCustCtls> customizable_;
    platform::ui::Control* closedFrame_ = nullptr;
    platform::ui::Control* closedLabel_ = nullptr;

    std::string companyId_;
    platform::ui::PicturePtr uiIcon_;
};

}  // namespace qz
