/*
 * Embeds another screen and steers it from outside. InitScreen checks the connection, the
 * application and the access rights, then CreateHostedScreen builds the control and connects its
 * events. The inner controls are reached only when the opened event arrives: UI_OnUIAppOpened
 * walks the wrapped levels and keeps plain pointers to the innermost screen's controls and data
 * sources. The hosted screen owns those objects, so RemoveHostedScreen clears the pointers before
 * it destroys hosted_. The finder button writes its choice back through the same pointers, and
 * closing is refused while the finder is open.
 */
#include "screens/shiptolocations/ExtendedShipToScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/NotesLauncher.h"
#include "frame/ScreenProperties.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACDSControls.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/UiServices.h"
#include "range/ScreenLinks.h"
#include "screens/shiptolocations/WrappedControlCreator.h"
#include "screens/shiptolocations/frmCustomerFinder.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kFinderButton = "btnCustomerFinder";
constexpr const char* kExtendedMenu = "mnuExtended";
constexpr const char* kLevelEntry = "mnuExt";

// Ignores ASCII case, so "onuiappopened" and "OnUIAppOpened" are the same event; control names are
// compared the same way.
bool Named(const std::string& event, const char* name) {
    return platform::os::AsciiUpper(event) == platform::os::AsciiUpper(name);
}

// Record changes of the customer that offer its notes.
bool OffersNotes(int reason) {
    // A reason outside this list, such as 7 or 10, leaves the notes closed.
    for (const int code : {3, 4, 5, 6, 8, 9, 11, 13})
        if (reason == code) return true;
    return false;
}

// Does not return, so callers may use the pointer they have just tested without a further check.
[[noreturn]] void Missing(const std::string& name) {
    throw platform::PlatformError(platform::errors::kObjectMissing, "AccpacQZ6108UICtrl",
                                  "The hosted screen has no " + name + ".");
}

}  // namespace

ExtendedShipToScreen::ExtendedShipToScreen(ScreenConstants constants, ScreenServices services)
    : CommandScreen(std::move(constants), std::move(services)) {}

// Covers a screen destroyed without ReleaseScreenObjects having run. After an earlier cleanup the
// pointers are already null and the entry counter is zero.
ExtendedShipToScreen::~ExtendedShipToScreen() { RemoveHostedScreen(); }

std::int16_t ExtendedShipToScreen::ClampSize(double size) {
    // NaN has to be caught first: it would pass through the clamp, and converting it to an integer
    // is undefined.
    if (std::isnan(size)) return 0;
    const double rounded = std::nearbyint(size);
    // The clamp comes before the cast because converting an out-of-range double is undefined.
    // 40000 becomes 32767 and -40000 becomes -32768. In the default rounding mode halves go to the
    // even number, so 2.5 gives 2.
    return static_cast<std::int16_t>(
        std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

std::string ExtendedShipToScreen::MenuCaption(const std::string& levelText) {
    // Only the first separator counts: "AR1600 - Ship-To - List" gives "Ship-To - List". The 3 is
    // the separator's length; a text without one is returned whole.
    const std::size_t separator = levelText.find(" - ");
    return separator == std::string::npos ? levelText : levelText.substr(separator + 3);
}

void ExtendedShipToScreen::InitializeControlsHook() {
    auto& extended = Surface().Add<ui::Menu>(kExtendedMenu);
    extended.SetCaption("&Extended Menu");
    extended.SetVisible(false);
    // Entry 0 is created once here and outlives the hosted screen. BuildExtendedMenu reuses it and
    // adds only the entries it cannot find.
    Surface().Add<ui::Menu>(kLevelEntry, 0, nullptr, &extended);
}

void ExtendedShipToScreen::OpenDataSources() {
    // This link serves the finder, which receives its address in btnCustomerFinder_Click. The
    // result is kept so that CloseDataSources closes only a link that was opened.
    sqlLinkOpen_ = sqlLink_.OPEN_(Connection());
    if (!sqlLinkOpen_)
        throw platform::PlatformError(platform::errors::kObjectMissing, "AccpacQZ6108UICtrl",
                                      "The company link for queries could not be opened.");
}

void ExtendedShipToScreen::CloseDataSources() {
    if (sqlLinkOpen_) sqlLink_.CLOSE_();
    // Resetting the flag keeps a second call from closing the link again.
    sqlLinkOpen_ = false;
}

void ExtendedShipToScreen::SetCaptions() {
    SetMenuCaptions({{"Help_Contents", 22638}, {"Help_Web", 22212}});
    SetCaption(kExtendedMenu, App(22884));
}

// The checks build on each other: the connection must exist before its company link is asked for,
// and the link before the application and the rights. Each refusal reports its own message and
// returns false before anything is hosted.
bool ExtendedShipToScreen::InitScreen() {
    AccpacConnection& connection = Connection();
    if (!connection.INICreate()) {
        PutErrorAndShow(Globals::FormatString(App(26022), connection.ProductName()));
        return false;
    }
    auto link = connection.CompanyDBLinkRO();
    // A missing link and an inactive application give the same message. The null tests must stand
    // first, since the last one dereferences the platform link.
    if (!link || link->Platform() == nullptr || !Globals::IsAppActive(*link->Platform(), "AR")) {
        PutErrorAndShow(App(26006));
        return false;
    }
    // Either right is enough; the screen is refused only when both are absent. Both names are
    // padded with blanks to ten characters.
    if (!link->AccessRight("ARCUST    ") && !link->AccessRight("ARCOMUI   ")) {
        PutErrorAndShow(App(26231));
        return false;
    }
    SetVisibleFlag("APP_Close_Button", false);
    SetVisibleFlag("cmdCancel", false);  // the screen has no run to cancel
    // Creation can fail after the extender and the finder button were added, so the partial setup
    // is removed here. The errors queued by WrappedControlCreator are shown first.
    if (!CreateHostedScreen()) {
        connection.ShowErrors();
        RemoveHostedScreen();
        return false;
    }
    // Drops whatever the successful start left in the error queue, so that it does not appear with
    // a later message.
    connection.ClearErrors();
    return true;
}

// Returns false without cleaning up; InitScreen does that. The hosted control gets its events
// connected before its handle, session, server and visibility are set.
bool ExtendedShipToScreen::CreateHostedScreen() {
    platform::os::Registry* registry =
        Services().registry ? Services().registry->Platform() : nullptr;
    if (registry == nullptr) return false;
    auto& extender = Surface().Add<ui::PictureBox>(kExtender);
    AddFinderButton();
    hosted_ = WrappedControlCreator(Connection(), *registry)
                  .Create(kHostedRotoId, Properties().SessionID(), Surface(), extender);
    if (hosted_ == nullptr) return false;
    extender.Move(1, 1, Surface().ScaleWidth(), Surface().ScaleHeight());
    hosted_->SetFont(Properties().Font());
    SetMinimumSize(static_cast<float>(hosted_->MinimumWidth()),
                   static_cast<float>(hosted_->MinimumHeight()));
    RequestSize(50, 50);
    // Connected before the settings below, so that an event raised while they are applied,
    // including the opened event, is not lost.
    hosted_->SetEventSink(
        [this](const std::string& event, platform::sdk::EventParameters& parameters) {
            RelayHostedEvent(event, parameters);
        });
    hosted_->SetObjectHandle(Connection().ObjectHandle());
    hosted_->SetSessionID(Connection().SignonID());
    // Without a session object the server name comes from the screen's own properties.
    hosted_->SetServerName(Connection().Session() ? Connection().Session()->ServerName()
                                                  : Properties().ServerName());
    hosted_->SetVisible(true);
    return true;
}

// Events are told apart by name and their arguments read by name; an event not listed here is
// ignored.
void ExtendedShipToScreen::RelayHostedEvent(const std::string& event,
                                            platform::sdk::EventParameters& parameters) {
    if (Named(event, "OnUIForceSize")) {
        std::int16_t width = ClampSize(parameters.Get("sNewWidth").ToDouble());
        std::int16_t height = ClampSize(parameters.Get("sNewHeight").ToDouble());
        UI_OnUIForceSize(width, height);
    } else if (Named(event, "OnUIAppOpened")) {
        UI_OnUIAppOpened();
    } else if (Named(event, "OnUIAppClosed")) {
        CloseOnHostedClose();
    } else if (Named(event, "BeforeCtlClick")) {
        const std::string control = parameters.Get("strCtlName").ToText();
        // Clicks on other controls return with pStatus untouched, so the hosted screen handles
        // them itself.
        if (!Named(control, "cmdOpen") && !Named(control, "cmdNew")) return;
        parameters.Set("pStatus", platform::Variant(1));
        // Field 2 of the ship-to source is the location code. Until the hosted screen has opened
        // there is no source, and an empty code is passed.
        LaunchQZShipToLocation(shipTos_ != nullptr ? shipTos_->Fields().ByNumber(2).Value().ToText()
                                                   : "");
    } else if (Named(event, "OnPopupOpened")) {
        platform::sdk::ACCPACDSControls sources;
        platform::sdk::ACCPACControls controls;
        std::string caption = parameters.Get("strPopupCaption").ToText();
        platform::ui::PicturePtr icon;
        FireOnPopupOpened(parameters.Get("strPopupName").ToText(), sources, controls, caption,
                          icon);
    } else if (Named(event, "OnPopupClosed")) {
        FireOnPopupClosed(parameters.Get("strPopupName").ToText());
    }
}

// The hosted screen asks for a size: this screen takes it (its resize keeps the minimum and
// sizes the hosted screen) and asks its container for it.
void ExtendedShipToScreen::UI_OnUIForceSize(std::int16_t& width, std::int16_t& height) {
    platform::GuardedStep("AccpacQZ6108UICtrl", [&] { Surface().Size(width, height); });
    RequestSize(width, height);
}

// The hosted screen fills this one.
void ExtendedShipToScreen::ResizeHook() {
    if (hosted_ == nullptr) return;
    ui::Control& extender = hosted_->Extender();
    // Keeps the position set at creation and changes only the size. Resizes before the hosted
    // screen exists are ignored above.
    extender.Move(extender.Left(), extender.Top(), Surface().ScaleWidth(), Surface().ScaleHeight());
}

// The hosted screen closed itself: this screen closes as its Close command does, once the
// hosted screen's event has returned.
void ExtendedShipToScreen::CloseOnHostedClose() {
    // Closing destroys the hosted screen, which must not happen while its own event handler is
    // still on the stack; posting lets that handler return first. Without a message loop the close
    // runs at once.
    ui::UiServices* services = Surface().Services();
    auto close = [this] {
        // The open state is tested when the posted call runs, because the screen may have been
        // closed by then. QueryCloseUIApp can still refuse.
        if (UIAppIsOpen() && QueryCloseUIApp()) CloseUIApp();
    };
    if (services != nullptr && services->messageLoop != nullptr)
        services->messageLoop->Post(close);
    else
        close();
}

void ExtendedShipToScreen::UI_OnUIAppOpened() {
    // Has to run first: it fills the level maps for the menu and sets baseObject_ for the lookups
    // below. The menu is built before the null test, so the levels that were found are listed even
    // when the innermost object is missing.
    GetBaseObject();
    BuildExtendedMenu();
    if (baseObject_ == nullptr) Missing("base object");
    shipToList_ = baseObject_->UIAppControl("vlARCSP");
    if (shipToList_ == nullptr) Missing("vlARCSP");
    customers_ = baseObject_->UIDSControl("dsARCUS");
    if (customers_ == nullptr) Missing("dsARCUS");
    shipTos_ = baseObject_->UIDSControl("dsARCSP");
    if (shipTos_ == nullptr) Missing("dsARCSP");
    // Connected only after the required objects were found. The handler captures this screen, so
    // RemoveHostedScreen disconnects it before letting the source go.
    customers_->OnRecordChanged = [this](int reason) { CustomerChanged(reason); };
    PlaceFinderButton();
}

// Added after the hosted screen's extender so that it lies above it; hidden until the hosted
// screen has opened.
void ExtendedShipToScreen::AddFinderButton() {
    auto& finder = Surface().Add<ui::CommandButton>(kFinderButton);
    // A provisional place: PlaceFinderButton later replaces left, top and height, while the width
    // of 1350 stays.
    finder.Move(900, 525, 1350, 315);
    finder.SetCaption("...");
    finder.OnClick = [this] { btnCustomerFinder_Click(); };
    SetVisibleFlag(kFinderButton, false);
    SetEnabledFlag(kFinderButton, false);
}

// The finder button lies over the hosted customer field's caption, in the field's place and
// height, with its own width; it shows once the hosted screen is there.
void ExtendedShipToScreen::PlaceFinderButton() {
    const ui::Control* field = baseObject_->UIAppControl("fecARCSP_Idcust");
    // Throws before the button is touched, so a missing field leaves it hidden and disabled.
    if (field == nullptr) Missing("fecARCSP_Idcust");
    ui::Control& finder = Surface().Get(kFinderButton);
    finder.SetCaption(field->Caption());
    finder.Move(field->Left(), field->Top(), finder.Width(), field->Height());
    SetVisibleFlag(kFinderButton, true);
    SetEnabledFlag(kFinderButton, true);
}

// Follows the wrapped objects inwards and numbers them from 0 for the outermost. If the hosted
// screen wraps nothing, only level 0 is recorded and baseObject_ is the hosted screen itself.
void ExtendedShipToScreen::GetBaseObject() {
    wrappedLevels_.clear();
    levelCaptions_.clear();
    baseObject_ = GetWrappedObject();
    wrappedObjectId_ = GetWrappedObjectID();
    while (baseObject_ != nullptr) {
        // The map's size before the insert is the next free level: 0 on the first pass, 1 on the
        // second.
        const int level = static_cast<int>(wrappedLevels_.size());
        wrappedLevels_[level] = baseObject_;
        levelCaptions_[level] = wrappedObjectId_ + " - " + baseObject_->UIName();
        // An empty optional and a null pointer differ: the first ends the walk with baseObject_ at
        // the innermost screen, the second ends the loop with baseObject_ null, which
        // UI_OnUIAppOpened reports as missing.
        const std::optional<platform::sdk::HostedUI*> inner = baseObject_->GetWrappedObject();
        if (!inner) return;  // a platform screen: the innermost level
        baseObject_ = *inner;
        wrappedObjectId_ = baseObject_ ? baseObject_->GetWrappedObjectID().value_or("") : "";
    }
}

void ExtendedShipToScreen::BuildExtendedMenu() {
    auto& extended = Surface().GetAs<ui::Menu>(kExtendedMenu);
    for (const auto& [level, text] : levelCaptions_) {
        ui::Control* entry = Surface().Find(kLevelEntry, level);
        if (entry == nullptr) {
            entry = &Surface().Add<ui::Menu>(kLevelEntry, level, nullptr, &extended);
            // Remembers the highest entry added here, so that RemoveHostedScreen knows how many to
            // take away.
            extendedEntries_ = std::max(extendedEntries_, level);
        }
        entry->SetCaption(MenuCaption(text));
        // Captures the level number, not the object: entry 0 outlives the hosted screen, and a
        // stored pointer would dangle. After cleanup the lookup finds nothing and the click does
        // nothing.
        entry->OnClick = [this, at = level] {
            const auto found = wrappedLevels_.find(at);
            if (found != wrappedLevels_.end() && found->second != nullptr)
                found->second->ShowMenus();
        };
    }
    extended.SetVisible(!levelCaptions_.empty());
}

void ExtendedShipToScreen::LaunchQZShipToLocation(const std::string& shipToCode) {
    // A refusal skips both the launch and AfterClick.
    if (!BeforeClick("LaunchQZShipToLocation")) return;
    platform::GuardedStep("AccpacQZ6108UICtrl", [&] {
        std::vector<std::string> values{"", ""};
        // Both values stay empty unless the customer record exists, so a ship-to code is not
        // passed on without its customer.
        if (customers_ != nullptr && customers_->Exists())
            values = {customers_->Fields().ByNumber(1).Value().ToText(), shipToCode};
        ScreenLinks::LaunchModal(*this, "QZ6207", {"CUSTOMER", "SHIPTO"}, values);
    });
    AfterClick("LaunchQZShipToLocation");
}

void ExtendedShipToScreen::btnCustomerFinder_Click() {
    std::unique_ptr<ui::Form> form = std::make_unique<frmCustomerFinder>();
    auto& finder = static_cast<frmCustomerFinder&>(*form);
    finder.SetServices(Services().ui);
    if (!QZ::PrepareForm(&Connection(), finder, {3, QZ::StartUpPosition::CenterOwner})) return;
    finder.SetconAccpac(&Connection());
    finder.Setlink(&sqlLink_);
    // While the modal finder runs, this flag makes QueryCloseUIApp refuse, so the hosted controls
    // are still there for the choice.
    finderOpen_ = true;
    platform::GuardedStep("AccpacQZ6108UICtrl", [&] { finder.Show(true); });
    finderOpen_ = false;
    // The choice must be read before the form is unloaded, since finder is only a reference into
    // it.
    PutFinderChoice(finder.Customer(), finder.ShipTo());
    QZ::SaveFormAndUnload(&Connection(), form);
}

// The chosen customer goes into the hosted customer field, which loads it; a ship-to location
// is then read into the hosted ship-to source.
void ExtendedShipToScreen::PutFinderChoice(const std::string& customer, const std::string& shipTo) {
    // An empty customer means that nothing was chosen, and the hosted screen keeps its record.
    if (customer.empty() || baseObject_ == nullptr) return;
    platform::GuardedStep("AccpacQZ6108UICtrl", [&] {
        ui::Control* field = baseObject_->UIAppControl("fecARCSP_Idcust");
        if (field == nullptr) Missing("fecARCSP_Idcust");
        // The customer goes first, because the ship-to location read below belongs to it.
        field->SetValue(platform::Variant(customer));
        if (!shipTo.empty() && shipTos_ != nullptr) {
            // The code is put in without verification and serves as the key for the Read that
            // follows.
            shipTos_->Fields().ByNumber(2).PutWithoutVerification(platform::Variant(shipTo));
            shipTos_->Read();
        }
    });
}

void ExtendedShipToScreen::CustomerChanged(int reason) {
    if (hosted_ == nullptr || customers_ == nullptr || !OffersNotes(reason)) return;
    NotesLauncher::ForThisProcess().ShowNotes(Connection(), Properties().ObjectHandle(),
                                              NotesLauncher::kCustomer,
                                              customers_->Fields().ByNumber(1).Value().ToText());
}

bool ExtendedShipToScreen::QueryCloseUIApp() {
    if (finderOpen_) return false;
    if (hosted_ == nullptr) return ScreenControl::QueryCloseUIApp();
    // Starts as a refusal, so the screen stays open if the hosted screen gives no answer.
    bool answer = false;
    platform::GuardedStep("AccpacQZ6108UICtrl", [&] {
        // The innermost screen is asked directly; until the opened event has set it, the outer
        // hosted control answers.
        answer =
            baseObject_ != nullptr ? baseObject_->QueryCloseUIApp() : hosted_->QueryCloseUIApp();
    });
    return answer;
}

void ExtendedShipToScreen::ReleaseScreenObjects() { RemoveHostedScreen(); }

void ExtendedShipToScreen::RemoveHostedScreen() {
    // The order matters: the handler is disconnected while the source still exists, the borrowed
    // pointers are cleared, and only then is their owner destroyed.
    if (customers_ != nullptr) customers_->OnRecordChanged = nullptr;
    shipToList_ = nullptr;
    customers_ = nullptr;
    shipTos_ = nullptr;
    baseObject_ = nullptr;
    wrappedLevels_.clear();
    levelCaptions_.clear();
    hosted_.reset();
    if (Surface().Find(kFinderButton) != nullptr) Surface().Remove(kFinderButton);
    // The extender goes after the hosted control that was created on it.
    Surface().Remove(kExtender);
    // Counts down to 1 and leaves entry 0 in place. With levels 0 to 2 the counter is 2, so
    // entries 2 and 1 are removed.
    for (; extendedEntries_ > 0; --extendedEntries_)
        Surface().Remove(kLevelEntry, extendedEntries_);
    if (ui::Control* extended = Surface().Find(kExtendedMenu)) extended->SetVisible(false);
}

}  // namespace qz
