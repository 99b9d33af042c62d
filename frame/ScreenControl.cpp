#include "frame/ScreenControl.h"

#include "frame/clsTabManager.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kNoClientSite = 398;

}  // namespace

ScreenControl::ScreenControl(ScreenConstants constants, ScreenServices services)
    : constants_(std::move(constants)),
      services_(std::move(services)),
      surface_(constants_.className) {
    surface_.SetServices(services_.ui);
    AddStandardChildren();
}

ScreenControl::~ScreenControl() = default;

void ScreenControl::AddStandardChildren() {
    AddStandardMenus();
    surface_.Add<ui::CommandButton>("cmdCancel").OnClick = [this] { RequestCancel(); };
    surface_.Add<ui::CommandButton>("APP_Close_Button");
    WireStandardCommands();
}

ui::Control* ScreenControl::Child(const std::string& key) const {
    ui::Control* child = nullptr;
    platform::GuardedStep(constants_.className, [&] { child = &surface_.GetByKey(key); });
    return child;
}

std::shared_ptr<platform::sdk::ACCPACControl> ScreenControl::AppControl(
    const std::string& key) const {
    if (!appControls_ || !appControls_->Exists(key)) return nullptr;
    return appControls_->Item(key);
}

void ScreenControl::Initialize() {
    surface_.SetKeyPreview(true);
    minimumWidth_ = static_cast<float>(surface_.ScaleWidth());
    minimumHeight_ = static_cast<float>(surface_.ScaleHeight());
    userMode_ = true;
    uiAppIsOpen_ = false;
    openingFinished_ = false;
    resApp_.reset();
    resUI_.reset();
    resTmpl_.reset();
    loadedLanguage_.clear();
    moduleName_.clear();
    CreateClosedUIControls();
    SetHelpFile();
    SetBuiltInTexts();
    SetMenuHelpIDs();
    platform::GuardedStep(constants_.className, [&] { InitializeControlsHook(); });
    dbLinks_.reset();
    dsControls_.reset();
    appControls_.reset();
    closedControls_.reset();
    customizable_.reset();
    sessionMgr_.reset();
    session_.reset();
    companyLinkRW_.reset();
    Guarded(ErrorForm::Silent, [&] { CloseDataSources(); });
    font_ = std::make_shared<ui::Font>();
    surface_.SetFont(font_);
    workingProfile_.clear();
    companyId_.clear();
    ResetAdminRight();
    platform::GuardedStep(constants_.className, [&] { ClearScreenHook(); });
    objectHandle_.clear();
    objectKey_.clear();
    serverName_.clear();
    sessionId_ = 0;
    InitializeHook();
}

void ScreenControl::SetMenuHelpIDs() {
    SetStandardMenuHelpIDs();
    Guarded(ErrorForm::Silent, [&] { SetScreenMenuHelpIDs(); });
}

void ScreenControl::InitProperties() {
    DetectUserMode();
    HideChildControls();
}

void ScreenControl::ReadProperties(PropertyBag* bag) {
    if (bag != nullptr) ReadVisualProperties(*bag);
    Guarded(ErrorForm::Silent, [&] { DetectUserMode(); });
    Guarded(ErrorForm::Silent, [&] { HideChildControls(); });
}

void ScreenControl::ReadVisualProperties(PropertyBag& bag) {
    const auto read = [&](const char* name, const platform::Variant& fallback, auto&& apply) {
        Guarded(ErrorForm::Silent, [&] { apply(bag.ReadProperty(name, fallback)); });
    };
    const auto colour = [](const platform::Variant& v) {
        return static_cast<std::uint32_t>(v.ToInt64());
    };
    read("BackColor", std::int64_t{ui::kButtonFace},
         [&](const auto& v) { SetBackColor(colour(v)); });
    read("BackStyle", std::int32_t{1}, [&](const auto& v) { SetBackStyle(v.ToInt32()); });
    read("BorderStyle", std::int32_t{0}, [&](const auto& v) { SetBorderStyle(v.ToInt32()); });
    Guarded(ErrorForm::Silent, [&] { SetFont(bag.ReadFont("Font")); });
    read("ForeColor", std::int64_t{ui::kButtonText},
         [&](const auto& v) { SetForeColor(colour(v)); });
    read("MaskColor", std::int64_t{ui::kButtonText},
         [&](const auto& v) { SetMaskColor(colour(v)); });
    Guarded(ErrorForm::Silent, [&] { SetMaskPicture(bag.ReadPicture("MaskPicture")); });
    Guarded(ErrorForm::Silent, [&] { SetPicture(bag.ReadPicture("Picture")); });
    read("ObjectHandle", "", [&](const auto& v) { SetObjectHandle(v.ToText()); });
    read("ServerName", "", [&](const auto& v) { SetServerName(v.ToText()); });
    read("SessionID", std::int32_t{0}, [&](const auto& v) { SetSessionID(v.ToInt32()); });
}

void ScreenControl::WriteProperties(PropertyBag* bag) {
    if (bag == nullptr) return;
    bag->WriteProperty("BackColor", std::int64_t{surface_.BackColor()},
                       std::int64_t{ui::kButtonFace});
    bag->WriteProperty("BackStyle", std::int32_t{backStyle_}, std::int32_t{1});
    bag->WriteProperty("BorderStyle", std::int32_t{borderStyle_}, std::int32_t{0});
    bag->WriteFont("Font", font_);
    bag->WriteProperty("ForeColor", std::int64_t{surface_.ForeColor()},
                       std::int64_t{ui::kButtonText});
    bag->WriteProperty("MaskColor", std::int64_t{maskColor_}, std::int64_t{ui::kButtonText});
    bag->WritePicture("MaskPicture", maskPicture_);
    bag->WritePicture("Picture", picture_);
}

void ScreenControl::DetectUserMode() {
    if (events_ == nullptr) {
        userMode_ = true;
        return;
    }
    try {
        userMode_ = events_->AmbientUserMode();
    } catch (const platform::PlatformError& e) {
        if (e.Number() != kNoClientSite) throw;
        userMode_ = true;
    }
}

void ScreenControl::HideChildControls() {
    HideAndDisableChildren();
    if (!userMode_) return;
    for (ui::Control* child : surface_.Controls()) {
        if (auto* dataSource = dynamic_cast<ui::AccpacDataSource*>(child)) {
            platform::GuardedStep(constants_.className,
                                  [&] { dataSource->SetProgramName(constants_.programId); });
        }
    }
}

void ScreenControl::FireAfterCtlClick(const std::string& strFormName,
                                      const std::string& strCtlName) {
    const std::string form = strFormName, control = strCtlName;
    Raise([&](ScreenEvents& e) { e.AfterCtlClick(form, control); });
}

void ScreenControl::FireBeforeCtlClick(const std::string& strFormName,
                                       const std::string& strCtlName, std::int32_t& pStatus) {
    const std::string form = strFormName, control = strCtlName;
    Raise([&](ScreenEvents& e) { e.BeforeCtlClick(form, control, pStatus); });
}

void ScreenControl::FireCloseSplashScreen() {
    Raise([](ScreenEvents& e) { e.CloseSplashScreen(); });
}

void ScreenControl::FireOnLaunchObject(const std::string& strTargetClass,
                                       const std::string& strCodebase,
                                       const std::string& strObjectHandle) {
    const std::string target = strTargetClass, codebase = strCodebase, handle = strObjectHandle;
    Raise([&](ScreenEvents& e) { e.OnLaunchObject(target, codebase, handle); });
}

void ScreenControl::FireOnLaunchURL(const std::string& strURL) {
    const std::string url = strURL;
    Raise([&](ScreenEvents& e) { e.OnLaunchURL(url); });
}

void ScreenControl::FireOnPopupClosed(const std::string& strPopupName) {
    const std::string name = strPopupName;
    Raise([&](ScreenEvents& e) { e.OnPopupClosed(name); });
}

void ScreenControl::FireOnPopupOpened(const std::string& strPopupName,
                                      DSControlCollection& popupDSs, ControlCollection& popupCtls,
                                      std::string& strPopupCaption, ui::PicturePtr& icoPopup) {
    const std::string name = strPopupName;
    Raise([&](ScreenEvents& e) {
        e.OnPopupOpened(name, popupDSs, popupCtls, strPopupCaption, icoPopup);
    });
}

void ScreenControl::StdErrorHandler(const platform::PlatformError& failure, ErrorForm form) {
    if (form == ErrorForm::Silent) return;
    FireCloseSplashScreen();
    bool fromSession = false;
    platform::GuardedStep(constants_.className, [&] {
        if (session_ && session_->Errors().Count() > 0) {
            fromSession = true;
            services_.errorDisplay->Show(*session_);
        }
    });
    if (form != ErrorForm::SessionBox || fromSession) return;
    std::string title = "Error";
    std::string text = kResourcesUnavailable;
    platform::GuardedStep(constants_.className, [&] {
        if (!resTmpl_) return;
        title = resTmpl_->LoadString(102);
        text = resTmpl_->LoadString(103) + std::to_string(failure.Number()) +
               resTmpl_->LoadString(104) + kCrLf + kCrLf + failure.Description();
    });
    platform::GuardedStep(constants_.className, [&] {
        ShowBox(text, title, ui::MsgIcon::Critical, true, failure.HelpContext(),
                failure.HelpFile());
    });
}

ui::MsgResult ScreenControl::ShowBox(const std::string& text, const std::string& title,
                                     ui::MsgIcon icon, bool helpButton, long helpContext,
                                     const std::string& helpFile) {
    if (services_.ui == nullptr || services_.ui->messageBoxes == nullptr) return ui::MsgResult::OK;
    ui::MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.helpButton = helpButton;
    box.helpFile = helpFile;
    box.helpContext = helpContext;
    return services_.ui->messageBoxes->Show(box);
}

void ScreenControl::ShowErrorBox(const std::string& text, long helpContext) {
    FireCloseSplashScreen();
    ShowBox(text, texts_.errorTitle, ui::MsgIcon::Critical, true, helpContext);
}

void ScreenControl::Notify(const std::string& propertyName) {
    Raise([&](ScreenEvents& e) { e.PropertyChanged(propertyName); });
}

AccpacConnection& ScreenControl::Connection() {
    if (!connection_) connection_ = std::make_unique<AccpacConnection>(services_);
    return *connection_;
}

}  // namespace qz
