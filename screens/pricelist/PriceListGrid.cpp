#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "range/DisplayField.h"
#include "range/RecordDrillDown.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kKeyDelete = 46;
constexpr int kKeyInsert = 45;
constexpr int kKeySpace = 32;
constexpr int kKeyYes = 89;
constexpr int kKeyNo = 78;
// Item fields.
constexpr int kItemNumber = 1;
constexpr int kItemInactive = 5;
constexpr int kStockingUnit = 11;
// Order line fields.
constexpr int kLineType = 3;
constexpr int kLineItem = 4;
constexpr int kLineUnit = 21;
constexpr int kLinePrice = 23;
constexpr int kLineIsKit = 143;
constexpr int kLineKit = 144;
constexpr std::int16_t kItemLine = 1;
constexpr long kNoKitNumber = 1013;  // screen text
constexpr int kOrderCustomer = 3;

}  // namespace

bool PriceListScreen::RowItemBlank(int row) const {
    return row < 0 || row >= Range()->RowsCount() ||
           platform::os::TrimBlanks(Cell(columns_.item, row)).empty();
}

bool PriceListScreen::RowHasContract(int row) const {
    return Cell(columns_.contract, row) == App(20006);
}

void PriceListScreen::GridFocusReceived() {
    if (!RangeActive()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (Range()->RowsCount() == 0) InsertGridRow();
    });
}

// A row whose item stays blank is dropped when the grid loses the focus.
void PriceListScreen::GridFocusLost() {
    if (!RangeActive()) return;
    platform::GuardedStep(Constants().className, [&] {
        const int row = Range()->ActiveRow();
        if (Range()->RowsCount() > 0 && RowItemBlank(row)) {
            Range()->LockCurrentCell(false);
            Range()->DeleteCurrentRow();
        }
    });
}

bool PriceListScreen::MayEditCell(int column, int row) {
    if (!RangeActive()) return false;
    try {
        bool allowed = true;
        if (column != columns_.item && RowItemBlank(row))
            allowed = false;
        else if (column == columns_.price)
            allowed = PreparePriceEdit(row);
        else if (column == columns_.startDate || column == columns_.expiryDate)
            allowed = RowHasContract(row);
        if (allowed) cellTextBeforeEdit_ = Cell(column, row);
        return allowed;
    } catch (...) {
        Connection().ShowErrors();
        return false;
    }
}

// The order line takes the row's item, its kit and its unit, so that the typed price is
// checked as the line checks it. A kit item without a kit number cannot be priced by hand.
bool PriceListScreen::PreparePriceEdit(int row) {
    EnsureOrderHeader();
    ui::AccpacDataSource& line = *Source("adxOEORDD");
    auto& fields = line.Fields();
    fields.ByNumber(kLineType).Put(Variant(kItemLine));
    fields.ByNumber(kLineItem).Put(
        Variant(std::string(platform::os::TrimBlanks(Cell(columns_.item, row)))));
    Connection().ClearErrors();
    if (fields.ByNumber(kLineIsKit).Value().ToText() == "1" &&
        fields.ByNumber(kLineKit).Value().ToText().empty()) {
        const std::string kit = FindKitNumber(fields.ByNumber(kLineItem).Value().ToText());
        if (kit.empty()) {
            PutErrorAndShow(Globals::FormatStringEscaped(
                UI(kNoKitNumber), fields.ByNumber(kLineItem).Value().ToText()));
            return false;
        }
        fields.ByNumber(kLineKit).Put(Variant(kit));
    }
    fields.ByNumber(kLineUnit).Put(Variant(Cell(columns_.unit, row)));
    Connection().ClearErrors();
    return true;
}

// After the user typed into a cell: the row is priced again for an item or a unit, a price goes
// through the order line; a refused edit puts the earlier text back.
void PriceListScreen::CellEdited(int column, int row) {
    if (!RangeActive()) return;
    const std::string text = Cell(column, row);
    if (platform::EqualsNoCase(text, cellTextBeforeEdit_)) return;
    try {
        if (column == columns_.item) {
            ItemEdited(row, text);
        } else if (column == columns_.price) {
            PriceEdited(row, text);
        } else if (column == columns_.unit) {
            UnitEdited(row, text);
        } else {
            const auto display = Range()->DisplayField(column);
            const bool date = column == columns_.startDate || column == columns_.expiryDate;
            const std::string trimmed(platform::os::TrimBlanks(text));
            Range()->FormatCellData(column, row,
                                    date ? Globals::ParseYYYYMMDD(trimmed) : Variant(text));
            priceListChanged_ = true;
        }
    } catch (...) {
        Connection().PutError(platform::CurrentError(Constants().className).Description());
        Connection().ShowErrors();
        SetCell(column, row, cellTextBeforeEdit_);
    }
}

// An edit before any Load or Refresh gives the scratch order its header first.
void PriceListScreen::EnsureOrderHeader() {
    if (!Source("adxOEORDH")->Fields().ByNumber(kOrderCustomer).Value().ToText().empty()) return;
    const bool changed = priceListChanged_;
    SetOrderHeader();
    priceListChanged_ = changed;
}

void PriceListScreen::ItemEdited(int row, const std::string& text) {
    EnsureOrderHeader();
    const std::string item(platform::os::TrimBlanks(text));
    if (!ValidateItem(item)) {
        SetCell(columns_.item, row, cellTextBeforeEdit_);
        return;
    }
    const std::string unit = RangeSource().Fields().ByNumber(kStockingUnit).Value().ToText();
    int priced = row;
    PriceRow(priced, item, FindKitNumber(item), unit, true);
    ShowItemNotes();
    priceListChanged_ = true;
}

// The typed price goes into the line prepared when the edit began; the cell shows it with the
// line's decimals.
void PriceListScreen::PriceEdited(int row, const std::string& text) {
    const std::string typed(platform::os::TrimBlanks(text));
    auto& price = Source("adxOEORDD")->Fields().ByNumber(kLinePrice);
    try {
        // A text that is no number goes in as typed: the line refuses it with its own message.
        const auto number = platform::Decimal::Parse(typed.empty() ? "0" : typed);
        price.Put(number ? Variant(*number) : Variant(typed));
    } catch (...) {
        if (FirstErrorText().empty())
            Connection().PutError(platform::CurrentError(Constants().className).Description());
        Connection().ShowErrors();
        SetCell(columns_.price, row, cellTextBeforeEdit_);
        return;
    }
    SetCell(columns_.price, row, PriceText());
    priceListChanged_ = true;
}

// The row is priced in the typed unit; a unit the line refuses leaves the row not priced, with
// the reason in its price cell.
void PriceListScreen::UnitEdited(int row, const std::string& text) {
    EnsureOrderHeader();
    const std::string item(platform::os::TrimBlanks(Cell(columns_.item, row)));
    int priced = row;
    PriceRow(priced, item, FindKitNumber(item), std::string(platform::os::TrimBlanks(text)), true);
    priceListChanged_ = true;
}

void PriceListScreen::ContractClicked(int column, int row) {
    if (!RangeActive() || column != columns_.contract || RowItemBlank(row)) return;
    platform::GuardedStep(Constants().className, [&] {
        Range()->ToggleYN(column, row);
        if (!RowHasContract(row)) ClearContract(row);
        priceListChanged_ = true;
    });
}

void PriceListScreen::GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    if (!RangeActive()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (keyCode == kKeyDelete) {
            if (Range()->RowsCount() == 0 || !ConfirmDeleteRow(row)) return;
            Range()->DeleteCurrentRow();
            priceListChanged_ = true;
            AfterBusyHook();
            return;
        }
        if (keyCode == kKeyInsert) {
            InsertGridRow();
            return;
        }
        if (column != columns_.contract || RowItemBlank(row) || shift || ctrl || alt) return;
        ContractKey(keyCode, row, column);
    });
}

void PriceListScreen::ContractKey(int keyCode, int row, int column) {
    if (keyCode == kKeySpace)
        Range()->ToggleYN(column, row);
    else if (keyCode == kKeyYes || keyCode == kKeyNo)
        Range()->SetIncluded(column, row, keyCode == kKeyYes);
    else
        return;
    if (!RowHasContract(row)) ClearContract(row);
    priceListChanged_ = true;
}

bool PriceListScreen::ValidateItem(const std::string& text) {
    const std::string caption = Range()->ColumnTitle(columns_.item);
    std::string refusal;
    if (text.empty()) {
        refusal = Globals::FormatStringEscaped(App(26222), caption);
    } else {
        ui::AccpacDataSource& items = RangeSource();
        items.Fields()
            .ByNumber(kItemNumber)
            .PutWithoutVerification(Variant(UnformatItemNumber(text)));
        if (!items.Read())
            refusal = Globals::FormatStringEscaped(App(26223), caption, text);
        else if (items.Fields().ByNumber(kItemInactive).Value().ToBool())
            refusal = Globals::FormatStringEscaped(App(26227), caption, text);
    }
    if (refusal.empty()) return true;
    PutErrorAndShow(refusal);
    return false;
}

void PriceListScreen::InsertGridRow() {
    RangeSource().RecordClear();
    Source("adxOEORDD")->RecordClear();
    const int row = Range()->InsertRow();
    for (int column : {columns_.item, columns_.description, columns_.unit, columns_.price,
                       columns_.customerItem, columns_.customerItemDescription})
        SetCell(column, row, " ");
    ClearContract(row);
    Range()->SetActiveCell(columns_.item, row, false);
    AfterBusyHook();
}

bool PriceListScreen::ConfirmDeleteRow(int row) {
    ui::MessageBoxRequest box;
    box.text = Globals::FormatStringEscaped(App(26214), Range()->ColumnTitle(columns_.item),
                                            Cell(columns_.item, row));
    box.title = UI(101);
    box.icon = ui::MsgIcon::Question;
    box.buttons = ui::MsgButtons::YesNo;
    box.defaultButton = 1;
    const auto* services = Services().ui;
    const bool yes = services != nullptr && services->messageBoxes != nullptr &&
                     services->messageBoxes->Show(box) == ui::MsgResult::Yes;
    platform::GuardedStep(Constants().className, [&] { Surface().SetActiveControl(Grid()); });
    return yes;
}

void PriceListScreen::DrillDownItem(int row) {
    if (!RangeActive() || RowItemBlank(row)) return;
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className,
            [&] {
                RecordDrillDown::kItem.Open(*this, RangeSource(),
                                            UnformatItemNumber(std::string(platform::os::TrimBlanks(
                                                Cell(columns_.item, row)))));
            },
            &failure))
        PutErrorAndShow(failure.Description());
}

void PriceListScreen::ShowItemNotes() { ShowActiveRowItemNotes(columns_.item); }

}  // namespace qz
