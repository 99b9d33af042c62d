#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiServices.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

constexpr long kRunFailed = 1010;  // screen text

}  // namespace

void DeleteOrdersScreen::cmdProcess_Click() {
    RunCommandWhen(
        "cmdProcess_Click",
        [this] { return orderSet_ && RowsTicked(26158) && AskYesNo(App(26071)); },
        [this] { DeleteSelectedOrders(); });
}

// Deletes the ticked orders row by row, unticking each order deleted, then loads again unless
// the rows were imported. A cancel leaves at once.
void DeleteOrdersScreen::DeleteSelectedOrders() {
    std::string kept;
    try {
        SaveSettings();
        Range()->SetLogJournal(&OrderHeaderView().Company().Db());
        WriteLogHeader(0);
        kept = RecordsLabel()->Caption();
        const DictionaryPtr selected = Range()->RowsSelected();
        std::vector<int> rows;
        for (int i = 0; i < selected->Count(); ++i) rows.push_back(selected->KeyAt(i).ToInt32());
        for (int row : rows) {
            if (CheckCancel()) {
                Range()->TidyLog();
                return;
            }
            Range()->SetActiveCell(RangeModule::ColumnInclude(), row, false);
            YieldToMessageLoop();
            if (!Range()->Included(row)) continue;
            const std::string order(
                platform::os::TrimBlanks(Range()->GetCellData(Column(kOrderNumberColumn), row)));
            if (DeleteOrder(0, order, Grid()->RowData(row)))
                Range()->SetIncluded(RangeModule::ColumnInclude(), row, false);
        }
        Range()->SetRecordsIncluded(kept);
        Range()->TidyLog();
        ShowLogFooter(0);
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        Range()->SetRecordsIncluded(kept);
        Range()->LogAppend(0, Globals::FormatStringEscaped(UI(kRunFailed), failure.Description()));
        Range()->TidyLog();
        ShowLogFooter(0);
        return;
    }
    if (!imported_) cmdLoad_Click();
}

// One order by its uniquifier; the delete itself refuses an order shipped since the Load.
bool DeleteOrdersScreen::DeleteOrder(std::int16_t level, const std::string& order,
                                     const std::string& key) {
    const std::string description = OrderColumnDescription();
    Range()->SetRecordsIncluded(Globals::FormatStringEscaped(App(26061), description, order));
    Range()->LogAppend(level, RecordsLabel()->Caption());
    const auto detail = static_cast<std::int16_t>(level + 1);
    bool deleted = false;
    // The deletion's lines are kept with its commit.
    Range()->LogDocument([&] {
        switch (OrderDeletion(OrderHeaderView()).Delete(key)) {
            case OrderDeletionOutcome::Deleted:
                Range()->LogAppend(detail,
                                   Globals::FormatStringEscaped(App(26060), description, order));
                Connection().ClearErrors();
                Range()->LogErrors(detail);
                deleted = true;
                break;
            case OrderDeletionOutcome::NotFound:
                Range()->LogAppend(detail,
                                   Globals::FormatStringEscaped(App(26101), description, order));
                Connection().ClearErrors();
                break;
            case OrderDeletionOutcome::HasShipments:
                Range()->LogAppend(detail,
                                   Globals::FormatStringEscaped(App(26023), description, order));
                Connection().ClearErrors();
                break;
            case OrderDeletionOutcome::Refused:
                Range()->LogErrors(detail);
                break;
        }
    });
    return deleted;
}

// The order header of the set; a set that is not open fails the run.
platform::store::View& DeleteOrdersScreen::OrderHeaderView() {
    platform::store::View* header = orderSet_ ? orderSet_->view(OEOrder::kHeader) : nullptr;
    if (header == nullptr)
        throw platform::PlatformError(1, Constants().className, "The order views are not open.");
    return *header;
}

void DeleteOrdersScreen::WriteLogHeader(std::int16_t level) {
    Range()->LogHeader(level);
    Range()->LogRanges(level, Globals::CaptionText(Surface().Get("frmRange").Caption()));
}

void DeleteOrdersScreen::ShowLogFooter(std::int16_t level) {
    Connection().PutMessage(Range()->LogFooter(level, false));
    Connection().ShowErrors();
}

}  // namespace qz
