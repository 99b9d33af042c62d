#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/EventParameters.h"

namespace platform::ui {
class AccpacDataSource;
class Control;
class Font;
}  // namespace platform::ui

namespace platform::sdk {

// A platform screen control created inside another control by its ProgID, as the hosting
// control reaches it: its controls sit on the host's surface inside its extender control
// (they leave it when the object is destroyed), every event arrives at one sink by name.
class HostedUI {
  public:
    using EventSink = std::function<void(const std::string& event, EventParameters& parameters)>;

    virtual ~HostedUI() = default;

    virtual void SetEventSink(EventSink sink) = 0;
    virtual void SetRotoId(const std::string& rotoId) = 0;
    virtual void SetObjectHandle(const std::string& handle) = 0;
    virtual void SetSessionID(std::int32_t id) = 0;
    virtual void SetServerName(const std::string& name) = 0;
    virtual void SetFont(const std::shared_ptr<ui::Font>& font) = 0;
    virtual double MinimumWidth() const = 0;
    virtual double MinimumHeight() const = 0;
    virtual std::string UIName() const = 0;
    // The control the host places and sizes; the hosted controls sit in it.
    virtual ui::Control& Extender() = 0;
    // Showing it opens the screen on the session; it raises OnUIAppOpened once open.
    virtual void SetVisible(bool visible) = 0;
    virtual bool QueryCloseUIApp() = 0;
    // Shows the screen's own popup menu.
    virtual void ShowMenus() = 0;
    // Its controls and data sources by name; nullptr when it has none of that name.
    virtual ui::Control* UIAppControl(const std::string& name) const = 0;
    virtual ui::AccpacDataSource* UIDSControl(const std::string& name) const = 0;
    // The UI this one wraps and its roto id; none when the object has no such members (a
    // platform screen), nullptr when it wraps nothing yet.
    virtual std::optional<HostedUI*> GetWrappedObject() { return std::nullopt; }
    virtual std::optional<std::string> GetWrappedObjectID() { return std::nullopt; }
};

}  // namespace platform::sdk
