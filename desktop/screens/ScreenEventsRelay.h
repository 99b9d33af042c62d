/*
 * Declares the link between a screen control, which raises events through qz::ScreenEvents, and
 * the container, which listens through ContainerEvents. Events without arguments are forwarded
 * right here with an empty argument list; those with arguments are converted in the source file.
 * The relay keeps no state besides the reference to its container.
 */
#pragma once

#include "desktop/ContainerEvents.h"
#include "frame/ScreenEvents.h"

namespace qz::desktop {

// Hands a screen control's events to the desktop's container events, by name with their text
// arguments. The object handle of OnLaunchObject is not passed on: it is a sign-on credential.
class ScreenEventsRelay : public qz::ScreenEvents {
  public:
    explicit ScreenEventsRelay(ContainerEvents& events) : events_(events) {}

    void AfterCtlClick(const std::string& strFormName, const std::string& strCtlName) override;
    // pStatus is the way back: it receives the container's answer to whether the command may run.
    void BeforeCtlClick(const std::string& strFormName, const std::string& strCtlName,
                        std::int32_t& pStatus) override;
    void BeforeUIAppClosed() override { events_.Notify("BeforeUIAppClosed", {}); }
    void BeforeUIAppOpened() override { events_.Notify("BeforeUIAppOpened", {}); }
    void CloseSplashScreen() override { events_.Notify("CloseSplashScreen", {}); }
    void OnLaunchObject(const std::string& strTargetClass, const std::string& strCodebase,
                        const std::string& strObjectHandle) override;
    void OnLaunchURL(const std::string& strURL) override;
    void OnPopupClosed(const std::string& strPopupName) override;
    void OnPopupOpened(const std::string& strPopupName, DSControlCollection& popupDSs,
                       ControlCollection& popupCtls, std::string& strPopupCaption,
                       platform::ui::PicturePtr& icoPopup) override;
    void OnUIAppClosed() override { events_.Notify("OnUIAppClosed", {}); }
    void OnUIAppOpened() override { events_.Notify("OnUIAppOpened", {}); }
    void OnUIForceSize(float sNewWidth, float sNewHeight, float sTwipsPerPixelX,
                       float sTwipsPerPixelY) override;
    void PropertyChanged(const std::string& propertyName) override;

  private:
    // Not owned; the container's events must outlive the relay and the control that raises events
    // through it.
    ContainerEvents& events_;
};

}  // namespace qz::desktop
