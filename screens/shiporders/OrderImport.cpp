/*
 * Loads the orders listed in a workbook into the screen's grid, between a before and an after
 * event that outside code can listen to. For each workbook row the order data source is moved to
 * the listed order, and the line check and the row insertion then work on the order it holds, so
 * ImportedOrderQualifies has to run before both. The reader lives for one run: SelectWorkbook
 * creates it, the row steps keep its counts of imported and refused orders, and Finish shows them
 * and drops it.
 */
#include "screens/shiporders/OrderImport.h"

#include <cstdint>

#include "frame/FormHelpers.h"
#include "frame/cExcelImportFile.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/CommonDialog.h"
#include "range/DisplayField.h"
#include "range/RangeModule.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

constexpr const char* kCommand = "mnuFile_Import_Click";
constexpr int kFieldOrderNumber = 2;
constexpr int kFieldType = 39;
constexpr int kFieldOnHold = 52;
constexpr int kFieldComplete = 129;
constexpr int kActiveOrder = 1;
constexpr int kCompleteAndCleared = 3;

// The screen's file dialog; one is added to the surface when the screen has none.
platform::ui::CommonDialog& FileDialog(ShipOrdersScreen& screen) {
    // The cast also gives null for a control of another type under this name, and a dialog is then
    // added.
    if (auto* dialog = dynamic_cast<platform::ui::CommonDialog*>(screen.Surface().Find("cdlg")))
        return *dialog;
    return screen.Surface().Add<platform::ui::CommonDialog>("cdlg");
}

}  // namespace

OrderImport::OrderImport(ShipOrdersScreen& screen, bool& imported)
    : screen_(screen), imported_(imported) {}

// Defined here because the header only forward-declares cExcelImportFile, and unique_ptr needs the
// complete type to delete it.
OrderImport::~OrderImport() = default;

void OrderImport::mnuFile_Import_Click() {
    const std::string& cls = screen_.Constants().className;
    std::int32_t status = 0;
    screen_.FireBeforeCtlClick(cls, kCommand, status);
    // A listener that sets the status to 1 cancels the command; the after event is then not fired.
    if (status == 1) {
        platform::GuardedStep(cls, [&] { screen_.Connection().ClearErrors(); });
        return;
    }
    platform::GuardedStep(cls, [&] {
        // The right is tested here too: a hidden menu entry is no guard against a direct call.
        if (!QZ::CanImport(screen_.Connection()) || !screen_.ValidateLocation()) return;
        screen_.EnterBusy();
        // Guarded on its own so that LeaveBusy runs even when the import fails; otherwise the
        // screen would stay busy.
        platform::GuardedStep(cls, [&] { ImportOrders(); });
        screen_.LeaveBusy();
    });
    // Fires as well when the right or the location test ended the step, because that return leaves
    // only the lambda.
    screen_.FireAfterCtlClick(cls, kCommand);
}

void OrderImport::ImportOrders() {
    platform::PlatformError failure;
    const bool ran = platform::GuardedStep(
        screen_.Constants().className,
        [&] {
            if (!SelectWorkbook()) {
                // Without a reader, Finish neither closes a workbook nor shows a result; the grid
                // has not been touched yet.
                reader_.reset();
                return;
            }
            screen_.SaveSettings();
            RangeModule& engine = *screen_.ApplOE();
            engine.ResetDefaults();
            // Set before the grid is cleared and the workbook opened, so it stays set when either
            // of them fails.
            imported_ = true;
            engine.ClearGrid();
            reader_->OPEN_();
            ImportRows();
        },
        &failure);
    // Has to come before Finish, which drops the reader tested here.
    if (!ran && reader_) screen_.Connection().PutError(failure.Description());
    Finish();
}

bool OrderImport::SelectWorkbook() {
    reader_ = std::make_unique<cExcelImportFile>();
    reader_->Initialize(screen_.Connection(), "ORDER_IMPORT_FILE", FileDialog(screen_));
    // ImportRows reads the cell under this same field name, so the two lookups have to agree.
    reader_->AddSchemaField(screen_.ApplOE()->Setup().ds->Fields()[kFieldOrderNumber].Name());
    return reader_->SelectImportFile();
}

void OrderImport::ImportRows() {
    RangeModule& engine = *screen_.ApplOE();
    const std::string column = engine.Setup().ds->Fields()[kFieldOrderNumber].Name();
    // Cancellation is tested before Fetch, so no further row is read once it is requested, by
    // StopAtFullGrid among others.
    while (!screen_.CheckCancel() && reader_->Fetch()) {
        // No counting here: ImportedOrderQualifies has already counted a refused order and leaves
        // blank numbers uncounted.
        if (!ImportedOrderQualifies(reader_->StringValue(column))) continue;
        if (!screen_.HasLinesToShip()) {
            ++reader_->lNotImported;
            continue;
        }
        AddRow();
        // Equality is enough because the grid starts cleared and grows by one row at a time.
        if (engine.RowsCount() == RangeModule::kMaxRows) StopAtFullGrid();
    }
}

// The order the data source holds becomes the last row, not ticked for invoicing and ticked
// for shipping.
void OrderImport::AddRow() {
    RangeModule& engine = *screen_.ApplOE();
    const auto invoiceColumn = engine.DisplayField(screen_.InvoiceColumn());
    // Done ahead of InsertRow, so the value is already 0 when the row is made; an invoice column
    // that is absent or not a free field is left alone.
    if (invoiceColumn && invoiceColumn->dsField.IsFree())
        invoiceColumn->dsField.FreeField()->SetValue(Variant(std::int16_t{0}));
    engine.InsertRow();
    ++reader_->lImported;
    engine.SetIncluded(RangeModule::ColumnInclude(), engine.LastRow(), true);
}

void OrderImport::StopAtFullGrid() {
    RangeModule& engine = *screen_.ApplOE();
    engine.DisplayRecordsIncluded();
    engine.SetActiveRow(RangeModule::FirstRow());
    screen_.Connection().PutMessage(
        Globals::FormatStringEscaped(App(26138), engine.RowsCount(), engine.Description()));
    screen_.Connection().ShowErrors();
    // Ends the loop in ImportRows through its CheckCancel; the rows already added stay.
    screen_.RequestCancel();
}

bool OrderImport::ImportedOrderQualifies(const std::string& orderNumber) {
    // An empty string passes this test too, as it has no character other than a blank or tab.
    if (orderNumber.find_first_not_of(" \t") == std::string::npos) return false;
    platform::ui::AccpacDataSource& orders = *screen_.ApplOE()->Setup().ds;
    auto& number = orders.Fields()[kFieldOrderNumber];
    bool found = false;
    // A failing read leaves found false, so the order is reported and counted like an unknown one
    // and the import goes on.
    platform::GuardedStep(screen_.Constants().className, [&] {
        orders.SetOrder(1);
        number.PutWithoutVerification(Variant(orderNumber));
        found = orders.Read();
    });
    if (!found) {
        screen_.Connection().PutWarning(
            Globals::FormatStringEscaped(App(26223), number.Description(), orderNumber));
        ++reader_->lNotImported;
        return false;
    }
    // The three tests must all hold: an active order not on hold passes with a completion value of
    // 2 and is refused with 3.
    auto& fields = orders.Fields();
    if (fields[kFieldType].Value().ToInt64() == kActiveOrder &&
        !fields[kFieldOnHold].Value().ToBool() &&
        fields[kFieldComplete].Value().ToInt64() < kCompleteAndCleared) {
        return true;
    }
    ++reader_->lNotImported;
    return false;
}

// After the rows, and after a failure: the first row becomes active and the result is shown.
void OrderImport::Finish() {
    platform::GuardedStep(screen_.Constants().className, [&] {
        RangeModule& engine = *screen_.ApplOE();
        if (engine.RowsCount() > 0) engine.SetActiveRow(RangeModule::FirstRow());
        if (!reader_) return;
        reader_->CLOSE_();
        reader_->DisplayImportMessage(*engine.Setup().ds);
    });
    // Outside the guard, so the reader goes even when closing it or showing the result fails.
    reader_.reset();
}

void ShipOrdersScreen::mnuFile_Import_Click() {
    OrderImport(*this, imported_).mnuFile_Import_Click();
}

std::string OrderImport::App(long number) const {
    const auto& resources = screen_.Connection().ResApp();
    return resources ? resources->LoadString(number) : std::string();
}

}  // namespace qz
