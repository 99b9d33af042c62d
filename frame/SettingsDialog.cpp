/*
 * Runs a settings dialog from connecting it to returning its result. Both buttons must be added
 * before SetconAccpac, which puts captions on them without testing the pointers. That call fills
 * in the texts from three resource modules and loads the values, the first activation sets the
 * window caption, and saving or cancelling stores a return code and hides the form.
 */
#include "frame/SettingsDialog.h"

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/CommandButton.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kSaveText = 1028;       // template text
constexpr long kCancelText = 21002;    // application text
constexpr long kSettingsText = 22521;  // application text
constexpr long kTitleText = 101;       // screen text

}  // namespace

SettingsDialog::SettingsDialog() : Form("frmSettings") {
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        // Closing from the control menu is turned into a cancel that only hides the form; other
        // ways of unloading go ahead.
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Close(kCancelled);
    };
    OnUnload = [this](bool&) {
        Unloading();
        // A form that is loaded again must get its caption and announcement again on activation.
        activated_ = false;
    };
}

SettingsDialog::~SettingsDialog() = default;

ui::CommandButton& SettingsDialog::AddSaveButton() {
    save_ = &Add<ui::CommandButton>("cmdSave");
    save_->SetDefault(true);
    save_->OnClick = [this] { cmdSave_Click(); };
    return *save_;
}

ui::CommandButton& SettingsDialog::AddCancelButton() {
    cancel_ = &Add<ui::CommandButton>("cmdCancel");
    cancel_->SetCancel(true);
    cancel_->OnClick = [this] { Close(kCancelled); };
    return *cancel_;
}

void SettingsDialog::SetconAccpac(AccpacConnection* connection) {
    connection_ = connection;
    if (connection_ == nullptr) return;
    Connected();
    SetTemplateTexts();
    // Without the application module the values are not loaded either, but the screen's own texts
    // and layout are still tried.
    if (connection_->ResApp()) {
        cancel_->SetCaption(AppText(kCancelText));
        SetApplicationTexts();
        LoadValues();
    } else {
        ShowMissingResource("ResApp");
    }
    if (auto& screen = connection_->ResUI()) {
        SetScreenTexts();
        QZ::ApplyFormLayout(screen.get(), *this);
    } else {
        ShowMissingResource("ResUI");
    }
}

void SettingsDialog::SetTemplateTexts() {
    auto& tmpl = connection_->ResTmpl();
    if (!tmpl) {
        ShowMissingResource("ResTmpl");
        return;
    }
    save_->SetCaption(tmpl->LoadString(kSaveText));
    // A failure to apply the font is dropped, so the rest of the setup still runs.
    platform::GuardedStep(Name(), [&] {
        platform::sdk::ACCPACSystemManager::ApplyTemplateFont(tmpl->Platform(), *this, true);
    });
}

// With company ABC, screen title Orders and settings title Options this gives "ABC - Orders
// Options".
std::string SettingsDialog::ShownCaption(const std::string& company) const {
    return company + " - " + ScreenTitle() + " " + SettingsTitle();
}

std::string SettingsDialog::ScreenTitle() const { return UIText(kTitleText); }

std::string SettingsDialog::SettingsTitle() const { return AppText(kSettingsText); }

void SettingsDialog::Form_Activate() {
    if (activated_ || connection_ == nullptr) return;
    SetCaption(
        ShownCaption(connection_->Session() ? connection_->Session()->CompanyID() : std::string()));
    activated_ = true;
    QZ::AnnouncePopupOpened(connection_, *this);
}

// Refused values leave the dialog open. If SaveValues throws, Close is not reached, so kSaved is
// not reported.
void SettingsDialog::cmdSave_Click() {
    if (!ValuesAccepted()) return;
    if (connection_ != nullptr) SaveValues();
    Close(kSaved);
}

void SettingsDialog::Refuse(long screenText, ui::Control& control) {
    if (connection_ != nullptr) {
        connection_->PutError(UIText(screenText));
        connection_->ShowErrors();
    }
    control.SetFocus();
}

void SettingsDialog::Close(std::int32_t code) {
    // The code is stored first so that whatever the hiding sets off already finds it.
    returnCode_ = code;
    Hide();
}

void SettingsDialog::ShowMissingResource(const std::string& module) {
    QZ::ShowPlainMessage(*this, QZ::MissingTranslations(Name(), module));
}

// The text is empty while no connection or module is set, so callers need no test of their own.
std::string SettingsDialog::AppText(long number) const {
    return connection_ != nullptr && connection_->ResApp()
               ? connection_->ResApp()->LoadString(number)
               : std::string();
}

std::string SettingsDialog::UIText(long number) const {
    return connection_ != nullptr && connection_->ResUI() ? connection_->ResUI()->LoadString(number)
                                                          : std::string();
}

}  // namespace qz
