/*
 * Lists a customer's ship-to locations with controls placed in a host's container, and tells the
 * host what happens through events. Becoming visible opens a session and connects two data
 * sources; a value put into the customer field then loads the name and the list, and choosing a
 * row reads that location. The sources hold the current customer and location between these steps.
 * Button clicks pass through RunCommand, where the host can stop them. The names of the created
 * controls are kept in order, for lookup, fonts and removal.
 */
#include "desktop/erpscreens/ShipToLocationsScreen.h"

#include <functional>

#include "desktop/LaunchedScreenSession.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/ScreenClasses.h"
#include "platform/sdk/ControlClasses.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Container.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

namespace ui = platform::ui;

namespace {

constexpr const char* kPopupMenu = "popmnuAR1600";

// The customer field: every value put into it, by the user or by code, loads that customer.
class CustomerField : public ui::AccpacFieldEditControl {
  public:
    CustomerField(std::string name, int index)
        : ui::AccpacFieldEditControl(std::move(name), index) {}
    void SetValue(const platform::Variant& value) override {
        // The value is stored before the callback runs, because the callback reads the field's
        // text.
        ui::AccpacFieldEditControl::SetValue(value);
        if (OnValueSet) OnValueSet();
    }
    std::function<void()> OnValueSet;
};

// Makes a quoted literal for a browse filter: 1200 becomes "1200", and a quote inside the text
// gets a backslash before it.
std::string FilterText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

ShipToLocationsScreen::ShipToLocationsScreen(ui::Container& host, ui::Control& extender)
    : host_(host), extender_(extender) {
    AddControls();
}

// Released by its host, it tells the host nothing more.
ShipToLocationsScreen::~ShipToLocationsScreen() {
    sink_ = nullptr;
    // Closing comes before the removal because it finds the data sources by name in the host. The
    // guard keeps an error from leaving the destructor.
    platform::GuardedStep("AR1600", [this] { Close(); });
    // Removed in reverse order of creation, so the popup's entry goes before the menu it belongs
    // to.
    for (auto name = created_.rbegin(); name != created_.rend(); ++name) host_.Remove(*name);
}

void ShipToLocationsScreen::Register() {
    platform::sdk::ControlClasses::Register(
        {platform::erp::kShipToLocationsClassId, platform::erp::kShipToLocationsProgId,
         [](ui::Container& host, ui::Control& extender) {
             return std::make_unique<ShipToLocationsScreen>(host, extender);
         }});
}

template <typename T>
T& ShipToLocationsScreen::Add(const std::string& name, double left, double top, double width,
                              double height) {
    T& control = host_.Add<T>(name, -1, &extender_);
    control.Move(left, top, width, height);
    // Recorded once the control exists, so the destructor removes just what was added.
    created_.push_back(name);
    return control;
}

void ShipToLocationsScreen::AddControls() {
    // The sources get their view IDs here but stay unconnected until Open gives them a link.
    Add<ui::AccpacDataSource>("dsARCUS", 0, 0, 0, 0).SetViewID("AR0024");
    Add<ui::AccpacDataSource>("dsARCSP", 0, 0, 0, 0).SetViewID("AR0023");
    auto& customer = Add<CustomerField>("fecARCSP_Idcust", 120, 120, 4280, 315);
    customer.SetCaption("Customer No.");
    // Fires for values set by code as well; until the screen is open, LoadCustomer ignores them.
    customer.OnValueSet = [this, &customer] { LoadCustomer(customer.Text()); };
    Add<ui::TextBox>("txtNamecust", 4500, 120, 4200, 315).SetLocked(true);
    auto& list = Add<ui::ListView>("vlARCSP", 120, 540, 8600, 3600);
    list.AddColumn("Ship-To Location", 1800);
    list.AddColumn("Location Name", 4800);
    list.OnItemClick = [this](int index) { ChooseShipTo(index); };
    Add<ui::Label>("lblMessage", 120, 4260, 8600, 300);
    auto& open = Add<ui::CommandButton>("cmdOpen", 120, 4680, 1200, 360);
    open.SetCaption("&Open");
    // The host learns of this click from the events RunCommand raises around the command.
    open.OnClick = [this] { RunCommand("cmdOpen", &ShipToLocationsScreen::NoCommand); };
    auto& added = Add<ui::CommandButton>("cmdNew", 1440, 4680, 1200, 360);
    added.SetCaption("&New");
    added.OnClick = [this] { RunCommand("cmdNew", &ShipToLocationsScreen::NoCommand); };
    auto& close = Add<ui::CommandButton>("cmdClose", 7520, 4680, 1200, 360);
    close.SetCaption("&Close");
    close.OnClick = [this] { RunCommand("cmdClose", &ShipToLocationsScreen::Close); };
    auto& popup = host_.Add<ui::Menu>(kPopupMenu);
    popup.SetVisible(false);
    created_.push_back(kPopupMenu);
    auto& entry = host_.Add<ui::Menu>(std::string(kPopupMenu) + "Close", -1, nullptr, &popup);
    entry.SetCaption("&Close");
    // Runs under the name of the button, so the host sees the same events for the menu entry and
    // can stop either in the same way.
    entry.OnClick = [this] { RunCommand("cmdClose", &ShipToLocationsScreen::Close); };
    created_.push_back(std::string(kPopupMenu) + "Close");
}

void ShipToLocationsScreen::SetFont(const std::shared_ptr<ui::Font>& font) {
    if (font == nullptr) return;
    for (const std::string& name : created_)
        if (ui::Control* control = host_.Find(name); control != nullptr && control->TakesFont())
            control->SetFont(font);
}

void ShipToLocationsScreen::SetVisible(bool visible) {
    extender_.SetVisible(visible);
    // Opens on the first showing. After a failed opening or a close the flag is false, so the next
    // showing tries again; hiding alone keeps the session.
    if (visible && !open_) Open();
}

void ShipToLocationsScreen::Open() {
    platform::PlatformError failure;
    const bool opened = platform::GuardedStep(
        "AR1600",
        [&] {
            session_ = std::make_unique<LaunchedScreenSession>(serverName_, serverName_, handle_,
                                                               signonId_);
            // The link functions below keep this plain pointer, so it must stay valid while the
            // sources are in use. Close therefore switches them off before it drops the session.
            platform::erp::DatabaseLink* company = &session_->Company();
            for (const char* name : {"dsARCUS", "dsARCSP"}) {
                auto& source = host_.GetAs<ui::AccpacDataSource>(name);
                source.SetDBLink(
                    [company](const std::string& viewId) { return company->OpenView(viewId); });
                source.SetActive(true);
            }
        },
        &failure);
    if (!opened) {
        session_.reset();
        Report(failure.Description());
        return;
    }
    // Set before the events, so a host that fills in the customer while handling OnUIAppOpened
    // gets it loaded.
    open_ = true;
    Raise("OnUIForceSize", {{"sNewWidth", kMinimumWidth}, {"sNewHeight", kMinimumHeight}});
    Raise("OnUIAppOpened");
}

void ShipToLocationsScreen::Close() {
    // A second call does nothing, so the destructor can call this after the user has already
    // closed the screen.
    if (!open_) return;
    open_ = false;
    // The cast gives null for a source that is no longer in the host, and the rest of the closing
    // still runs.
    for (const char* name : {"dsARCSP", "dsARCUS"})
        if (auto* source = dynamic_cast<ui::AccpacDataSource*>(host_.Find(name)))
            source->SetActive(false);
    session_.reset();
    Raise("OnUIAppClosed");
}

void ShipToLocationsScreen::LoadCustomer(const std::string& customer) {
    if (!open_) return;
    auto& customers = host_.GetAs<ui::AccpacDataSource>("dsARCUS");
    auto& shipTos = host_.GetAs<ui::AccpacDataSource>("dsARCSP");
    auto& list = host_.GetAs<ui::ListView>("vlARCSP");
    // The old results go first, so a customer that is not found leaves no name, rows or message of
    // the one before.
    list.ClearItems();
    host_.Get("txtNamecust").SetText("");
    host_.Get("lblMessage").SetCaption("");
    customers.SetOrder(0);
    customers.RecordClear();
    customers.Field("IDCUST").PutWithoutVerification(platform::Variant(customer));
    if (!customers.Read()) {
        // The location source is cleared too, so it does not keep a record of the former customer.
        // A blank customer empties the screen without a message.
        shipTos.RecordClear();
        if (!customer.empty()) Report("There is no customer \"" + customer + "\".");
        return;
    }
    host_.Get("txtNamecust").SetText(customers.Field("NAMECUST").Value().ToText());
    shipTos.SetOrder(0);
    shipTos.RecordClear();
    shipTos.Browse("IDCUST = " + FilterText(customer));
    // The location code is given as the row's key as well as its text; ChooseShipTo puts that key
    // back into the view.
    while (shipTos.Fetch())
        list.AddItem(shipTos.Field("IDCUSTSHPT").Value().ToText(),
                     shipTos.Field("IDCUSTSHPT").Value().ToText(),
                     {shipTos.Field("NAMELOCN").Value().ToText()});
    // Keeps the last location fetched from standing as the current one.
    shipTos.RecordClear();
    if (list.Count() > 0) list.Select(0);
}

void ShipToLocationsScreen::ChooseShipTo(int index) {
    auto& customers = host_.GetAs<ui::AccpacDataSource>("dsARCUS");
    auto& shipTos = host_.GetAs<ui::AccpacDataSource>("dsARCSP");
    const auto& list = host_.GetAs<ui::ListView>("vlARCSP");
    // Without a customer record read there is nothing to combine the row with, and an index
    // outside the list is ignored.
    if (!customers.Exists() || index < 0 || index >= list.Count()) return;
    shipTos.RecordClear();
    // Both parts of the key are put after the clear, the customer from the record read and the
    // location from the row.
    shipTos.Field("IDCUST").PutWithoutVerification(customers.Field("IDCUST").Value());
    shipTos.Field("IDCUSTSHPT").PutWithoutVerification(platform::Variant(list.ItemAt(index).key));
    shipTos.Read();
}

void ShipToLocationsScreen::RunCommand(const std::string& control,
                                       void (ShipToLocationsScreen::*command)()) {
    // The parameters need a name of their own because the host answers through them: the sink gets
    // them by reference and may change pStatus.
    platform::sdk::EventParameters before(
        {{"strCtlName", platform::Variant(control)}, {"pStatus", platform::Variant(0)}});
    Raise("BeforeCtlClick", before);
    // A pStatus of 1 stops the click, and neither the command nor the event after it follows.
    if (before.Get("pStatus").ToText() == "1") return;
    (this->*command)();
    Raise("AfterCtlClick", {{"strCtlName", control}});
}

void ShipToLocationsScreen::ShowMenus() {
    const std::string caption = "Ship-To Locations";
    Raise("OnPopupOpened", {{"strPopupName", kPopupMenu}, {"strPopupCaption", caption}});
    // Guarded so that OnPopupClosed follows OnPopupOpened even when the menu fails to show.
    platform::GuardedStep("AR1600",
                          [this] { host_.PopupMenu(host_.GetAs<ui::Menu>(kPopupMenu), 0, 0); });
    Raise("OnPopupClosed", {{"strPopupName", kPopupMenu}});
}

ui::Control* ShipToLocationsScreen::UIAppControl(const std::string& name) const {
    // Answers for the screen's own controls alone; a name the host added itself gives null.
    for (const std::string& created : created_)
        if (created == name) return host_.Find(name);
    return nullptr;
}

ui::AccpacDataSource* ShipToLocationsScreen::UIDSControl(const std::string& name) const {
    // Null for an unknown name and also for a control that is not a data source.
    return dynamic_cast<ui::AccpacDataSource*>(UIAppControl(name));
}

void ShipToLocationsScreen::Raise(const std::string& event,
                                  platform::sdk::EventParameters& parameters) {
    if (sink_) sink_(event, parameters);
}

void ShipToLocationsScreen::Raise(
    const std::string& event, std::vector<std::pair<std::string, platform::Variant>> parameters) {
    // A temporary holds the parameters, so what the sink changes in them is dropped. Events that
    // expect an answer need the other overload.
    platform::sdk::EventParameters given(std::move(parameters));
    Raise(event, given);
}

void ShipToLocationsScreen::Report(const std::string& text) {
    // A failure to set the label must not keep the message box from appearing. Without a message
    // box service the label is the one place the text is shown.
    platform::GuardedStep("AR1600", [&] { host_.Get("lblMessage").SetCaption(text); });
    ui::UiServices* services = host_.Services();
    if (services == nullptr || services->messageBoxes == nullptr) return;
    ui::MessageBoxRequest box;
    box.text = text;
    box.title = "AR1600";
    box.icon = ui::MsgIcon::Critical;
    services->messageBoxes->Show(box);
}

}  // namespace qz::desktop
