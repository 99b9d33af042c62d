#include "frame/FormHelpers.h"
#include "frame/cExcelImportFile.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommonDialog.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

constexpr const char* kImportCommand = "mnuFile_Import_Click";
constexpr const char* kImportFileKeyword = "ITEM_IMPORT_FILE";
constexpr int kFieldItemNumber = 1;

}  // namespace

// The right is tested here too: a hidden menu entry is no guard against a direct call.
void DeleteItemsScreen::mnuFile_Import_Click() {
    if (!BeforeClick(kImportCommand)) return;
    if (Range() != nullptr && itemSet_ && QZ::CanImport(Connection())) {
        const auto step = [this](auto&& work) {
            platform::GuardedStep(Constants().className, work);
        };
        step([&] { EnterBusy(); });
        step([&] { ImportItems(); });
        step([&] { LeaveBusy(); });
        if (Range()->RowsCount() > 0) FollowActiveRow();
    }
    Connection().ClearErrors();
    AfterClick(kImportCommand);
}

// A workbook the reader refuses leaves the grid as it was. Otherwise the grid lists the
// workbook's items that exist and that nothing refers to, ticked; the others count as refused.
void DeleteItemsScreen::ImportItems() {
    const std::unique_ptr<cExcelImportFile> reader = ItemListReader();
    if (!reader->SelectImportFile()) return;
    SaveSettings();
    Range()->ResetDefaults();
    Range()->ClearGrid();
    probe_.reset();
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className,
            [&] {
                reader->OPEN_();
                ImportRows(*reader);
            },
            &failure))
        Connection().PutError(failure.Description());
    FinishImport(*reader);
}

std::unique_ptr<cExcelImportFile> DeleteItemsScreen::ItemListReader() {
    auto reader = std::make_unique<cExcelImportFile>();
    reader->Initialize(Connection(), kImportFileKeyword,
                       Surface().GetAs<platform::ui::CommonDialog>("cdlg"));
    reader->AddSchemaField(RangeSource().Fields().ByNumber(kFieldItemNumber).Name());
    return reader;
}

void DeleteItemsScreen::ImportRows(cExcelImportFile& reader) {
    const std::string column = RangeSource().Fields().ByNumber(kFieldItemNumber).Name();
    while (!CheckCancel() && reader.Fetch()) {
        if (!ImportedItemQualifies(reader.StringValue(column), reader)) continue;
        const ProbeItem item = CurrentItem();
        if (Probe().Probe(item, ProbeProgress(item)).InUse()) {
            ++reader.lNotImported;
            continue;
        }
        AddImportedRow(reader);
        StopAtRowLimit();
    }
}

// The range data source stands on the item when it exists (typed as stored or as shown); a
// blank cell is skipped without counting.
bool DeleteItemsScreen::ImportedItemQualifies(const std::string& value, cExcelImportFile& reader) {
    if (value.find_first_not_of(" \t") == std::string::npos) return false;
    platform::ui::AccpacDataSource& items = RangeSource();
    items.SetOrder(0);
    items.Fields()
        .ByNumber(kFieldItemNumber)
        .PutWithoutVerification(Variant(UnformatItemNumber(value)));
    if (items.Read()) return true;
    ++reader.lNotImported;
    return false;
}

// The item under the range data source becomes the last row, ticked.
void DeleteItemsScreen::AddImportedRow(cExcelImportFile& reader) {
    const ProbeItem item = CurrentItem();
    Range()->SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26127), ItemColumnTitle(), item.formatted));
    const int row = Range()->InsertRow();
    Grid()->SetRowData(row, item.item);
    ++reader.lImported;
    Range()->SetIncluded(RangeModule::ColumnInclude(), row, true);
}

// Also after a failure: the first row becomes active, refused tables are told and the reader
// shows what it took and refused.
void DeleteItemsScreen::FinishImport(cExcelImportFile& reader) {
    platform::GuardedStep(Constants().className, [&] {
        if (Range()->RowsCount() > 0) Range()->SetActiveRow(RangeModule::FirstRow());
        reader.CLOSE_();
        ReportProbeRefusals();
        reader.DisplayImportMessage(RangeSource());
    });
    probe_.reset();
}

}  // namespace qz
