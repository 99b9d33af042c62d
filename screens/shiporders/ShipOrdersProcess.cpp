#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/UiServices.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

using platform::Variant;

void ShipOrdersScreen::cmdProcess_Click() {
    const std::string& cls = Constants().className;
    if (!BeforeClick("cmdProcess_Click")) return;
    if (!applOE_ || applOE_->RecordsIncluded() <= 0) {
        PutErrorAndShow(App(26159));
        return;
    }
    bool go = false;
    platform::GuardedStep(cls, [&] {
        if (!ValidateLocation()) return;
        platform::ui::MessageBoxRequest question;
        question.text = App(26077);
        question.title = UI(101);
        question.icon = platform::ui::MsgIcon::Question;
        question.buttons = platform::ui::MsgButtons::YesNo;
        question.defaultButton = 2;
        if (Services().ui == nullptr || Services().ui->messageBoxes == nullptr ||
            Services().ui->messageBoxes->Show(question) != platform::ui::MsgResult::Yes) {
            return;
        }
        go = ValidateApproval();
    });
    if (!go) return;
    platform::GuardedStep(cls, [&] { DisableForProcessing(); });
    platform::GuardedStep(cls, [&] { ProcessOrders(); });
    platform::GuardedStep(cls, [&] { EnableAfterProcessing(); });
    FireAfterCtlClick(cls, "cmdProcess_Click");
}

void ShipOrdersScreen::ProcessOrders() {
    std::string kept;
    try {
        SaveSettings();
        if (!shipmentViews_.empty())
            applOE_->SetLogJournal(&shipmentViews_.front()->Company().Db());
        WriteLogHeader(0);
        kept = lblRecordsSelected_->Caption();
        const DictionaryPtr selected = applOE_->RowsSelected();
        std::vector<int> rows;
        for (int i = 0; i < selected->Count(); ++i) rows.push_back(selected->KeyAt(i).ToInt32());
        const auto outcomes = Run().ProcessRows(rows, [this] { return CheckCancel(); });
        applOE_->TidyLog();
        if (!outcomes.empty() && outcomes.back().kind == ShipOrderOutcome::Kind::Cancelled) return;
        applOE_->SetRecordsIncluded(kept);
        // Every ticked row was worked through: the run finished, whatever was asked meanwhile.
        ShowLogFooter(0, false);
        if (!imported_) cmdLoad_Click();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        applOE_->SetRecordsIncluded(kept);
        applOE_->LogAppend(0, Globals::FormatStringEscaped(UI(1010), failure.Description()));
        applOE_->TidyLog();
        ShowLogFooter(0, false);
    }
}

void ShipOrdersScreen::ShowLogFooter(std::int16_t level, bool cancelled) {
    const std::string summary = applOE_->LogFooter(level, cancelled);
    Connection().PutMessage(summary);
    Connection().ShowErrors();
}

void ShipOrdersScreen::WriteLogHeader(std::int16_t level) {
    applOE_->LogHeader(level);
    applOE_->LogRanges(level, Globals::CaptionText(Surface().Get("frmRange").Caption()));
    if (cboLocation_->ListIndex() == 1) {
        applOE_->LogAppend(level, Globals::FormatStringEscaped("%s: %s", cboLocation_->Text(),
                                                               afecLocation_->Value().ToText()));
    } else {
        applOE_->LogAppend(level, cboLocation_->Text());
    }
    if (mayInvoice_) {
        applOE_->LogAppend(level, Globals::FormatStringEscaped(
                                      "%s: %s", Globals::CaptionText(afecInvoiceDate_->Caption()),
                                      Globals::DefaultText(afecInvoiceDate_->Value())));
    }
    applOE_->LogAppend(level, {});
    if (!optSepecificItems_->Value().ToBool()) {
        applOE_->LogAppend(level, Globals::CaptionText(optAllItems_->Caption()));
    } else {
        // Only the listed items ship, whatever the list's own switch says.
        applOE_->LogAppend(level, UI(1015));
        applOE_->LogAppend(level, Globals::CaptionText(optSepecificItems_->Caption()));
        const auto itemLevel = static_cast<std::int16_t>(level + 1);
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i) {
            applOE_->LogAppend(itemLevel,
                               Globals::FormatStringEscaped("%s: %s", itemList_->KeyAt(i).ToText(),
                                                            itemList_->ItemAt(i).ToText()));
        }
    }
    LogCheckBox(level, *chkPrepaid_);
    applOE_->LogAppend(level, Globals::FormatStringEscaped(
                                  "%s: %s", Globals::CaptionText(lblQuantities_->Caption()),
                                  cboQuantities_->Text()));
    applOE_->LogAppend(level, {});
}

void ShipOrdersScreen::LogCheckBox(std::int16_t level, platform::ui::CheckBox& box) {
    if (!VisibleFlag(box.Key())) return;
    applOE_->LogAppend(level, Globals::CaptionText(box.Caption()) + ": " +
                                  (box.State() == 1 ? YesText() : NoText()));
}

}  // namespace qz
