/*
 * Fills the grid with priced rows and prices existing rows again. A load walks the items of the
 * chosen range and adds a row for each unit of an item, while a refresh keeps the rows and prices
 * them in place; both go through PriceRow. Each command first offers to save changes, needs the
 * order to accept the header before it prices, and watches for a cancel as it goes.
 * priceListChanged_ is set to false once the header is accepted, and a refresh raises it again
 * when a cell comes out different.
 */
#include "frame/AccpacConnection.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "range/DisplayField.h"
#include "range/RowLimit.h"
#include "screens/pricelist/PriceListCellEditor.h"
#include "screens/pricelist/PriceListPricing.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kItemNumber = 1;
constexpr int kStockingUnit = 11;
constexpr int kUnitOfMeasure = 2;
constexpr long kProgress = 1014;        // screen text
constexpr long kSaveQuestion = 1010;    // screen text
constexpr long kNotPricedCount = 1017;  // screen text

// With no message box service the answer is Cancel, which ConfirmSaveChanges takes as a reason to
// stop.
ui::MsgResult Ask(const ScreenServices& services, const ui::MessageBoxRequest& box) {
    const auto* ui = services.ui;
    return ui != nullptr && ui->messageBoxes != nullptr ? ui->messageBoxes->Show(box)
                                                        : ui::MsgResult::Cancel;
}

}  // namespace

void PriceListScreen::cmdLoad_Click() {
    const std::string handler = "cmdLoad_Click";
    if (!BeforeClick(handler)) return;
    if (!ConfirmSaveChanges()) return;
    if (Range() != nullptr && ValidateHeader()) {
        EnterBusy();
        int notPriced = 0;
        // Stays false if LoadItems throws before it returns, so the done message is left out then
        // too.
        bool headerSet = false;
        platform::GuardedStep(Constants().className, [&] { headerSet = LoadItems(notPriced); });
        // Stands outside the guarded step, so the busy state ends even when the load fails.
        LeaveBusy();
        if (HasRows()) ShowItemNotes();
        // A header the order refused has been shown; nothing was loaded, so nothing is done.
        if (headerSet) ShowDoneMessage(Surface().Get("cmdLoad").Caption(), notPriced);
        platform::GuardedStep(Constants().className, [&] { Surface().SetActiveControl(Grid()); });
    }
    Connection().ClearErrors();
    AfterClick(handler);
}

// False when the order refused the header (its errors are shown) and nothing was loaded.
bool PriceListScreen::LoadItems(int& notPriced) {
    // Comes before the grid is cleared, so a refused header leaves the old rows and the change
    // flag as they were.
    if (!pricing_->SetOrderHeader()) return false;
    priceListChanged_ = false;
    SaveHeaderDefaults();
    RangeModule& range = *Range();
    range.ClearGrid();
    range.SetRecordsIncluded(
        Globals::FormatStringEscaped(UI(kProgress), range.Description(), "", ""));
    ui::AccpacDataSource& items = RangeSource();
    auto& fields = items.Fields();
    const std::string priceCaption = range.ColumnTitle(columns_.price);
    const std::string itemCaption = range.ColumnTitle(columns_.item);
    const auto itemField = range.DisplayField(columns_.item);
    // A failure during the walk ends it here; rows already added stay in the grid and the first of
    // them becomes active.
    platform::GuardedStep(Constants().className, [&] {
        items.RecordClear();
        items.Browse(range.BrowseFilter(), true);
        // The cancel test precedes the fetch, so a cancel requested by AddItemRows at the row
        // limit stops the walk before another item is read.
        while (!CheckCancel() && items.Fetch()) {
            range.SetRecordsIncluded(Globals::FormatStringEscaped(
                UI(kProgress), priceCaption, itemCaption, itemField->dsField.Value().ToText()));
            // An item that passes the browse filter can still be left out by its optional fields.
            if (!range.FilterByOptionalField({})) continue;
            AddItemRows(fields.ByNumber(kItemNumber).Value().ToText(), notPriced);
        }
    });
    if (range.RowsCount() > 0) range.SetActiveRow(RangeModule::FirstRow());
    return true;
}

// The stocking unit first, then, unless only it is asked for, the item's other units in the
// order the unit view lists them.
std::vector<std::string> PriceListScreen::ItemUnits() {
    // Relies on the range source standing on the item being loaded.
    const std::string stocking = RangeSource().Fields().ByNumber(kStockingUnit).Value().ToText();
    std::vector<std::string> units = {stocking};
    if (StockingUnitOnly()) return units;
    ui::AccpacDataSource& unitSource = *Source("adsICUNITro");
    unitSource.RecordClear();
    unitSource.Browse("", true);
    auto& unit = unitSource.Fields().ByNumber(kUnitOfMeasure);
    while (unitSource.Fetch()) {
        const std::string text = unit.Value().ToText();
        // The stocking unit already leads the list, so it is passed over when it comes up again.
        // With EA as stocking unit and BX, EA, DZ in the view, the result is EA, BX, DZ.
        if (!platform::EqualsNoCase(text, stocking)) units.push_back(text);
    }
    return units;
}

void PriceListScreen::AddItemRows(const std::string& item, int& notPriced) {
    // The kit number depends on the item alone, so it is found once and used for all its units.
    const std::string kit = pricing_->FindKitNumber(item);
    RangeModule& range = *Range();
    for (const std::string& unit : ItemUnits()) {
        // The display fields are shared by all rows, so contract flag and dates are emptied for
        // each unit; otherwise a row could take them over from the one before.
        range.DisplayField(columns_.contract)->dsField.SetValue(Variant(false));
        range.DisplayField(columns_.startDate)->dsField.SetValue(Variant());
        range.DisplayField(columns_.expiryDate)->dsField.SetValue(Variant());
        // Minus one stands for a row that does not exist yet; a refresh passes the index of an
        // existing row instead.
        int row = -1;
        if (!pricing_->PriceRow(row, item, kit, unit, false)) ++notPriced;
        // Tested after each row. The return leaves only this item, so RequestCancel is needed to
        // end the walk in LoadItems as well.
        if (RowLimit::Reached(range)) {
            range.SetActiveRow(RangeModule::FirstRow());
            RowLimit::Show(range, Connection());
            RequestCancel();
            return;
        }
    }
}

void PriceListScreen::cmdRefresh_Click() {
    const std::string handler = "cmdRefresh_Click";
    if (!ConfirmSaveChanges()) return;
    if (!BeforeClick(handler)) return;
    if (Range() == nullptr || !pricing_->SetOrderHeader()) return;
    priceListChanged_ = false;
    EnterBusy();
    RangeModule& range = *Range();
    const std::string priceCaption = range.ColumnTitle(columns_.price);
    const std::string itemCaption = range.ColumnTitle(columns_.item);
    int notPriced = 0;
    for (int row = RangeModule::FirstRow(); row <= range.LastRow(); ++row) {
        if (CheckCancel()) break;
        platform::GuardedStep(Constants().className, [&] {
            const std::string item =
                std::string(platform::os::TrimBlanks(Cell(columns_.item, row)));
            range.SetRecordsIncluded(
                Globals::FormatStringEscaped(UI(kProgress), priceCaption, itemCaption, item));
            // This return leaves only the step for this row; the loop goes on with the next one.
            if (cellEditor_->RowItemBlank(row)) return;
            std::map<int, std::string> snapshot;
            // A snapshot is needed only until the first difference is found. After that the flag
            // is true, and later rows are neither copied nor compared.
            if (!priceListChanged_) snapshot = SnapshotRow(row);
            // PriceRow gets a copy, which keeps the loop counter out of its reach.
            int priced = row;
            if (!pricing_->PriceRow(priced, item, pricing_->FindKitNumber(item),
                                    Cell(columns_.unit, row), false))
                ++notPriced;
            if (!priceListChanged_) priceListChanged_ = RowChanged(row, snapshot);
        });
    }
    Connection().ClearErrors();
    LeaveBusy();
    ShowDoneMessage(Surface().Get("cmdRefresh").Caption(), notPriced);
    platform::GuardedStep(Constants().className, [&] { Surface().SetActiveControl(Grid()); });
    AfterClick(handler);
}

std::map<int, std::string> PriceListScreen::SnapshotRow(int row) const {
    std::map<int, std::string> snapshot;
    // Display columns count from 1, so the last one equals DisplayFields().
    for (int column = 1; column <= Range()->DisplayFields(); ++column)
        snapshot[column] = Cell(column, row);
    return snapshot;
}

// Case is ignored: a price going from 10.00 to 12.50 is a change, a unit going from ea to EA is
// not.
bool PriceListScreen::RowChanged(int row, const std::map<int, std::string>& snapshot) const {
    for (const auto& [column, text] : snapshot)
        if (!platform::EqualsNoCase(Cell(column, row), text)) return true;
    return false;
}

// True to go on: nothing unsaved, the user chose No, or Yes saved the workbook.
bool PriceListScreen::ConfirmSaveChanges() {
    // Changes can be saved only to a workbook, so without Excel, or with the integration turned
    // off, there is nothing to ask.
    if (!priceListChanged_ || !excelAvailable_ || !IntegrateWithExcel()) return true;
    ui::MessageBoxRequest box;
    box.text = UI(kSaveQuestion);
    box.title = UI(101);
    box.icon = ui::MsgIcon::Question;
    box.buttons = ui::MsgButtons::YesNoCancel;
    box.defaultButton = 1;
    const ui::MsgResult answer = Ask(Services(), box);
    if (answer == ui::MsgResult::No) return true;
    if (answer != ui::MsgResult::Yes) return false;
    mnuFile_Save_Click();
    // The save command returns no result, so the flag tells how it went: if it is still set, the
    // changes were not saved and the caller stops.
    return !priceListChanged_;
}

// "Load finished.", with the count of item units that could not be priced when there are any.
void PriceListScreen::ShowDoneMessage(const std::string& button, int notPriced) {
    std::string caption = button;
    // The ampersand marks the access key in a button caption, so &Load appears in the message as
    // Load.
    std::erase(caption, '&');
    ui::MessageBoxRequest box;
    box.text = Globals::FormatStringEscaped(App(26046), caption);
    if (notPriced > 0)
        box.text += " " + Globals::FormatStringEscaped(UI(kNotPricedCount), notPriced);
    box.title = UI(101);
    box.icon = ui::MsgIcon::Information;
    box.buttons = ui::MsgButtons::OK;
    Ask(Services(), box);
}

// Empties the grid; it takes edits again only when asked.
void PriceListScreen::ClearGrid(bool enable) {
    platform::GuardedStep(Constants().className, [&] { Range()->ClearGrid(); });
    // Set outside the guarded step, so the grid is opened or closed to edits even if clearing it
    // failed.
    SetEnabledFlag("agItems", enable);
}

}  // namespace qz
