#include "screens/pricelist/PriceListCellEditor.h"

#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/DisplayField.h"
#include "range/RangeModule.h"
#include "range/views/ICITEM.h"
#include "range/views/ICUNIT.h"
#include "screens/pricelist/PriceListPricing.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

// Item fields.
constexpr int kItemNumber = 1;
constexpr int kItemInactive = 5;
constexpr int kStockingUnit = 11;
// Unit of measure fields.
constexpr int kUnitItem = 1;
// Order header and line fields.
constexpr int kOrderCustomer = 3;
constexpr int kLineType = 3;
constexpr int kLineItem = 4;
constexpr int kLineUnit = 21;
constexpr int kLinePrice = 23;
constexpr int kLineIsKit = 143;
constexpr int kLineKit = 144;
constexpr std::int16_t kItemLine = 1;
// The finder lists from the key its initial values give.
constexpr int kFromInitialKey = 3;

std::string Trimmed(const std::string& text) { return std::string(platform::os::TrimBlanks(text)); }

}  // namespace

std::string PriceListCellEditor::Cell(int column, int row) const {
    return c_.range.GetCellData(column, row);
}

bool PriceListCellEditor::RowItemBlank(int row) const {
    return row < 0 || row >= c_.range.RowsCount() || Trimmed(Cell(c_.columns.item, row)).empty();
}

bool PriceListCellEditor::RowHasContract(int row) const {
    return Cell(c_.columns.contract, row) == texts_.yes;
}

void PriceListCellEditor::ShowError(const std::string& text) {
    c_.connection.PutError(text);
    c_.connection.ShowErrors();
}

bool PriceListCellEditor::MayEdit(int column, int row) {
    try {
        bool allowed = true;
        if (column != c_.columns.item && RowItemBlank(row))
            allowed = false;
        else if (column == c_.columns.price)
            allowed = PreparePriceEdit(row);
        else if (column == c_.columns.startDate || column == c_.columns.expiryDate)
            allowed = RowHasContract(row);
        if (allowed) textBeforeEdit_ = Cell(column, row);
        return allowed;
    } catch (...) {
        c_.connection.ShowErrors();
        return false;
    }
}

// The order line takes the row's item, its kit and its unit, so that the typed price is
// checked as the line checks it. A kit item without a kit number cannot be priced by hand.
bool PriceListCellEditor::PreparePriceEdit(int row) {
    EnsureOrderHeader();
    auto& fields = c_.line.Fields();
    fields.ByNumber(kLineType).Put(Variant(kItemLine));
    fields.ByNumber(kLineItem).Put(Variant(Trimmed(Cell(c_.columns.item, row))));
    c_.connection.ClearErrors();
    if (fields.ByNumber(kLineIsKit).Value().ToText() == "1" &&
        fields.ByNumber(kLineKit).Value().ToText().empty()) {
        const std::string kit =
            c_.pricing.FindKitNumber(fields.ByNumber(kLineItem).Value().ToText());
        if (kit.empty()) {
            ShowError(Globals::FormatStringEscaped(texts_.noKit,
                                                   fields.ByNumber(kLineItem).Value().ToText()));
            return false;
        }
        fields.ByNumber(kLineKit).Put(Variant(kit));
    }
    fields.ByNumber(kLineUnit).Put(Variant(Cell(c_.columns.unit, row)));
    c_.connection.ClearErrors();
    return true;
}

// An edit before any Load or Refresh gives the scratch order its header first.
void PriceListCellEditor::EnsureOrderHeader() {
    if (!c_.order.Fields().ByNumber(kOrderCustomer).Value().ToText().empty()) return;
    c_.pricing.SetOrderHeader();
}

// The item and unit cells offer their finders; the cell stays locked until its edit is taken.
void PriceListCellEditor::SetUp(int column, int row, ui::AccpacFieldEditControl& editor) {
    if (auto link = c_.connection.CompanyDBLinkRO()) editor.SetViewOpener(link->ViewOpener());
    editor.SetControlType(0);
    editor.SetViewFinderButton(column == c_.columns.item || column == c_.columns.unit);
    SetUpFinder(column, row, editor);
    c_.range.LockCurrentCell(true);
}

// The unit finder lists every unit of the row's item: it starts at the item's first unit, since
// a finder lists only from its initial key on and the units before the cell's would be lost.
void PriceListCellEditor::SetUpFinder(int column, int row, ui::AccpacFieldEditControl& editor) {
    if (column == c_.columns.item) {
        auto link = c_.connection.CompanyDBLinkRO();
        ICITEM::SetupItemFinder(editor, 0, link ? link->Platform() : nullptr);
    } else if (column == c_.columns.unit) {
        ICUNIT::SetupUnitFinder(editor, 0);
        const std::string item = c_.pricing.StoredItemNumber(Trimmed(Cell(c_.columns.item, row)));
        ui::ViewFinder& finder = editor.Finder();
        finder.InitKeyType = kFromInitialKey;
        finder.InitKeyValue = {Variant(item)};
        finder.Filter = c_.units.Fields().ByNumber(kUnitItem).Name() + "=\"" +
                        Globals::QuoteFilterValue(item) + "\"";
    }
}

// An item or a unit prices the row again, a price goes through the order line; any other cell
// takes the text. A refused edit keeps the editor open with the cell's earlier text.
void PriceListCellEditor::EditEnded(int column, int row, ui::AccpacFieldEditControl& editor,
                                    bool committed) {
    const std::string text = editor.Text();
    if (!committed || platform::EqualsNoCase(text, textBeforeEdit_)) {
        c_.range.LockCurrentCell(false);
        return;
    }
    bool accepted = false;
    try {
        if (column == c_.columns.item) {
            accepted = ItemEdited(row, text);
        } else if (column == c_.columns.price) {
            accepted = PriceEdited(row, text);
        } else if (column == c_.columns.unit) {
            UnitEdited(row, text);
            accepted = true;
        } else {
            const bool date = column == c_.columns.startDate || column == c_.columns.expiryDate;
            c_.range.FormatCellData(column, row,
                                    date ? Globals::ParseYYYYMMDD(Trimmed(text)) : Variant(text));
            accepted = true;
        }
    } catch (...) {
        ShowError(platform::CurrentError(c_.className).Description());
    }
    if (!accepted) {
        editor.SetValue(Variant(textBeforeEdit_));
        return;
    }
    c_.range.LockCurrentCell(false);
    steps_.changed();
    if (column == c_.columns.item) steps_.showItemNotes();
}

bool PriceListCellEditor::ItemEdited(int row, const std::string& text) {
    EnsureOrderHeader();
    const std::string item = Trimmed(text);
    if (!ValidateItem(item)) return false;
    const std::string unit = c_.items.Fields().ByNumber(kStockingUnit).Value().ToText();
    int priced = row;
    c_.pricing.PriceRow(priced, item, c_.pricing.FindKitNumber(item), unit, true);
    return true;
}

// The typed price goes into the line prepared when the edit began; the cell shows it with the
// line's decimals.
bool PriceListCellEditor::PriceEdited(int row, const std::string& text) {
    const std::string typed = Trimmed(text);
    auto& price = c_.line.Fields().ByNumber(kLinePrice);
    try {
        // A text that is no number goes in as typed: the line refuses it with its own message.
        const auto number = platform::Decimal::Parse(typed.empty() ? "0" : typed);
        price.Put(number ? Variant(*number) : Variant(typed));
    } catch (...) {
        if (c_.pricing.FirstErrorText().empty())
            c_.connection.PutError(platform::CurrentError(c_.className).Description());
        c_.connection.ShowErrors();
        return false;
    }
    c_.range.SetCellData(c_.columns.price, row, c_.pricing.PriceText());
    return true;
}

// The row is priced in the typed unit; a unit the line refuses leaves the row not priced, with
// the reason in its price cell.
void PriceListCellEditor::UnitEdited(int row, const std::string& text) {
    EnsureOrderHeader();
    const std::string item = Trimmed(Cell(c_.columns.item, row));
    int priced = row;
    c_.pricing.PriceRow(priced, item, c_.pricing.FindKitNumber(item), Trimmed(text), true);
}

bool PriceListCellEditor::ValidateItem(const std::string& text) {
    const std::string caption = c_.range.ColumnTitle(c_.columns.item);
    std::string refusal;
    if (text.empty()) {
        refusal = Globals::FormatStringEscaped(texts_.required, caption);
    } else {
        c_.items.Fields()
            .ByNumber(kItemNumber)
            .PutWithoutVerification(Variant(c_.pricing.StoredItemNumber(text)));
        if (!c_.items.Read())
            refusal = Globals::FormatStringEscaped(texts_.notFound, caption, text);
        else if (c_.items.Fields().ByNumber(kItemInactive).Value().ToBool())
            refusal = Globals::FormatStringEscaped(texts_.inactive, caption, text);
    }
    if (refusal.empty()) return true;
    ShowError(refusal);
    return false;
}

}  // namespace qz
