#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/ScreenServices.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACDSControls.h"
#include "platform/sdk/KeyedCollection.h"
#include "platform/ui/Font.h"

namespace qz {

using ControlCollection = platform::sdk::ACCPACControls;
using DSControlCollection = platform::sdk::ACCPACDSControls;
// The control's database links under their keys.
class DBLinkCollection
    : public platform::sdk::KeyedCollection<std::shared_ptr<DatabaseLinkService>> {
  public:
    DBLinkCollection() : KeyedCollection("ACCPACDBLinks") {}
};

// The container's side of a screen control: its events, its ambient properties and its
// property-change notices. Every member has an empty default.
class ScreenEvents {
  public:
    virtual ~ScreenEvents() = default;
    virtual void AfterCtlClick(const std::string& /*strFormName*/,
                               const std::string& /*strCtlName*/) {}
    virtual void BeforeCtlClick(const std::string& /*strFormName*/,
                                const std::string& /*strCtlName*/, std::int32_t& /*pStatus*/) {}
    virtual void BeforeUIAppClosed() {}
    virtual void BeforeUIAppOpened() {}
    virtual void CloseSplashScreen() {}
    virtual void OnLaunchObject(const std::string& /*strTargetClass*/,
                                const std::string& /*strCodebase*/,
                                const std::string& /*strObjectHandle*/) {}
    virtual void OnLaunchURL(const std::string& /*strURL*/) {}
    virtual void OnPopupClosed(const std::string& /*strPopupName*/) {}
    virtual void OnPopupOpened(const std::string& /*strPopupName*/,
                               DSControlCollection& /*popupDSs*/, ControlCollection& /*popupCtls*/,
                               std::string& /*strPopupCaption*/,
                               platform::ui::PicturePtr& /*icoPopup*/) {}
    virtual void OnUIAppClosed() {}
    virtual void OnUIAppOpened() {}
    virtual void OnUIForceSize(float /*sNewWidth*/, float /*sNewHeight*/, float /*sTwipsPerPixelX*/,
                               float /*sTwipsPerPixelY*/) {}
    // The ambient UserMode; throws PlatformError 398 while the control has no client site.
    virtual bool AmbientUserMode() { return true; }
    virtual void PropertyChanged(const std::string& /*propertyName*/) {}
};

// The container's property bag. Reads answer the default for a value not stored.
class PropertyBag {
  public:
    virtual ~PropertyBag() = default;
    virtual platform::Variant ReadProperty(const std::string& name,
                                           const platform::Variant& defaultValue) = 0;
    virtual void WriteProperty(const std::string& name, const platform::Variant& value,
                               const platform::Variant& defaultValue) = 0;
    virtual std::shared_ptr<platform::ui::Font> ReadFont(const std::string& name) = 0;
    virtual void WriteFont(const std::string& name,
                           const std::shared_ptr<platform::ui::Font>& font) = 0;
    virtual platform::ui::PicturePtr ReadPicture(const std::string& name) = 0;
    virtual void WritePicture(const std::string& name, const platform::ui::PicturePtr& picture) = 0;
};

}  // namespace qz
