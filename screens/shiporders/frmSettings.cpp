/*
 * Builds the settings dialog, fills it from the stored settings and writes them back. The
 * overrides are steps that the base dialog calls: the message source is bound in Connected, and
 * PrepareFields later copies a field definition from it, so binding has to come first. Likewise
 * the delivery list must be filled before LoadValues checks a stored index against it. Most of the
 * work runs in small guarded steps, so one setting that fails to load leaves the others
 * unaffected. SaveValues reads hidden controls as well as visible ones, so what they hold is
 * stored too.
 */
#include "screens/shiporders/frmSettings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "range/MonthsPrior.h"
#include "range/views/AR.h"
#include "range/views/IC.h"
#include "screens/shiporders/ACCPACUIGlobals.h"
#include "screens/shiporders/Reports.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr const char* kSource = "frmSettings";
constexpr int kMessageIdField = 2;
// Repeated as nines this gives the mask 999, so up to three digits can be typed.
constexpr int kMonthsDigits = 3;

// The packed keys in the order Save writes them.
const char* const kInvoiceKeys[] = {"REPORT", "PRINT",  "DELMETHOD", "MSGID",    "SERIALLOTNUMBERS",
                                    "BOITEM", "CUSTOM", "PRINTKIT",  "PRINTBOM", "RETAINAGE"};

struct CheckCaption {
    ui::CheckBox* box;
    long text;
};

// The result of the guarded step is ignored, so a failed step is passed over and the code after it
// still runs.
void Step(const std::function<void()>& step) { platform::GuardedStep(kSource, step); }

void SetFlag(ui::CheckBox& box, bool ticked) { box.SetState(ticked ? 1 : 0); }

// Clears the box as well as hiding it, because SaveValues also writes the state of hidden boxes.
void HideUnticked(ui::CheckBox& box) {
    box.SetState(0);
    box.SetVisible(false);
}

}  // namespace

// C++ initialises these references in the order the class declares them. frmPrintInvoices must
// therefore stay declared ahead of the controls that take it as their parent.
frmSettings::frmSettings()
    : lblMonthsPrior(Add<ui::Label>("lblMonthsPrior")),
      afecMonthsPrior(Add<ui::AccpacFieldEditControl>("afecMonthsPrior")),
      cmdSave(AddSaveButton()),
      cmdCancel(AddCancelButton()),
      chkPrintInvoices(Add<ui::CheckBox>("chkPrintInvoices")),
      frmPrintInvoices(Add<ui::Frame>("frmPrintInvoices")),
      lblReportFile(Add<ui::Label>("lblReportFile", -1, &frmPrintInvoices)),
      txtReportFile(Add<ui::TextBox>("txtReportFile", -1, &frmPrintInvoices)),
      cmdBrowse(Add<ui::CommandButton>("cmdBrowse", -1, &frmPrintInvoices)),
      lblDeliveryMethod(Add<ui::Label>("lblDeliveryMethod", -1, &frmPrintInvoices)),
      cboDeliveryMethod(Add<ui::ComboBox>("cboDeliveryMethod", -1, &frmPrintInvoices)),
      afectMsgID(Add<ui::AccpacFieldEditControl>("afectMsgID", -1, &frmPrintInvoices)),
      chkPrintSerialLotNumbers(
          Add<ui::CheckBox>("chkPrintSerialLotNumbers", -1, &frmPrintInvoices)),
      chkBOItem(Add<ui::CheckBox>("chkBOItem", -1, &frmPrintInvoices)),
      chkUseCustomForm(Add<ui::CheckBox>("chkUseCustomForm", -1, &frmPrintInvoices)),
      chkPrintKitItems(Add<ui::CheckBox>("chkPrintKitItems", -1, &frmPrintInvoices)),
      chkPrintBOMItems(Add<ui::CheckBox>("chkPrintBOMItems", -1, &frmPrintInvoices)),
      chkPrintRetainage(Add<ui::CheckBox>("chkPrintRetainage", -1, &frmPrintInvoices)),
      adsOEMSG(Add<ui::AccpacDataSource>("adsOEMSG")) {
    cboDeliveryMethod.SetStyle(ui::ComboBox::kDropdownList);
    adsOEMSG.SetViewID("OE0465");
    adsOEMSG.SetTag("OEMSG_");
    chkPrintInvoices.SetVisible(false);
    frmPrintInvoices.SetVisible(false);
}

frmSettings::~frmSettings() = default;

void frmSettings::Connected() {
    AccpacConnection& c = *conAccpac();
    Step([&] {
        // The program name is filled in before binding, and only when none is set yet.
        if (adsOEMSG.ProgramName().empty() && c.Session())
            adsOEMSG.SetProgramName(c.Session()->ProgramName());
        // A source that is already active is left alone, so connecting again does not bind it a
        // second time.
        if (!adsOEMSG.Active() && c.UserControl() != nullptr)
            c.UserControl()->BindDataSource(adsOEMSG, true);
    });
}

void frmSettings::Unloading() {
    Step([&] { adsOEMSG.SetActive(false); });
}

void frmSettings::SetApplicationTexts() {
    chkPrintInvoices.SetCaption(AppText(22685));
    lblReportFile.SetCaption(AppText(22682));
    cmdBrowse.SetCaption(AppText(22079));
    lblDeliveryMethod.SetCaption(AppText(22687));
    for (const auto& [box, text] :
         {CheckCaption{&chkPrintSerialLotNumbers, 22396}, CheckCaption{&chkBOItem, 22683},
          CheckCaption{&chkUseCustomForm, 22686}, CheckCaption{&chkPrintKitItems, 22392},
          CheckCaption{&chkPrintBOMItems, 22389}, CheckCaption{&chkPrintRetainage, 22684}}) {
        box->SetCaption(AppText(text));
    }
    // Done here and not in the constructor, because the delivery list needs the application texts
    // and the message field needs the bound source.
    PrepareFields();
    FillDeliveryMethods();
}

void frmSettings::PrepareFields() {
    Step([&] {
        // The 16-bit field lives apart from any data source; monthsField_ keeps it, and the
        // control works on it through the binding.
        monthsField_ = std::make_shared<platform::erp::FreeField>();
        monthsField_->Create(platform::store::FieldType::Int16, 6);
        monthsField_->SetName("MONTHSPRIOR");
        monthsField_->SetMask(std::string(kMonthsDigits, '9'));
        afecMonthsPrior.SetField(std::make_shared<ui::FreeFieldBinding>(monthsField_));
    });
    Step([&] {
        // Shaped after the message source's own ID field, so it follows that definition. DEFAULT
        // stands in the control until LoadValues puts the stored ID over it.
        messageField_ = std::make_shared<platform::erp::FreeField>();
        messageField_->CopyDefinition(adsOEMSG.Field(kMessageIdField).Def());
        messageField_->SetOption(6);
        messageField_->SetValue(Variant(std::string("DEFAULT")));
        afectMsgID.SetField(std::make_shared<ui::FreeFieldBinding>(messageField_));
        afectMsgID.SetCaption(messageField_->Description());
    });
}

void frmSettings::FillDeliveryMethods() {
    Step([&] {
        // Emptying the list first keeps the entries from doubling if the texts are set again. The
        // position in the list is what gets stored, 0 or 1, so reordering the two entries would
        // change the meaning of saved settings.
        cboDeliveryMethod.Clear();
        cboDeliveryMethod.AddItem(AppText(22390));
        cboDeliveryMethod.AddItem(AppText(22145));
        cboDeliveryMethod.SetListIndex(0);
    });
}

void frmSettings::LoadValues() {
    AccpacConnection& c = *conAccpac();
    Step([&] {
        afecMonthsPrior.SetValue(
            Variant(static_cast<std::int16_t>(ACCPACUIGlobals::GetMonthsPrior(c))));
    });
    Step([&] { SetFlag(chkPrintInvoices, ACCPACUIGlobals::GetPrintInvoices(c)); });
    Step([&] { txtReportFile.SetText(ACCPACUIGlobals::GetInvoiceReport(c)); });
    Step([&] {
        const int method = ACCPACUIGlobals::GetDeliveryMethod(c);
        // With two entries, -1, 0 and 1 are accepted. A stored 2 is ignored, and the first entry
        // chosen by FillDeliveryMethods stays selected.
        if (method >= -1 && method < cboDeliveryMethod.ListCount())
            cboDeliveryMethod.SetListIndex(method);
    });
    Step([&] { afectMsgID.SetValue(Variant(ACCPACUIGlobals::GetInvoiceMessageID(c))); });
    Step([&] {
        // Where serial and lot numbers are not in use, the stored flag is not read at all; the box
        // is cleared, and the next save writes it unticked.
        if (IC::HasSerialLotNumbers(c)) {
            SetFlag(chkPrintSerialLotNumbers, ACCPACUIGlobals::GetPrintSerialLots(c));
        } else {
            HideUnticked(chkPrintSerialLotNumbers);
        }
    });
    Step([&] { SetFlag(chkBOItem, ACCPACUIGlobals::GetPrintBOItems(c)); });
    Step([&] { SetFlag(chkUseCustomForm, ACCPACUIGlobals::GetUseCustomForm(c)); });
    Step([&] { SetFlag(chkPrintKitItems, ACCPACUIGlobals::GetPrintKits(c)); });
    Step([&] { SetFlag(chkPrintBOMItems, ACCPACUIGlobals::GetPrintBOM(c)); });
    Step([&] {
        // Follows the same rule as the serial and lot box: without retainage the flag is cleared
        // and not loaded.
        if (AR::UsesRetainage(c)) {
            SetFlag(chkPrintRetainage, ACCPACUIGlobals::GetPrintRetainage(c));
        } else {
            HideUnticked(chkPrintRetainage);
        }
    });
    // Has to follow the load steps, since one of them sets this box; it ends up unticked and
    // hidden together with the frame.
    HideUnticked(chkPrintInvoices);
    frmPrintInvoices.SetVisible(false);
}

void frmSettings::SetScreenTexts() { lblMonthsPrior.SetCaption(UIText(1001)); }

void frmSettings::SaveValues() {
    AccpacConnection& c = *conAccpac();
    // The months are stored under a keyword of their own in a separate step, so a failure here
    // does not keep the invoice settings from being written.
    Step([&] {
        c.SetProperty(ACCPACUIGlobals::kMonthsPriorKeyword, afecMonthsPrior.Value().ToText());
    });
    Step([&] {
        // Keys and values are paired by position, ten of each. A new setting has to be added at
        // the same place in kInvoiceKeys and in this list, or the settings after it would be
        // stored under the wrong names.
        const std::vector<std::string> keys(std::begin(kInvoiceKeys), std::end(kInvoiceKeys));
        const std::vector<std::string> values = {
            txtReportFile.Text(),
            Reports::CheckBoxValueText(chkPrintInvoices),
            std::to_string(std::max(cboDeliveryMethod.ListIndex(), 0)),
            afectMsgID.Value().ToText(),
            Reports::CheckBoxValueText(chkPrintSerialLotNumbers),
            Reports::CheckBoxValueText(chkBOItem),
            Reports::CheckBoxValueText(chkUseCustomForm),
            Reports::CheckBoxValueText(chkPrintKitItems),
            Reports::CheckBoxValueText(chkPrintBOMItems),
            Reports::CheckBoxValueText(chkPrintRetainage)};
        c.SetProperty(ACCPACUIGlobals::kInvoiceSettingsKeyword,
                      platform::sdk::ACCPACSystemManager::PackParameters(keys, values));
    });
}

}  // namespace qz
