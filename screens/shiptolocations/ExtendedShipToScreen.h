#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "frame/CommandScreen.h"
#include "frame/DBLink.h"
#include "platform/sdk/HostedUI.h"

namespace platform::ui {
class AccpacDataSource;
class Control;
}  // namespace platform::ui

namespace qz {

// Extended Ship-To Locations: hosts the platform's Ship-To Locations screen (AR1600), relays
// its events, redirects its Open and New to the family's ship-to screen (QZ6207), offers the
// notes of the customer it moves to, and adds the Extended menu of the levels it wraps.
class ExtendedShipToScreen : public CommandScreen {
  public:
    static constexpr const char* kHostedRotoId = "AR1600";
    static constexpr const char* kExtender = "AccpacWrappedControl";

    ExtendedShipToScreen(ScreenConstants constants, ScreenServices services);
    ~ExtendedShipToScreen() override;

    std::string GetWrappedObjectID() const { return kHostedRotoId; }
    platform::sdk::HostedUI* GetWrappedObject() const { return hosted_.get(); }
    platform::ui::AccpacDataSource* adsARCUS() const { return customers_; }
    platform::ui::AccpacDataSource* adsARCSP() const { return shipTos_; }
    // The hosted screen's resize request, kept within 16-bit sizes.
    void UI_OnUIForceSize(std::int16_t& width, std::int16_t& height);
    // Refused while the finder is open; otherwise the hosted screen's answer.
    bool QueryCloseUIApp() override;
    void UI_OnUIAppOpened();
    void AddFinderButton();
    void PlaceFinderButton();
    // The level texts of the Extended menu, by level.
    const std::map<int, std::string>& LevelCaptions() const { return levelCaptions_; }
    // The text after the first " - ": the whole screen name of a level's text.
    static std::string MenuCaption(const std::string& levelText);
    // A size given as a floating-point number, rounded and kept within the 16-bit range.
    static std::int16_t ClampSize(double size);

  protected:
    void ResizeHook() override;
    void InitializeControlsHook() override;
    void OpenDataSources() override;
    bool InitScreen() override;
    void CloseDataSources() override;
    void SetCaptions() override;
    void ReleaseScreenObjects() override;
    void SetScreenMenuHelpIDs() override {}

  private:
    bool CreateHostedScreen();
    void RelayHostedEvent(const std::string& event, platform::sdk::EventParameters& parameters);
    void CloseOnHostedClose();
    void GetBaseObject();
    void BuildExtendedMenu();
    void LaunchQZShipToLocation(const std::string& shipToCode);
    void CustomerChanged(int reason);
    void btnCustomerFinder_Click();
    void PutFinderChoice(const std::string& customer, const std::string& shipTo);
    void RemoveHostedScreen();

    DBLink sqlLink_;
    bool sqlLinkOpen_ = false;
    bool finderOpen_ = false;
    std::unique_ptr<platform::sdk::HostedUI> hosted_;
    platform::sdk::HostedUI* baseObject_ = nullptr;
    std::map<int, platform::sdk::HostedUI*> wrappedLevels_;
    std::map<int, std::string> levelCaptions_;
    std::string wrappedObjectId_;
    platform::ui::AccpacDataSource* customers_ = nullptr;
    platform::ui::AccpacDataSource* shipTos_ = nullptr;
    platform::ui::Control* shipToList_ = nullptr;
    int extendedEntries_ = 0;
};

}  // namespace qz
