/*
 * Fills the grid from order numbers in a workbook instead of from the user's ranges. The click
 * handler wraps the work in the busy state; ImportOrders opens the workbook, clears the grid,
 * checks each number against the order view and inserts a ticked row for each that qualifies. It
 * sets imported_, which later keeps Process from loading over these rows.
 */
#include "frame/AccpacConnection.h"
#include "frame/cExcelImportFile.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommonDialog.h"
#include "range/RowLimit.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "screens/deleteorders/ImportedOrderCheck.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kFieldOrderUniq = 1;
constexpr int kFieldOrderNumber = 2;

}  // namespace

void DeleteOrdersScreen::mnuFile_Import_Click() {
    const std::string handler = "mnuFile_Import_Click";
    if (!BeforeClick(handler)) return;
    if (RangeActive()) {
        const auto step = [this](auto&& work) {
            platform::GuardedStep(Constants().className, work);
        };
        // Three separate guarded steps: LeaveBusy still runs when the import throws, so the screen
        // does not stay locked.
        step([&] { EnterBusy(); });
        step([&] { ImportOrders(); });
        step([&] { LeaveBusy(); });
    }
    Connection().ClearErrors();
    AfterClick(handler);
}

// The orders a workbook lists, each as Load would list it, ticked, in workbook order. A
// workbook that cannot be read leaves the grid as it was.
void DeleteOrdersScreen::ImportOrders() {
    auto* dialog = dynamic_cast<platform::ui::CommonDialog*>(Surface().Find("cdlg"));
    // The dialog is added at the first import and found by its key afterwards.
    if (dialog == nullptr) dialog = &Surface().Add<platform::ui::CommonDialog>("cdlg");
    platform::ui::AccpacDataSource& orders = RangeSource();
    const std::string column = orders.Fields().ByNumber(kFieldOrderNumber).Name();
    cExcelImportFile reader;
    reader.Initialize(Connection(), "ORDER_IMPORT_FILE", *dialog);
    reader.AddSchemaField(column);
    if (!reader.SelectImportFile()) return;
    // Saved before ResetDefaults below, which would otherwise wipe the user's choices unsaved.
    SaveSettings();
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className, [&] { reader.OPEN_(); }, &failure)) {
        PutErrorAndShow(failure.Description());
        return;
    }
    RangeModule& range = *Range();
    range.ResetDefaults();
    ShowOrderDateRow();
    imported_ = true;
    range.ClearGrid();
    ImportedOrderCheck check(orders.View());
    // This field belongs to the source whose view the check uses, so its value is read only after
    // Check() has accepted the number.
    auto& uniq = orders.Fields().ByNumber(kFieldOrderUniq);
    const std::string description = OrderColumnDescription();
    while (!CheckCancel() && reader.Fetch()) {
        const std::string number = reader.StringValue(column);
        range.SetRecordsIncluded(Globals::FormatStringEscaped(App(26127), description, number));
        const ImportedOrder outcome = check.Check(number);
        // Only a refusal counts as not imported. Of five numbers with three qualifying, one
        // refused and one otherwise passed over, the counts are 3 and 1.
        if (outcome == ImportedOrder::Refused) ++reader.lNotImported;
        if (outcome != ImportedOrder::Qualifies) continue;
        const int row = range.InsertRow();
        Grid()->SetRowData(row, uniq.Value().ToDecimal().ToString(0));
        range.SetIncluded(RangeModule::ColumnInclude(), row, true);
        ++reader.lImported;
        // Tested after the insert, so the row that reaches the limit stays in the grid. Leaving by
        // break still closes the workbook and shows the counts.
        if (RowLimit::Reached(range)) {
            RowLimit::Show(range, Connection());
            break;
        }
    }
    range.DisplayRecordsIncluded();
    if (range.RowsCount() > 0) range.SetActiveRow(RangeModule::FirstRow());
    reader.CLOSE_();
    reader.DisplayImportMessage(orders);
}

}  // namespace qz
