#include "screens/deleteorders/frmMonthsPriorSettings.h"

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "range/MonthsPrior.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kSource = "frmSettings";
constexpr long kBelowZero = 1011;  // screen text

}  // namespace

frmMonthsPriorSettings::frmMonthsPriorSettings()
    : Form("frmSettings"),
      lblNumberOfMonths(Add<ui::Label>("lblNumberOfMonths")),
      afecMonthsPrior(Add<ui::AccpacFieldEditControl>("afecMonthsPrior")),
      cmdSave(Add<ui::CommandButton>("cmdSave")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    cmdSave.SetDefault(true);
    cmdCancel.SetCancel(true);
    WireEvents();
}

frmMonthsPriorSettings::~frmMonthsPriorSettings() = default;

void frmMonthsPriorSettings::WireEvents() {
    cmdSave.OnClick = [this] { cmdSave_Click(); };
    cmdCancel.OnClick = [this] { Close(kCancelled); };
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Close(kCancelled);
    };
    OnUnload = [this](bool&) { activated_ = false; };
}

void frmMonthsPriorSettings::SetconAccpac(AccpacConnection* connection) {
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
    if (connection_->ResApp()) {
        cmdCancel.SetCaption(AppText(21002));
    } else {
        ShowMissingResource("ResApp");
    }
    if (auto& screen = connection_->ResUI()) {
        lblNumberOfMonths.SetCaption(screen->LoadString(1001));
        QZ::ApplyFormLayout(screen.get(), *this);
    } else {
        ShowMissingResource("ResUI");
    }
}

void frmMonthsPriorSettings::SetMonthsPrior(std::int16_t months) {
    monthsField_ = std::make_shared<platform::erp::FreeField>();
    monthsField_->Create(platform::store::FieldType::Int16, 0);
    monthsField_->SetValue(platform::Variant(months));
    afecMonthsPrior.SetField(std::make_shared<ui::FreeFieldBinding>(monthsField_));
}

std::int16_t frmMonthsPriorSettings::MonthsPrior() const {
    return monthsField_ ? static_cast<std::int16_t>(monthsField_->Value().ToInt32()) : 0;
}

void frmMonthsPriorSettings::Form_Activate() {
    if (activated_ || connection_ == nullptr) return;
    const std::string company =
        connection_->Session() ? connection_->Session()->CompanyID() : std::string();
    SetCaption(AppText(22521) + " " + UIText(101) + " - " + company);
    activated_ = true;
    QZ::AnnouncePopupOpened(connection_, *this);
}

// A number below 0 would end the date range after the session date: it is refused and the
// dialog stays open on the number.
void frmMonthsPriorSettings::cmdSave_Click() {
    if (!ACCPACUIGlobals::ValidMonthsPrior(MonthsPrior())) {
        if (connection_ != nullptr) {
            connection_->PutError(UIText(kBelowZero));
            connection_->ShowErrors();
        }
        afecMonthsPrior.SetFocus();
        return;
    }
    Close(kSaved);
}

void frmMonthsPriorSettings::Close(std::int32_t code) {
    returnCode_ = code;
    Hide();
}

void frmMonthsPriorSettings::ShowMissingResource(const std::string& module) {
    QZ::ShowPlainMessage(*this, "frmSettings: conAccpac." + module +
                                    " is set to nothing in conAccpac. Cannot load language "
                                    "translations.");
}

std::string frmMonthsPriorSettings::AppText(long number) const {
    return connection_ != nullptr && connection_->ResApp()
               ? connection_->ResApp()->LoadString(number)
               : std::string();
}

std::string frmMonthsPriorSettings::UIText(long number) const {
    return connection_ != nullptr && connection_->ResUI() ? connection_->ResUI()->LoadString(number)
                                                          : std::string();
}

}  // namespace qz
