#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/HostedUI.h"

namespace platform::ui {
class Container;
class ListView;
}  // namespace platform::ui

namespace qz::desktop {

class LaunchedScreenSession;

// The platform's Receivables Ship-To Locations screen (AR1600) as a control another screen
// creates by its class: its controls sit on the host's surface inside the extender. Data
// sources dsARCUS (customers, AR0024) and dsARCSP (ship-to locations, AR0023); the customer
// field fecARCSP_Idcust (an entry, or a Value set by the host, loads the customer and lists its
// ship-to locations in vlARCSP; choosing one reads it into dsARCSP); Open, New and Close.
// Events (by name, parameters by name): OnUIAppOpened, OnUIAppClosed, OnUIForceSize
// (sNewWidth, sNewHeight), BeforeCtlClick (strCtlName, pStatus by reference: 1 drops the
// command), AfterCtlClick, OnPopupOpened and OnPopupClosed around its popup menu.
class ShipToLocationsScreen : public platform::sdk::HostedUI {
  public:
    static constexpr const char* kUIName = "Ship-To Locations";
    static constexpr double kMinimumWidth = 9000;
    static constexpr double kMinimumHeight = 5400;

    ShipToLocationsScreen(platform::ui::Container& host, platform::ui::Control& extender);
    ~ShipToLocationsScreen() override;

    // Makes the class one the program can create (platform::sdk::ControlClasses).
    static void Register();

    void SetEventSink(EventSink sink) override { sink_ = std::move(sink); }
    void SetRotoId(const std::string& rotoId) override { rotoId_ = rotoId; }
    void SetObjectHandle(const std::string& handle) override { handle_ = handle; }
    void SetSessionID(std::int32_t id) override { signonId_ = id; }
    void SetServerName(const std::string& name) override { serverName_ = name; }
    void SetFont(const std::shared_ptr<platform::ui::Font>& font) override;
    double MinimumWidth() const override { return kMinimumWidth; }
    double MinimumHeight() const override { return kMinimumHeight; }
    std::string UIName() const override { return kUIName; }
    platform::ui::Control& Extender() override { return extender_; }
    void SetVisible(bool visible) override;
    bool QueryCloseUIApp() override { return true; }
    void ShowMenus() override;
    platform::ui::Control* UIAppControl(const std::string& name) const override;
    platform::ui::AccpacDataSource* UIDSControl(const std::string& name) const override;

  private:
    void AddControls();
    template <typename T>
    T& Add(const std::string& name, double left, double top, double width, double height);
    void Open();
    void Close();
    void LoadCustomer(const std::string& customer);
    void ChooseShipTo(int index);
    // BeforeCtlClick, the command unless the host dropped it, AfterCtlClick.
    void RunCommand(const std::string& control, void (ShipToLocationsScreen::*command)());
    void Raise(const std::string& event, platform::sdk::EventParameters& parameters);
    void Raise(const std::string& event,
               std::vector<std::pair<std::string, platform::Variant>> parameters = {});
    void Report(const std::string& text);
    void NoCommand() {}

    platform::ui::Container& host_;
    platform::ui::Control& extender_;
    std::vector<std::string> created_;
    EventSink sink_;
    std::string rotoId_;
    std::string handle_;
    std::int32_t signonId_ = 0;
    std::string serverName_;
    std::unique_ptr<LaunchedScreenSession> session_;
    bool open_ = false;
};

}  // namespace qz::desktop
