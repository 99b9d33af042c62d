/*
 * Collects two descriptions and an entry date for a new batch and keeps them for the caller to
 * read once the dialog is hidden. The caller sets the connection and the company first; the first
 * activation then fills the captions, blanks the texts and proposes today's date. OK stores the
 * values only after the date passes validation, while Cancel and the close box leave them
 * untouched. Each way out goes through Close, which records the outcome and hides the form without
 * destroying it.
 */
#include "screens/applydocuments/frmCreateBatch.h"

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "frame/ScreenServices.h"
#include "platform/business/FiscalCalendar.h"
#include "platform/erp/FreeField.h"
#include "platform/os/SystemClock.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

// The four texts from here to kEntryLabel are loaded from the screen's own resource (ResUI); the
// button captions and the two date messages come from ResApp. A number looked up in the other
// resource would not give the intended text.
constexpr long kBatchLabel = 1021;
constexpr long kTitle = 1022;
constexpr long kDateCaption = 1023;
constexpr long kEntryLabel = 1024;
constexpr long kOK = 21014;
constexpr long kCancel = 21002;
constexpr long kNoFiscalPeriod = 26055;
constexpr long kDateRequired = 26056;
constexpr int kDateAttributes = 6;
// The batch and entry description fields hold 60 characters.
constexpr int kDescriptionLength = 60;

}  // namespace

frmCreateBatch::frmCreateBatch()
    : Form("frmCreateBatch"),
      lblBatchDesc(Add<ui::Label>("lblBatchDesc")),
      txtBatchDesc(Add<ui::TextBox>("txtBatchDesc")),
      lblEntryDesc(Add<ui::Label>("lblEntryDesc")),
      txtEntryDesc(Add<ui::TextBox>("txtEntryDesc")),
      afecEntryDate(Add<ui::AccpacFieldEditControl>("afecEntryDate")),
      cmdOK(Add<ui::CommandButton>("cmdOK")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    // The form and the control's binding share this field, so a value put into dateField_ is the
    // one the control edits.
    dateField_ = std::make_shared<platform::erp::FreeField>();
    dateField_->Create(platform::store::FieldType::Date, kDateAttributes);
    dateField_->SetName("DATERMIT");
    afecEntryDate.SetField(std::make_shared<ui::FreeFieldBinding>(dateField_));
    txtBatchDesc.SetMaxLength(kDescriptionLength);
    txtEntryDesc.SetMaxLength(kDescriptionLength);
    cmdOK.SetDefault(true);
    cmdCancel.SetCancel(true);
    cmdOK.OnClick = [this] { cmdOK_Click(); };
    cmdCancel.OnClick = [this] { Close(true); };
    OnActivate = [this] { Form_Activate(); };
    // The close box must not unload the form, because the caller still has to read Cancelled from
    // it. The unload is refused and turned into a hide; other unload modes go ahead.
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Close(true);
    };
    // After a real unload the next activation fills the dialog afresh.
    OnUnload = [this](bool&) { activated_ = false; };
}

frmCreateBatch::~frmCreateBatch() = default;

void frmCreateBatch::SetconAccpac(AccpacConnection* connection) {
    connection_ = connection;
    if (connection_ != nullptr) QZ::ApplyFormLayout(connection_->ResUI().get(), *this);
}

std::string frmCreateBatch::Text(const std::shared_ptr<StringResource>& resource,
                                 long number) const {
    return resource ? resource->LoadString(number) : std::string();
}

void frmCreateBatch::Form_Activate() {
    // Activation can happen again while the dialog is open, and a second pass would wipe what the
    // user has typed. Without a connection the flag stays false, so a later activation can still
    // do the work.
    if (activated_ || connection_ == nullptr) return;
    activated_ = true;
    const std::string company =
        connection_->Session() ? connection_->Session()->CompanyID() : std::string();
    // Company ABC and title Batch give "ABC - Batch"; without a session the caption starts at the
    // dash.
    SetCaption(company + " - " + Text(connection_->ResUI(), kTitle));
    cmdOK.SetCaption(Text(connection_->ResApp(), kOK));
    cmdCancel.SetCaption(Text(connection_->ResApp(), kCancel));
    lblBatchDesc.SetCaption(Text(connection_->ResUI(), kBatchLabel));
    lblEntryDesc.SetCaption(Text(connection_->ResUI(), kEntryLabel));
    txtBatchDesc.SetText({});
    txtEntryDesc.SetText({});
    dateField_->SetValue(Variant::FromDate(platform::os::SystemClock().Today()));
    afecEntryDate.SetField(std::make_shared<ui::FreeFieldBinding>(dateField_));
    afecEntryDate.SetCaption(Text(connection_->ResUI(), kDateCaption));
    QZ::AnnouncePopupOpened(connection_, *this);
}

void frmCreateBatch::cmdOK_Click() {
    const Variant date = afecEntryDate.Value();
    if (!ValidateEntryDate(date)) {
        // A refused date leaves the dialog open and the stored results unchanged, so the user can
        // correct it and press OK again.
        if (connection_ != nullptr) connection_->ShowErrors();
        return;
    }
    batchDescription_ = txtBatchDesc.Text();
    entryDescription_ = txtEntryDesc.Text();
    entryDate_ = date.ToDate();
    Close(false);
}

bool frmCreateBatch::ValidateEntryDate(const Variant& value) {
    if (connection_ == nullptr) return false;
    // Both an empty value and the blank date count as missing, so the calendar is searched only
    // for a real date.
    if (value.IsEmpty() || value.ToDate() == platform::kBlankDate) {
        connection_->PutError(Text(connection_->ResApp(), kDateRequired));
        return false;
    }
    // With no company set, every date is refused with the fiscal period message, so SetCompany has
    // to come before OK.
    if (company_ == nullptr || !platform::business::FindFiscalPeriod(*company_, value.ToDate())) {
        connection_->PutError(Text(connection_->ResApp(), kNoFiscalPeriod));
        return false;
    }
    return true;
}

void frmCreateBatch::Close(bool cancelled) {
    // Set before hiding, so that code resuming after the hide already sees the right answer.
    cancelled_ = cancelled;
    Hide();
}

}  // namespace qz
