/*
 * Turns the typed events of a screen control into named events with text arguments for the
 * desktop's container. Nearly all of them go one way, through Notify, with each value under a
 * fixed key; numbers are first made into text by Number. BeforeCtlClick is the exception, since it
 * brings an answer back to the screen. Nothing is stored or queued here, so an event reaches the
 * container before the screen's call returns.
 */
#include "desktop/screens/ScreenEventsRelay.h"

#include <cstdio>

namespace qz::desktop {

namespace {

// %g keeps six significant digits and drops trailing zeros: 15 gives "15", 1234.5 gives "1234.5"
// and 1234567 gives "1.23457e+06". The longest such text fits well within 32 characters.
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

void ScreenEventsRelay::AfterCtlClick(const std::string& strFormName,
                                      const std::string& strCtlName) {
    events_.Notify("AfterCtlClick", {{"form", strFormName}, {"control", strCtlName}});
}

void ScreenEventsRelay::BeforeCtlClick(const std::string& strFormName,
                                       const std::string& strCtlName, std::int32_t& pStatus) {
    // The container's answer overwrites whatever pStatus held, and the screen reads it as soon as
    // this returns.
    pStatus = events_.BeforeCtlClick(strFormName, strCtlName);
}

void ScreenEventsRelay::OnLaunchObject(const std::string& strTargetClass,
                                       const std::string& strCodebase,
                                       const std::string& /*strObjectHandle*/) {
    events_.Notify("OnLaunchObject", {{"targetClass", strTargetClass}, {"codebase", strCodebase}});
}

void ScreenEventsRelay::OnLaunchURL(const std::string& strURL) {
    events_.Notify("OnLaunchURL", {{"url", strURL}});
}

void ScreenEventsRelay::OnPopupClosed(const std::string& strPopupName) {
    events_.Notify("OnPopupClosed", {{"popup", strPopupName}});
}

// Only the name and the caption can travel as text, so the collections and the picture stay
// behind. The caption is passed by reference but only read, so the screen gets it back unchanged.
void ScreenEventsRelay::OnPopupOpened(const std::string& strPopupName,
                                      DSControlCollection& /*popupDSs*/,
                                      ControlCollection& /*popupCtls*/,
                                      std::string& strPopupCaption,
                                      platform::ui::PicturePtr& /*icoPopup*/) {
    events_.Notify("OnPopupOpened", {{"popup", strPopupName}, {"caption", strPopupCaption}});
}

void ScreenEventsRelay::OnUIForceSize(float sNewWidth, float sNewHeight, float sTwipsPerPixelX,
                                      float sTwipsPerPixelY) {
    events_.Notify("OnUIForceSize", {{"width", Number(sNewWidth)},
                                     {"height", Number(sNewHeight)},
                                     {"twipsPerPixelX", Number(sTwipsPerPixelX)},
                                     {"twipsPerPixelY", Number(sTwipsPerPixelY)}});
}

void ScreenEventsRelay::PropertyChanged(const std::string& propertyName) {
    events_.Notify("PropertyChanged", {{"property", propertyName}});
}

}  // namespace qz::desktop
