#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiServices.h"
#include "range/TickedRowsRun.h"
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
    TickedRowsRun run(*this, *Range(), *RecordsLabel());
    try {
        SaveSettings();
        Range()->SetLogJournal(&OrderHeaderView().Company().Db());
        run.Start(0);
        const bool finished = run.EachTickedRow([this](int row) {
            const std::string order(
                platform::os::TrimBlanks(Range()->GetCellData(Column(kOrderNumberColumn), row)));
            return DeleteOrder(0, order, Grid()->RowData(row));
        });
        if (!finished) return;
        run.Finish(0);
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        run.Fail(0, Globals::FormatStringEscaped(UI(kRunFailed), failure.Description()));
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

}  // namespace qz
