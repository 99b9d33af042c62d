#include "frame/frmSpreadsheetSettings.h"

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kSource = "frmSettings";

}  // namespace

frmSpreadsheetSettings::frmSpreadsheetSettings(bool displayBoth)
    : Form("frmSettings"),
      chkExcelIntegration(Add<ui::CheckBox>("chkExcelIntegration")),
      chkDisplayBoth(displayBoth ? &Add<ui::CheckBox>("chkDisplayBoth") : nullptr),
      cmdSave(Add<ui::CommandButton>("cmdSave")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    SetCaption("Settings");
    cmdSave.SetDefault(true);
    cmdCancel.SetCancel(true);
    WireEvents();
}

frmSpreadsheetSettings::~frmSpreadsheetSettings() = default;

void frmSpreadsheetSettings::WireEvents() {
    cmdSave.OnClick = [this] { Close(kSaved); };
    cmdCancel.OnClick = [this] { Close(kCancelled); };
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Close(kCancelled);
    };
    OnUnload = [this](bool&) { activated_ = false; };
}

void frmSpreadsheetSettings::SetconAccpac(AccpacConnection* connection) {
    connection_ = connection;
    if (connection_ == nullptr) return;
    if (auto& tmpl = connection_->ResTmpl()) {
        cmdSave.SetCaption(tmpl->LoadString(1028));
        platform::GuardedStep(kSource, [&] {
            platform::sdk::ACCPACSystemManager::ApplyTemplateFont(tmpl->Platform(), *this, true);
        });
    } else {
        ShowMissingResource("ResTmpl");
    }
    if (auto& app = connection_->ResApp()) {
        cmdCancel.SetCaption(app->LoadString(21002));
    } else {
        ShowMissingResource("ResApp");
    }
    if (auto& screen = connection_->ResUI()) {
        chkExcelIntegration.SetCaption(screen->LoadString(1005));
        if (chkDisplayBoth != nullptr) chkDisplayBoth->SetCaption(screen->LoadString(1006));
        QZ::ApplyFormLayout(screen.get(), *this);
    } else {
        ShowMissingResource("ResUI");
    }
}

bool frmSpreadsheetSettings::IntegrateWithExcel() const { return chkExcelIntegration.State() == 1; }

void frmSpreadsheetSettings::SetIntegrateWithExcel(bool value) {
    chkExcelIntegration.SetState(value ? 1 : 0);
}

bool frmSpreadsheetSettings::DisplayBoth() const {
    return chkDisplayBoth != nullptr && chkDisplayBoth->State() == 1;
}

void frmSpreadsheetSettings::SetDisplayBoth(bool value) {
    if (chkDisplayBoth != nullptr) chkDisplayBoth->SetState(value ? 1 : 0);
}

void frmSpreadsheetSettings::Form_Activate() {
    if (activated_ || connection_ == nullptr) return;
    const std::string company =
        connection_->Session() ? connection_->Session()->CompanyID() : std::string();
    const std::string title =
        connection_->ResUI() ? connection_->ResUI()->LoadString(101) : std::string();
    const std::string settings =
        connection_->ResApp() ? connection_->ResApp()->LoadString(22521) : std::string();
    SetCaption(company + " - " + title + " " + settings);
    activated_ = true;
    QZ::AnnouncePopupOpened(connection_, *this);
}

void frmSpreadsheetSettings::Close(std::int32_t code) {
    returnCode_ = code;
    Hide();
}

void frmSpreadsheetSettings::ShowMissingResource(const std::string& module) {
    QZ::ShowPlainMessage(*this, QZ::MissingTranslations(kSource, module));
}

}  // namespace qz
