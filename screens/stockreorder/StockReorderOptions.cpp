/*
 * Manages the run options of the reorder screen and its two spreadsheet settings.
 * CreateOptionFields binds free-standing fields with start values to the edit controls,
 * LoadOptions lays saved values over them, and SaveOptions and ResetOptions write or clear the
 * same keys. DocumentTypeChanged then brings the columns, the check box and the button caption
 * into line, so it has to follow a load, a reset or a change of settings. The settings are read
 * from the store at each use, while excelAvailable_ holds the result of an earlier check.
 * ConfirmSaveChanges guards unsaved worksheet changes before a reset.
 */
#include "frame/AccpacConnection.h"
#include "frame/MSXL.h"
#include "frame/frmSpreadsheetSettings.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

// List value of the entry that CreateOptionFields puts ahead of the view's own entries when
// IsICVersion62A holds.
constexpr int kOwnVendorType = -1;

// Saved option names; the key is "agItems." + name + ".0".
constexpr const char* kIncludeItems = "INC";
constexpr const char* kVendorType = "VDT";
constexpr const char* kRunDate = "RDT";
constexpr const char* kDocumentType = "DTY";
// Holds the check box state as a number rather than a field value, so it is loaded and saved apart
// from the four names above.
constexpr const char* kSeparateRequisitions = "SEP";
// Settings; the key is "agItems." + name.
constexpr const char* kExcelIntegration = "IEX";
// Counts as off when nothing usable is stored, whereas the Excel setting above then counts as on.
constexpr const char* kDisplayBoth = "DYB";

// Copies a view field's definition into a field of its own, so that editing the option changes no
// view record.
std::shared_ptr<FreeField> ShapedAfter(const platform::store::FieldDef& def) {
    auto field = std::make_shared<FreeField>();
    field->CopyDefinition(def);
    field->SetOption(6);
    return field;
}

// An integer list field of the screen's own.
std::shared_ptr<FreeField> ListField(const std::string& name,
                                     const std::vector<std::string>& entries) {
    // The value of an entry is its position, so two texts get the values 0 and 1. Reordering the
    // texts passed in would change what saved values mean.
    auto field = std::make_shared<FreeField>();
    field->Create(platform::store::FieldType::Int16, 6);
    field->SetSize(2);
    field->SetName(name);
    field->SetPresentation(platform::store::kPresentList);
    field->ClearList();
    for (size_t i = 0; i < entries.size(); ++i)
        field->AppendListEntry(static_cast<std::int32_t>(i), entries[i]);
    field->SetValue(Variant(std::int16_t{0}));
    return field;
}

void Bind(ui::AccpacFieldEditControl& control, const std::shared_ptr<FreeField>& field,
          const std::string& caption) {
    control.SetField(std::make_shared<ui::FreeFieldBinding>(field));
    control.SetCaption(caption);
}

}  // namespace

// Without a session, or without its platform object, the result is Date{0}, so callers need no
// check of their own.
platform::Date StockReorderScreen::SessionDate() {
    auto session = Connection().Session();
    return session && session->Platform() != nullptr ? session->Platform()->SessionDate()
                                                     : platform::Date{0};
}

// Needs the item and vendor sources to be bound, because the definitions are read from them. The
// values set here stay in force when LoadOptions finds nothing saved.
void StockReorderScreen::CreateOptionFields() {
    optionFields_.clear();
    const auto& vendorTypeDef = Source("adsICITMVro")->Fields().ByNumber(2).Def();
    auto vendorType = ShapedAfter(vendorTypeDef);
    // Inserting at position 0 moves the other entries down but leaves their values alone, so the
    // start value 1 below still selects the same entry.
    if (IsICVersion62A()) vendorType->InsertListEntry(0, kOwnVendorType, App(22378));
    vendorType->SetValue(Variant(std::int16_t{1}));
    Bind(*afecVendorType_, vendorType, vendorTypeDef.description);

    auto runDate = ShapedAfter(Source("adsICITEMro")->Fields().ByNumber(4).Def());
    runDate->SetValue(Variant::FromDate(SessionDate()));
    Bind(*afecRunDate_, runDate, App(22472));
    afecRunDate_->SetBlankMeansEmpty(false);

    // The order of the two texts matters: DocumentTypeChanged takes 0 as the type with the
    // requisition column and 1 as the type with the purchase order column.
    auto documentType = ListField("DOCTYPE", {App(22458), App(22406)});
    Bind(*afecDocumentType_, documentType, App(22173));
    auto includeItems = ListField("ITEMINC", {UI(1003), UI(1004)});
    Bind(*afecIncludeItems_, includeItems, UI(1002));
    optionFields_ = {vendorType, runDate, documentType, includeItems};
}

// An empty control gives -1, which matches neither type. DocumentTypeChanged then hides both
// number columns, unless both are to be displayed, and hides the check box too.
int StockReorderScreen::DocumentTypeOption() const {
    const Variant value = afecDocumentType_->Value();
    return value.IsEmpty() ? -1 : value.ToInt32();
}

// With type 1 and the display-both setting off, only the purchase order column shows, the check
// box is hidden and the button caption is formatted with the type's display text. With the setting
// on, both columns show whatever the type.
void StockReorderScreen::DocumentTypeChanged() {
    const int type = DocumentTypeOption();
    const bool both = DisplayBothNumbers();
    platform::GuardedStep(Constants().className, [&] {
        if (!Range()) return;
        Range()->ShowColumn(columns_.requisition, both || type == 0);
        Range()->ShowColumn(columns_.purchaseOrder, both || type == 1);
    });
    // Hiding the box does not clear it here, and SaveOptions stores its state for either document
    // type.
    SetVisibleFlag("chkCreateSepRqns", type == 0);
    platform::GuardedStep(Constants().className, [&] {
        Surface()
            .Get("cmdProcess")
            .SetCaption(Globals::FormatString(UI(1001), afecDocumentType_->DisplayValue()));
    });
}

std::string StockReorderScreen::OptionKey(const std::string& name) const {
    return Range()->PropertyKeyWord(name, 0);
}

// The engine's own defaults come first, then each saved option in a guarded step of its own.
// DocumentTypeChanged has to be last, because it reads the document type just loaded.
void StockReorderScreen::LoadOptions() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { Range()->GetDefaults(); });
    const std::pair<ui::AccpacFieldEditControl*, const char*> saved[] = {
        {afecIncludeItems_, kIncludeItems},
        {afecVendorType_, kVendorType},
        {afecRunDate_, kRunDate},
        {afecDocumentType_, kDocumentType}};
    // Nothing saved keeps the initial value: a blank run date would match no season.
    for (const auto& [control, name] : saved) {
        step([&] {
            if (!Settings()->GetProperty(OptionKey(name), "").empty())
                Range()->SetFieldValue(*control, OptionKey(name));
        });
    }
    step([&] {
        // Text that is not a number makes stoi throw before SetState is reached, so the box keeps
        // its state.
        const std::string separate = Settings()->GetProperty(OptionKey(kSeparateRequisitions), "");
        if (!separate.empty()) chkCreateSepRqns_->SetState(std::stoi(separate));
    });
    step([&] { DocumentTypeChanged(); });
}

// All writes share one try block, so the first failure skips the rest and shows a single message.
// Nothing here takes back the values already written. GetFieldValue is the saving direction, the
// counterpart of SetFieldValue in LoadOptions.
void StockReorderScreen::SaveOptions() {
    try {
        Range()->SaveDefaults();
        Range()->GetFieldValue(*afecIncludeItems_, OptionKey(kIncludeItems));
        Range()->GetFieldValue(*afecVendorType_, OptionKey(kVendorType));
        Range()->GetFieldValue(*afecRunDate_, OptionKey(kRunDate));
        Range()->GetFieldValue(*afecDocumentType_, OptionKey(kDocumentType));
        Settings()->SetProperty(OptionKey(kSeparateRequisitions),
                                std::to_string(chkCreateSepRqns_->State()));
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Description()));
    }
}

// The values repeat the start values of CreateOptionFields (vendor type 1, the session date,
// document type 0), so both places must change together. Clearing the keys keeps the next load
// from bringing old choices back.
void StockReorderScreen::ResetOptions() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { afecVendorType_->SetValue(Variant(std::int16_t{1})); });
    step([&] { afecRunDate_->SetValue(Variant::FromDate(SessionDate())); });
    step([&] { afecDocumentType_->SetValue(Variant(std::int16_t{0})); });
    step([&] { chkCreateSepRqns_->SetState(0); });
    for (const char* name :
         {kIncludeItems, kVendorType, kRunDate, kDocumentType, kSeparateRequisitions})
        step([&] { Settings()->ClearProperty(OptionKey(name)); });
}

void StockReorderScreen::ResetDefaults() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { Range()->ResetDefaults(); });
    ResetOptions();
    SetupGrid();
    // Follows SetupGrid because it decides which of the two number columns are visible in the grid
    // just set up.
    DocumentTypeChanged();
    LeaveBusy();
    // The reset leaves nothing to save, so ConfirmSaveChanges will not ask about the old rows.
    worksheetChanged_ = false;
}

// The question comes before anything is changed, so a cancelled prompt leaves the screen as it was
// and the after-click event is not fired.
void StockReorderScreen::mnuFile_ResetDefaults_Click() {
    if (!BeforeClick("mnuFile_ResetDefaults_Click")) return;
    if (!Range() || !ConfirmSaveChanges()) return;
    ResetDefaults();
    FireAfterCtlClick(Constants().className, "mnuFile_ResetDefaults_Click");
}

// Only text that is a whole number counts: "1" gives true, "0" and "-1" give false. Empty text
// makes stol throw and "1x" is read only in part, so both give the caller's default, as does a
// missing range or settings object.
bool StockReorderScreen::SettingFlag(const std::string& name, bool missing) {
    if (!Range() || !Settings()) return missing;
    const std::string text = Settings()->GetProperty(Range()->SettingKeyWord(name), "");
    try {
        size_t used = 0;
        const long value = std::stol(text, &used);
        return used == text.size() ? value > 0 : missing;
    } catch (...) {
        return missing;
    }
}

void StockReorderScreen::SetSettingFlag(const std::string& name, bool value) {
    if (Range() && Settings())
        Settings()->SetProperty(Range()->SettingKeyWord(name), value ? "1" : "0");
}

bool StockReorderScreen::IntegrateWithExcel() { return SettingFlag(kExcelIntegration, true); }

void StockReorderScreen::SetIntegrateWithExcel(bool value) {
    SetSettingFlag(kExcelIntegration, value);
}

bool StockReorderScreen::DisplayBothNumbers() { return SettingFlag(kDisplayBoth, false); }

void StockReorderScreen::SetDisplayBothNumbers(bool value) { SetSettingFlag(kDisplayBoth, value); }

// Goes by the stored result of the last Excel check, so refresh excelAvailable_ first if it may be
// out of date.
void StockReorderScreen::WarnExcelMissing() {
    if (IntegrateWithExcel() && !excelAvailable_)
        PutErrorAndShow(Globals::FormatStringEscaped(App(26087), UI(101)));
}

void StockReorderScreen::mnuFile_Settings_Click() {
    if (!BeforeClick("mnuFile_Settings_Click")) return;
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] {
        frmSpreadsheetSettings dialog(true);
        dialog.SetServices(Services().ui);
        dialog.SetconAccpac(&Connection());
        dialog.SetIntegrateWithExcel(IntegrateWithExcel());
        dialog.SetDisplayBoth(DisplayBothNumbers());
        dialog.Show(true);
        if (dialog.ReturnCode() == frmSpreadsheetSettings::kSaved) {
            // The old setting must be read before the new one is stored, or a change from off to
            // on could not be seen. Only that change checks for Excel again and may warn; on to on
            // does neither.
            const bool wasOn = IntegrateWithExcel();
            SetIntegrateWithExcel(dialog.IntegrateWithExcel());
            SetDisplayBothNumbers(dialog.DisplayBoth());
            if (!wasOn && dialog.IntegrateWithExcel()) {
                excelAvailable_ = ExcelAvailable();
                WarnExcelMissing();
            }
        }
        dialog.Unload();
    });
    LeaveBusy();
    // The display-both setting may have changed in the dialog, so column visibility is worked out
    // again.
    DocumentTypeChanged();
    FireAfterCtlClick(Constants().className, "mnuFile_Settings_Click");
}

// True means the caller may go on. There is no question if nothing has changed, Excel is not
// available or integration is off. No goes on without saving and Cancel stops. A missing message
// box service counts as Cancel, so changes are not dropped unasked.
bool StockReorderScreen::ConfirmSaveChanges() {
    if (!worksheetChanged_ || !excelAvailable_ || !IntegrateWithExcel()) return true;
    ui::MessageBoxRequest box;
    box.text = UI(1012);
    box.title = UI(101);
    box.icon = ui::MsgIcon::Question;
    box.buttons = ui::MsgButtons::YesNoCancel;
    box.defaultButton = 1;
    const auto* services = Services().ui;
    const ui::MsgResult answer = services != nullptr && services->messageBoxes != nullptr
                                     ? services->messageBoxes->Show(box)
                                     : ui::MsgResult::Cancel;
    if (answer != ui::MsgResult::Yes) return answer == ui::MsgResult::No;
    mnuFile_Save_Click();
    // The save handler gives no result back, so the flag tells whether the save went through: if
    // it is still set, the caller must stop.
    return !worksheetChanged_;
}

}  // namespace qz
