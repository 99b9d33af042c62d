/*
 * Fills the dialog's grid from a workbook chosen by the user. The click handler prepares the
 * reader, switches the dialog to import mode and runs a loop that checks each fetched item and
 * appends it as a locked row. The loop lets window messages through between rows, which is how a
 * cancel request reaches it. Messages collect on the connection and are shown once the loop has
 * ended.
 */
#include <initializer_list>
#include <set>
#include <string>

#include "frame/AccpacConnection.h"
#include "frame/cExcelImportFile.h"
#include "platform/base/PlatformError.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/UiServices.h"
#include "screens/shiporders/frmItems.h"

namespace qz {

namespace {

constexpr const char* kSource = "frmItems";
constexpr const char* kImportFileKeyword = "ITEM_IMPORT_FILE";
constexpr int kFieldItem = 1;
constexpr int kFieldFormattedItem = 7;

}  // namespace

void frmItems::cmdImport_Click() {
    if (connection_ == nullptr || items_ == nullptr) return;
    platform::PlatformError failure;
    const bool done = platform::GuardedStep(
        kSource,
        [&] {
            // The reader and its schema are set up once and reused by later clicks until
            // Form_Activate drops them.
            if (!reader_) {
                reader_ = std::make_unique<cExcelImportFile>();
                reader_->Initialize(*connection_, kImportFileKeyword, dlgFile);
                reader_->AddSchemaField(items_->Fields()[kFieldItem].Name());
            }
            // Leaving here counts as success, so the closing steps below still run.
            if (!reader_->SelectImportFile()) return;
            SetImportMode(true);
            reader_->OPEN_();
            ImportRows();
        },
        &failure);
    if (!done) {
        connection_->PutError(failure.Description());
        // An error skips the close at the end of ImportRows, so it is done here, guarded against
        // failing in turn.
        if (reader_) platform::GuardedStep(kSource, [&] { reader_->CLOSE_(); });
    }
    connection_->ShowErrors();
    SetImportMode(false);
    // The grid is disabled during an import, so it takes the focus only after the mode is switched
    // back.
    SetActiveControl(&agItems);
}

// Appends every valid item of the workbook once; refused items leave their message queued.
void frmItems::ImportRows() {
    const std::string column = items_->Fields()[kFieldItem].Name();
    std::set<std::string> added;
    auto* loop = Services() != nullptr ? Services()->messageLoop : nullptr;
    while (true) {
        if (loop != nullptr) loop->DoEvents();
        // The order matters: a row is fetched only when nobody has cancelled and the grid has
        // room, so at 32767 rows no further one is read.
        if (cancelImport_ || agItems.RowCount() >= kMaxRows || !reader_->Fetch()) break;
        const std::string item = reader_->StringValue(column);
        if (item.empty() || !ValidateItem(item, false)) continue;
        const std::string formatted = items_->Fields()[kFieldFormattedItem].Value().ToText();
        // Compared in formatted form, so two spellings that the view formats alike give one row.
        // The set covers this import only, not rows already in the grid.
        if (!added.insert(formatted).second) continue;
        const int row = agItems.RowCount();
        agItems.SetRowCount(row + 1);
        agItems.SetActiveRow(row);
        SetItemRow(row);
        LockItemCell(row, true);
    }
    reader_->CLOSE_();
    if (agItems.RowCount() > 0) agItems.SetActiveRow(0);
}

void frmItems::SetImportMode(bool importing) {
    importing_ = importing;
    // Cleared at the start of an import, so an earlier cancel does not stop the new one.
    if (importing) cancelImport_ = false;
    for (platform::ui::Control* control : std::initializer_list<platform::ui::Control*>{
             &optAllItems, &optListedItems, &agItems, &cmdImport, &cmdClose}) {
        control->SetEnabled(!importing);
    }
    cmdImport.SetVisible(!importing);
    cmdCancel.SetVisible(importing);
    cmdCancel.SetEnabled(importing);
}

}  // namespace qz
