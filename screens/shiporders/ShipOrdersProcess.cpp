/*
 * Takes the ticked orders from the Process click to the closing log line. cmdProcess_Click lets a
 * run start only with ticked records, a valid location, a Yes and a granted approval;
 * ProcessOrders then saves the options, writes the log header and hands the row numbers to the
 * shipping run. Log lines go through Range(), with a level that nests them. Exceptions from the
 * run are caught and logged in ProcessOrders, and the busy state is left in a step of its own
 * afterwards.
 */
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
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
    if (!Range() || Range()->RecordsIncluded() <= 0) {
        PutErrorAndShow(App(26159));
        return;
    }
    // Stays false when the location is refused, the answer is No or approval fails; approval is
    // checked last, after the user has agreed.
    bool go = false;
    platform::GuardedStep(cls, [&] {
        if (!ValidateLocation() || !AskYesNo(App(26077), UI(101))) return;
        go = ValidateApproval();
    });
    if (!go) return;
    // Cleared so that the first and last invoice numbers belong to this run.
    invoices_ = {};
    platform::GuardedStep(cls, [&] { EnterBusy(); });
    platform::GuardedStep(cls, [&] { ProcessOrders(); });
    platform::GuardedStep(cls, [&] { LeaveBusy(); });
    FireAfterCtlClick(cls, "cmdProcess_Click");
}

void ShipOrdersScreen::ProcessOrders() {
    std::string kept;
    try {
        SaveSettings();
        if (!shipmentViews_.empty())
            Range()->SetLogJournal(&shipmentViews_.front()->Company().Db());
        WriteLogHeader(0);
        kept = lblRecordsSelected_->Caption();
        const DictionaryPtr selected = Range()->RowsSelected();
        // The row numbers are copied out before the run, so ticks that change meanwhile do not
        // alter the list being worked.
        std::vector<int> rows;
        for (int i = 0; i < selected->Count(); ++i) rows.push_back(selected->KeyAt(i).ToInt32());
        const auto outcomes = Run().ProcessRows(rows, [this] { return CheckCancel(); });
        Range()->TidyLog();
        // A cancelled run shows in its last outcome; returning here skips the footer, the restored
        // count and the reload. No outcomes at all count as finished.
        if (!outcomes.empty() && outcomes.back().kind == ShipOrderOutcome::Kind::Cancelled) return;
        Range()->SetRecordsIncluded(kept);
        // Every ticked row was worked through: the run finished, whatever was asked meanwhile.
        ShowLogFooter(0, false);
        if (!imported_) cmdLoad_Click();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        Range()->SetRecordsIncluded(kept);
        // The failure becomes a log line of its own, followed by the same footer as a finished
        // run.
        Range()->LogAppend(0, Globals::FormatStringEscaped(UI(1010), failure.Description()));
        Range()->TidyLog();
        ShowLogFooter(0, false);
    }
}

void ShipOrdersScreen::ShowLogFooter(std::int16_t level, bool cancelled) {
    const std::string summary = Range()->LogFooter(level, cancelled);
    Connection().PutMessage(summary);
    Connection().ShowErrors();
}

void ShipOrdersScreen::WriteLogHeader(std::int16_t level) {
    Range()->LogHeader(level);
    Range()->LogRanges(level, Globals::CaptionText(Surface().Get("frmRange").Caption()));
    // Index 1 is the second entry added by CreateDateAndLocationFields, the one that goes with a
    // location code; otherwise the entry's text is logged alone.
    if (cboLocation_->ListIndex() == 1) {
        Range()->LogAppend(level, Globals::FormatStringEscaped("%s: %s", cboLocation_->Text(),
                                                               afecLocation_->Value().ToText()));
    } else {
        Range()->LogAppend(level, cboLocation_->Text());
    }
    if (mayInvoice_) {
        Range()->LogAppend(level, Globals::FormatStringEscaped(
                                      "%s: %s", Globals::CaptionText(afecInvoiceDate_->Caption()),
                                      Globals::DefaultText(afecInvoiceDate_->Value())));
    }
    Range()->LogAppend(level, {});
    if (!optSepecificItems_->Value().ToBool()) {
        Range()->LogAppend(level, Globals::CaptionText(optAllItems_->Caption()));
    } else {
        // Only the listed items ship, whatever the list's own switch says.
        Range()->LogAppend(level, UI(1015));
        Range()->LogAppend(level, Globals::CaptionText(optSepecificItems_->Caption()));
        // Items sit one level below: a header at level 0 lists them at 1. The sum is an int, hence
        // the cast.
        const auto itemLevel = static_cast<std::int16_t>(level + 1);
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i) {
            Range()->LogAppend(itemLevel,
                               Globals::FormatStringEscaped("%s: %s", itemList_->KeyAt(i).ToText(),
                                                            itemList_->ItemAt(i).ToText()));
        }
    }
    LogCheckBox(level, *chkPrepaid_);
    Range()->LogAppend(level, Globals::FormatStringEscaped(
                                  "%s: %s", Globals::CaptionText(lblQuantities_->Caption()),
                                  cboQuantities_->Text()));
    Range()->LogAppend(level, {});
}

void ShipOrdersScreen::LogCheckBox(std::int16_t level, platform::ui::CheckBox& box) {
    // A hidden box is left out of the log; state 1 logs Yes, other states No.
    if (!VisibleFlag(box.Key())) return;
    Range()->LogAppend(level, Globals::CaptionText(box.Caption()) + ": " +
                                  (box.State() == 1 ? YesText() : NoText()));
}

}  // namespace qz
