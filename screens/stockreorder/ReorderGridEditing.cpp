/*
 * Turns the grid's focus, key, row and edit events into changes of the screen's rows_. An edit
 * goes from MayEdit, which remembers the old text, through SetUpEditor and SetUpFinder to
 * EditEnded, which works on a copy of the row and stores it through Accept once the checks pass.
 * newRow_ and newRowPending_ mark an inserted row that still has to pass ValidateRow, and the
 * focus, key and row-change handlers share them. Grid rows and rows_ use the same index, so a
 * deletion must remove the row from both. Wire must run first, because it installs the handlers
 * and sets grid_.
 */
#include "screens/stockreorder/ReorderGridEditing.h"

#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/FreeFieldBinding.h"
#include "range/RecordDrillDown.h"
#include "range/views/ICITEM.h"
#include "range/views/ICLOC.h"
#include "range/views/ViewCatalogue.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Decimal;
using platform::Variant;

namespace {

constexpr int kKeyDelete = 46;
constexpr int kKeyInsert = 45;
constexpr int kDeleteRowQuestion = 26215;  // (row number)
constexpr int kNoReorderLevels = 26167;    // (item column, item, location column, location)
constexpr int kRequired = 26222;           // (column)

// A value of nothing but blanks counts as not entered, the same as an empty one.
bool Blank(const std::string& text) { return platform::os::TrimBlanks(text).empty(); }

// The item-vendor finder (IC0340): by vendor (order 2) it shows vendor, vendor item and unit
// and returns the vendor; by item (order 0) it shows vendor item and unit and returns the
// vendor item. It lists from the start of the order; the filter keeps the row's item.
void SetupItemVendorFinder(ui::AccpacFieldEditControl& editor, int viewOrder) {
    const ViewCatalogue::FinderLists lists = viewOrder == 0
                                                 ? ViewCatalogue::FinderLists{{5, 11}, {}, {5}}
                                                 : ViewCatalogue::FinderLists{{3, 5, 11}, {}, {3}};
    ViewCatalogue::SetupFinder(editor, "IC0340", viewOrder, viewOrder, lists);
    editor.Finder().InitKeyValue.clear();
}

}  // namespace

// The handlers capture this object by pointer and grid_ points at the grid without owning it, so
// both must live as long as grid events can arrive.
void ReorderGridEditing::Wire(ui::AccpacGrid& grid) {
    grid_ = &grid;
    grid.OnGotFocus = [this] { GotFocus(); };
    grid.OnLostFocus = [this] { LostFocus(); };
    grid.OnCellClick = [this](int column, int row) { CellClick(column, row); };
    grid.OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift, bool ctrl,
                        bool alt) { Key(keyCode, row, column, shift, ctrl, alt); };
    grid.OnBeforeEdit = [this](int column, int row) { return MayEdit(column, row); };
    grid.OnEditorSetup = [this](int column, int row, ui::AccpacFieldEditControl& editor) {
        SetUpEditor(column, row, editor);
    };
    // SetUpEditor has already set the finder up; doing it again on opening builds the filter from
    // the item and vendor the row holds at that moment.
    grid.OnFinderOpening = [this](int column, int row, ui::AccpacFieldEditControl& editor) {
        SetUpFinder(column, row, editor);
    };
    grid.OnEditEnded = [this](int column, int row, ui::AccpacFieldEditControl& editor,
                              bool committed) { EditEnded(column, row, editor, committed); };
    grid.OnMayLeaveRow = [this](bool& allow) { MayLeaveRow(allow); };
    grid.OnRowLeft = [this](int row) { RowLeft(row); };
    grid.OnActiveRowChanged = [this](int reason) { ActiveRowChanged(reason); };
}

bool ReorderGridEditing::Active() const { return screen_.RangeActive(); }

// A bad index throws instead of reading past the end; -1 becomes a huge size_t and throws too. The
// reference goes stale once a row is added to rows_ or erased from it.
ReorderRow& ReorderGridEditing::RowAt(int row) {
    return screen_.rows_.at(static_cast<size_t>(row));
}

std::string ReorderGridEditing::Description(int column) const {
    return screen_.Range()->DisplayField(column)->Description;
}

// Built anew on each call, so the checks work with the screen's current views and names. Messages
// are queued, not shown; EditEnded shows them with ShowErrors once the change has been tried.
ReorderCellChecks ReorderGridEditing::Checks() {
    StockReorderScreen& s = screen_;
    return ReorderCellChecks(s.CheckViews(), s.CheckNames(), s.IsICVersion62A(),
                             VendorOnHold::Refused,
                             [&s](const ReorderMessage& message) { s.QueueMessage(message); });
}

// ---- Focus, clicks and keys ----

void ReorderGridEditing::GotFocus() {
    if (!Active()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        // An empty grid has no cell to type in, so the first focus gives it a blank row. LostFocus
        // takes that row away again if its item is still blank.
        if (screen_.Range()->RowsCount() == 0) InsertGridRow();
    });
}

// A blank row goes; a new row that fails its checks keeps the focus in the grid, pending.
void ReorderGridEditing::LostFocus() {
    if (!Active()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        const int row = screen_.Range()->ActiveRow();
        if (screen_.Range()->RowsCount() == 0 || row < 0) return;
        // Tested before the pending row, so an untouched new row disappears quietly instead of
        // being reported as lacking an item.
        if (Blank(RowAt(row).item)) {
            DeleteGridRow(row);
        } else if (newRowPending_ && ValidateRow(newRow_)) {
            // The flag is cleared after the row has passed; a row that fails stays pending and is
            // checked again at the next chance.
            newRowPending_ = false;
        } else if (newRowPending_) {
            grid_->SetFocus();
        }
    });
}

// The Include cell ticks as everywhere; the item cell takes edits, so only its button drills.
void ReorderGridEditing::CellClick(int column, int row) {
    if (column == screen_.columns_.item) return;
    screen_.CellClick(column, row);
}

void ReorderGridEditing::DrillDown(int column, int row) {
    StockReorderScreen& s = screen_;
    // An index outside rows_ is ignored here, so RowAt below cannot throw.
    if (row < 0 || row >= static_cast<int>(s.rows_.size())) return;
    const ReorderRow& held = RowAt(row);
    const ReorderColumns& c = s.columns_;
    // The item goes in as stored: a formatted number with separators finds no item.
    if (column == c.requisition) {
        RecordDrillDown::kRequisition.Open(s, *s.Source("adsPORQNH"), held.requisition);
    } else if (column == c.purchaseOrder) {
        RecordDrillDown::kPurchaseOrder.Open(s, *s.Source("adsPOPORH"), held.purchaseOrder);
    } else if (column == c.item) {
        RecordDrillDown::kItem.Open(s, *s.Source("adsICITEM"), held.item);
    }
}

void ReorderGridEditing::Key(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    if (!Active()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        if (keyCode == kKeyDelete) {
            if (row < 0) return;
            // A row without an item holds nothing worth a question and is deleted at once; any
            // other row needs a yes.
            if (!Blank(RowAt(row).item) &&
                !screen_.AskYesNo(Globals::FormatStringEscaped(screen_.App(kDeleteRowQuestion),
                                                               screen_.Range()->RowNumber(row)),
                                  screen_.UI(101)))
                return;
            DeleteGridRow(row);
        } else if (keyCode == kKeyInsert) {
            // newRow_ can name one row, so a second insertion has to wait until the pending row is
            // complete. ValidateRow has then already told the user which column is missing.
            if (newRowPending_ && !ValidateRow(newRow_)) return;
            InsertGridRow();
        } else {
            screen_.IncludeKey(keyCode, row, column, shift, ctrl, alt);
        }
    });
}

// ---- The cell editor ----

// Cells are entered in order: item, location, vendor, then the rest; processed rows are
// frozen.
bool ReorderGridEditing::MayEdit(int column, int row) {
    if (!screen_.UIAppIsOpen() || row < 0 || row >= static_cast<int>(screen_.rows_.size()))
        return false;
    if (screen_.RowProcessed(row)) return false;
    const ReorderColumns& c = screen_.columns_;
    const ReorderRow& held = RowAt(row);
    // Stays true for the item column, which needs nothing before it. With an item but no location,
    // the location cell opens while vendor, vendor item and quantity stay closed.
    bool allowed = true;
    if (column == c.location) {
        allowed = !Blank(held.item);
    } else if (column == c.vendor) {
        allowed = !Blank(held.item) && !Blank(held.location);
    } else if (column != c.item) {
        allowed = !Blank(held.item) && !Blank(held.location) && !Blank(held.vendor);
    }
    // Keeps the cell's text from before the edit: Unchanged compares against it and EditEnded puts
    // it back when a vendor or vendor item is refused.
    if (allowed) editValue_ = screen_.Range()->GetCellData(column, row);
    return allowed;
}

void ReorderGridEditing::SetUpEditor(int column, int row, ui::AccpacFieldEditControl& editor) {
    const ReorderColumns& c = screen_.columns_;
    editor.SetViewOpener(screen_.Connection().CompanyDBLinkRO()->ViewOpener());
    editor.SetControlType(0);
    editor.SetViewFinderButton(column == c.item || column == c.location || column == c.vendor ||
                               column == c.vendorItem);
    SetUpFinder(column, row, editor);
    // Must follow the general setup above, because it replaces control type 0 with 4 for this one
    // column.
    if (column == c.qtyOrdered) {
        // The quantity edits a number: the editor holds the row's own value, never the cell.
        auto field = std::make_shared<platform::erp::FreeField>();
        field->CopyDefinition(screen_.Range()->DisplayField(column)->dsField.Def());
        editor.SetField(std::make_shared<ui::FreeFieldBinding>(field));
        editor.SetNumberDecimalsAfter(field->Decimals());
        editor.SetControlType(4);
        editor.SetValue(Variant(RowAt(row).qtyOrdered));
    }
    // The lock is released by EditEnded when nothing changed, by Accept, or by DeleteGridRow.
    // After a refused change it stays on, as the cell is still in edit.
    screen_.Range()->LockCurrentCell(true);
}

void ReorderGridEditing::SetUpFinder(int column, int row, ui::AccpacFieldEditControl& editor) {
    const ReorderColumns& c = screen_.columns_;
    const ReorderRow& held = RowAt(row);
    // Adds the closing parenthesis for the one that each clause opens. For item A1 and vendor V9
    // the vendor item filter becomes (field1="A1") AND (field3="V9"), with the real field names
    // taken from the view.
    const auto quoted = [](const std::string& value) {
        return "\"" + Globals::QuoteFilterValue(value) + "\")";
    };
    auto& fields = screen_.Source("adsICITMVro")->Fields();
    const std::string itemClause = "(" + fields.ByNumber(1).Name() + "=" + quoted(held.item);
    if (column == c.item) {
        ICITEM::SetupItemFinder(editor, 0, screen_.Connection().CompanyDBLinkRO()->Platform());
    } else if (column == c.location) {
        ICLOC::SetupLocationFinder(editor, 0);
    } else if (column == c.vendor) {
        SetupItemVendorFinder(editor, 2);
        // Limits the list to vendors of the row's item. This relies on MayEdit, which opens the
        // vendor cell only when the item is filled in.
        editor.Finder().Filter = itemClause;
    } else if (column == c.vendorItem) {
        SetupItemVendorFinder(editor, 0);
        editor.Finder().Filter =
            itemClause + " AND (" + fields.ByNumber(3).Name() + "=" + quoted(held.vendor);
    }
}

bool ReorderGridEditing::Unchanged(int column, const ReorderRow& row,
                                   ui::AccpacFieldEditControl& editor) const {
    // The quantity is compared as a number with the row's own value, because the cell text is just
    // a formatted picture of it.
    if (column == screen_.columns_.qtyOrdered) return editor.Value().ToDecimal() == row.qtyOrdered;
    // Case and outer blanks do not count as a change: "ab1 " typed over "AB1" leaves the row alone
    // and runs no checks.
    return platform::os::EqualsNoCase(platform::os::TrimBlanks(editor.Text()),
                                      platform::os::TrimBlanks(editValue_));
}

void ReorderGridEditing::EditEnded(int column, int row, ui::AccpacFieldEditControl& editor,
                                   bool committed) {
    StockReorderScreen& s = screen_;
    const ReorderColumns& c = s.columns_;
    // The order matters: the row bound is tested before RowAt is called, since the row may have
    // been deleted while its editor was open.
    if (!committed || row >= static_cast<int>(s.rows_.size()) ||
        Unchanged(column, RowAt(row), editor)) {
        s.Range()->LockCurrentCell(false);
        return;
    }
    // The checks and changes below write into this copy. If a later step refuses, the half-changed
    // copy is dropped and rows_ still holds the old row.
    ReorderRow changed = RowAt(row);
    const std::string typed(platform::os::TrimBlanks(editor.Text()));
    // Stays false unless a branch below accepts the change, so a column without a branch counts as
    // refused.
    bool accepted = false;
    platform::GuardedStep(s.Constants().className, [&] {
        ReorderCellChecks checks = Checks();
        if (column == c.item) {
            accepted = ChangeItem(changed, typed);
        } else if (column == c.location) {
            accepted = ChangeLocation(changed, typed);
        } else if (column == c.vendor) {
            // ChangeVendor runs only for a vendor that has passed ValidateVendor.
            accepted = checks.ValidateVendor(typed, changed) && checks.ChangeVendor(typed, changed);
        } else if (column == c.vendorItem) {
            accepted = checks.ChangeVendorItem(typed, changed);
        } else if (column == c.qtyOrdered) {
            accepted = ChangeQuantity(changed, editor);
        }
        // Worked out last, from the row as it stands after the change, because a new item or
        // location can alter it.
        if (accepted) changed.itemLocationField3 = checks.ItemLocationField3(changed);
    });
    // Runs for accepted changes as well, since these can queue messages too, such as the one about
    // missing reorder levels.
    s.Connection().ShowErrors();
    if (accepted) {
        Accept(row, changed);
        if (column == c.item) s.ShowItemNotes();
        return;
    }
    // Refused: the cell stays in edit; the item and location keep what was typed, the others
    // get their old text back.
    if (column == c.item || column == c.location) {
        // Setting up the editor comes first and the typed text after it, so the setup cannot
        // replace what the user is to correct.
        SetUpEditor(column, row, editor);
        editor.SetValue(Variant(typed));
    } else if (column == c.qtyOrdered) {
        editor.SetValue(Variant(RowAt(row).qtyOrdered));
    } else {
        editor.SetValue(Variant(editValue_));
    }
}

// A new item keeps the row's tick; its vendor is the item vendor of the vendor type in use,
// and the row is calculated again at its location.
bool ReorderGridEditing::ChangeItem(ReorderRow& row, const std::string& typed) {
    StockReorderScreen& s = screen_;
    // The user types the formatted number while the row and the views work with the stored one;
    // ValidateItem gets both.
    const std::string item = s.UnformatItemNumber(typed);
    if (!Checks().ValidateItem(item, typed)) return false;
    platform::store::View& items = s.Source("adsICITEMro")->View();
    // TakeItem is not given the new number: it reads the record the item view stands on, so it has
    // to come after ValidateItem.
    TakeItem(items, row);
    row.vendorType = VendorTypeToUse(items, s.CalculationOptions().vendorType);
    // These values belong to the old item and must not survive it. If the row has no location yet,
    // Recalculate returns before calculating and they stay cleared.
    row.vendor.clear();
    row.vendorItem.clear();
    row.vendorUnit.clear();
    row.currency.clear();
    row.cost = row.vendorMinimum = Decimal();
    // 1 is the neutral factor for a conversion; 0 would wipe out any quantity multiplied by it.
    row.conversion = Decimal::FromInt(1);
    Recalculate(row, false);
    return true;
}

bool ReorderGridEditing::ChangeLocation(ReorderRow& row, const std::string& location) {
    StockReorderScreen& s = screen_;
    if (!Checks().ValidateLocation(location)) return false;
    // Taken from the location view after the check rather than from the typed text, so the row
    // holds the number as stored.
    row.location = s.Source("adsICLOC")->View().GetFields().ByNumber(1).Value().ToText();
    // Here the user is told when the location has no reorder levels; ChangeItem passes false and
    // stays silent.
    Recalculate(row, true);
    return true;
}

bool ReorderGridEditing::ChangeQuantity(ReorderRow& row, ui::AccpacFieldEditControl& editor) {
    const Decimal quantity = editor.Value().ToDecimal();
    if (!Checks().QuantityAllowed(quantity, row)) return false;
    row.qtyOrdered = quantity;
    // Only the extended cost follows a typed quantity: 12 at a cost of 2.50 gives 30.00. There is
    // no recalculation, which could overwrite the quantity just entered.
    row.extended = quantity * row.cost;
    return true;
}

// Quantities, reorder levels and the quantity to order at the row's location; without a
// location the quantities are 0 until one is entered.
void ReorderGridEditing::Recalculate(ReorderRow& row, bool tellNoLevels) {
    StockReorderScreen& s = screen_;
    if (Blank(row.location)) {
        row.qtyToOrder = row.qtyOrdered = row.extended = Decimal();
        return;
    }
    ReorderCalculation calculation(s.CalculationViews(), s.CalculationOptions());
    const bool calculated = calculation.CalculateRow(
        row, [&s](const ReorderMessage& message) { s.QueueMessage(message); });
    // A failed calculation does not refuse the change. ChangeItem and ChangeLocation return true
    // either way, and the user gets at most a message.
    if (calculated || !tellNoLevels) return;
    const ReorderColumns& c = s.columns_;
    s.QueueMessage(ReorderMessage::Of(
        platform::Severity::Message, ReorderTextSource::Application, kNoReorderLevels,
        {Description(c.item), row.formattedItem, Description(c.location), row.location}));
}

void ReorderGridEditing::Accept(int gridRow, const ReorderRow& row) {
    StockReorderScreen& s = screen_;
    // The row is stored before the grid is told to show it, since rows_ is the master copy and the
    // cells follow it.
    s.rows_[static_cast<size_t>(gridRow)] = row;
    s.worksheetChanged_ = true;
    s.Range()->LockCurrentCell(false);
    s.ShowRow(gridRow, row);
}

// ---- Rows ----

void ReorderGridEditing::MayLeaveRow(bool& allow) {
    // Leaving is allowed unless a pending new row has an item but lacks its location or vendor. A
    // new row with a blank item may be left, because RowLeft then deletes it.
    allow = true;
    if (!Active() || !newRowPending_ || newRow_ >= static_cast<int>(screen_.rows_.size())) return;
    if (!Blank(RowAt(newRow_).item)) allow = ValidateRow(newRow_);
}

void ReorderGridEditing::RowLeft(int row) {
    // The last remaining row is kept even when blank, so the user still has a row to type in.
    // LostFocus has no such exception.
    if (!Active() || row < 0 || screen_.Range()->RowsCount() == 1) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        if (Blank(RowAt(row).item)) DeleteGridRow(row);
    });
}

void ReorderGridEditing::ActiveRowChanged(int reason) {
    if (!Active()) return;
    screen_.ShowItemNotes();
    // Only moves made by the user are checked; a change of row for another reason passes without a
    // check.
    if (reason != ui::AccpacGrid::kRowChangedByMouse && reason != ui::AccpacGrid::kRowChangedByKey)
        return;
    if (!newRowPending_ || screen_.Range()->ActiveRow() == newRow_) return;
    // A failed check brings the user back to the new row. A passed one leaves newRowPending_ set,
    // so the check is repeated on later moves until LostFocus, an insertion or a deletion ends it.
    if (!ValidateRow(newRow_)) screen_.Range()->SetActiveRow(newRow_);
}

void ReorderGridEditing::InsertGridRow() {
    StockReorderScreen& s = screen_;
    // Lowered while the row is appended, because newRow_ still holds an old index until LastRow is
    // read. With three rows in place the new one gets index 3, and only then is the flag raised
    // again.
    newRowPending_ = false;
    ReorderRow blank;
    blank.included = true;
    s.AppendRow(blank);
    newRow_ = s.Range()->LastRow();
    newRowPending_ = true;
    s.Range()->SetActiveCell(s.columns_.item, newRow_, false);
    EnableRowButtons();
}

void ReorderGridEditing::DeleteGridRow(int row) {
    StockReorderScreen& s = screen_;
    // Deleting shifts the rows below, so newRow_ may no longer name the inserted row and the
    // pending check ends here.
    newRowPending_ = false;
    s.Range()->LockCurrentCell(false);
    s.Range()->DeleteRow(row);
    // Must use the same index as the grid deletion above; otherwise each later row would show one
    // record and edit another.
    s.rows_.erase(s.rows_.begin() + row);
    if (s.Range()->RowsCount() > 0) {
        RenumberRows(row);
        // The row that moved up becomes active, or the new last row if the end was deleted. With
        // five rows, deleting index 1 keeps 1 active, while deleting index 4 activates 3.
        s.Range()->SetActiveRow(std::min(row, s.Range()->LastRow()));
    }
    EnableRowButtons();
}

// ROW numbers stay consecutive from 1.
void ReorderGridEditing::RenumberRows(int fromRow) {
    // Starts at the deleted position, as the rows above it keep their numbers. The row at index 2
    // shows 3.
    for (int row = fromRow; row < screen_.Range()->RowsCount(); ++row)
        screen_.Range()->FormatCellData(RangeModule::ColumnRow(), row,
                                        Variant(static_cast<std::int16_t>(row + 1)));
}

void ReorderGridEditing::EnableRowButtons() {
    const bool rows = screen_.Range()->RowsCount() > 0;
    // Stays enabled even without rows, while the three buttons below need at least one row to work
    // on.
    screen_.SetEnabledFlag("agItems", true);
    for (const char* button : {"cmdSelectAll", "cmdSelectNone", "cmdProcess"})
        screen_.SetEnabledFlag(button, rows);
}

// Checks only that item, location and vendor are filled in; their values were checked when
// entered. It stops at the first gap in entry order, reports that column and, for location or
// vendor, moves the active cell there.
bool ReorderGridEditing::ValidateRow(int row) {
    const ReorderColumns& c = screen_.columns_;
    const ReorderRow& held = RowAt(row);
    if (Blank(held.item)) {
        ShowColumnRequired(c.item);
        return false;
    }
    for (const auto& [column, value] :
         {std::pair{c.location, held.location}, std::pair{c.vendor, held.vendor}}) {
        if (!Blank(value)) continue;
        ShowColumnRequired(column);
        screen_.Range()->SetActiveCell(column, row, false);
        return false;
    }
    return true;
}

void ReorderGridEditing::ShowColumnRequired(int column) {
    screen_.PutErrorAndShow(
        Globals::FormatStringEscaped(screen_.App(kRequired), Description(column)));
}

int ReorderGridEditing::ExtendedDecimals(const std::string& currency) {
    // The answer is kept per currency code for the life of this object, including -1 and the entry
    // for a blank code, so each code is looked up once.
    const auto known = currencyDecimals_.find(currency);
    if (known != currencyDecimals_.end()) return known->second;
    AccpacConnection& connection = screen_.Connection();
    std::optional<platform::erp::CurrencyInfo> info;
    platform::GuardedStep(screen_.Constants().className, [&] {
        if (!Blank(currency)) info = connection.GetCurrency(currency);
        platform::erp::DatabaseLink* company = connection.CompanyDBLinkRO()->Platform();
        // Reached for a blank currency and for one that was not found. The home currency's
        // decimals are then stored under the code that was asked for.
        if (!info && company != nullptr)
            info = connection.GetCurrency(company->GetCompany().HomeCurrency);
    });
    const int decimals = info ? info->decimals : -1;
    currencyDecimals_[currency] = decimals;
    return decimals;
}

}  // namespace qz
