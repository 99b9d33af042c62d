/*
 * Runs the grid of documents that can be applied: builds its columns, reacts to clicks and keys,
 * and shows the amounts the model holds. A user action first makes its row the shown one, which
 * loads and displays that row's schedules, and then ticks, skips or opens a link under the guard
 * hook. Applying and unapplying change the model through one AutoApplication, after which the
 * row's cells and the schedule grid are drawn again. Rows hold no pointers: the customer and
 * document cells are the key back into the model. Columns must be created before setup, wiring or
 * appending.
 */
#include "screens/applydocuments/ApplyFromGrid.h"

#include <utility>
#include <vector>

#include "platform/base/Text.h"
#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RangeModule.h"
#include "screens/applydocuments/ApplyDocumentLinks.h"
#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/ApplyToGrid.h"
#include "screens/applydocuments/TickKeys.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Currency;
using platform::Variant;

namespace {

// The field a Skip cell is a copy of; its copy holds a number, the amounts' copies a decimal.
constexpr int kFieldJob = 101;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kAmountDecimals = 2;
constexpr int kOwnDecimals = -1;

// The screen's own columns, in grid order after the engine's.
enum Role : size_t {
    // The values number the entries of kColumns, so a role added or moved here needs its entry
    // moved there too. kPending is 7, and entry 7 is the one titled 22359.
    kSkip,
    kCustomer,
    kDocument,
    kNationalAccount,
    kDocumentDate,
    kAmount,
    kBalance,
    kPending,
    kApplied,
    kPurchaseOrder,
    kOrderNumber,
    kLastActivity
};

// A column over a field of the documents: bound to the data source, or a free-standing copy
// of the field under `freeName`, set to 0.
struct ColumnSpec {
    int field;
    const char* freeName;
    // Application text; 0 for the field's own description.
    long title;
    int width;
    int alignment;
    int decimals;
};

// By role. Application text 22145 names an e-mail delivery method here: the customer field
// names itself.
const ColumnSpec kColumns[] = {
    {kFieldJob, "SKIP", 22540, 50, kLeft, kOwnDecimals},
    {1, nullptr, 0, 110, kLeft, kOwnDecimals},
    {2, nullptr, 22169, 150, kLeft, kOwnDecimals},
    {7, nullptr, 22296, 110, kLeft, kOwnDecimals},
    {17, nullptr, 22170, 110, kLeft, kOwnDecimals},
    {31, "AMTINVCTC", 22053, 100, kRight, kAmountDecimals},
    {32, "AMTDUETC", 22065, 100, kRight, kAmountDecimals},
    {32, "AMTDUETC", 22359, 100, kRight, kAmountDecimals},
    {32, "AMTDUETC", 22579, 100, kRight, kAmountDecimals},
    {5, nullptr, 22341, 120, kLeft, kOwnDecimals},
    {4, nullptr, 22330, 120, kLeft, kOwnDecimals},
    {153, nullptr, 0, 100, kLeft, kOwnDecimals},
};

int CreateColumn(RangeModule& range, ui::AccpacDataSource& documents, const ColumnSpec& spec,
                 const std::string& title) {
    // Balance, Pending and Applied all copy the definition of field 32. As free fields they are
    // separate columns that Append and the Show methods fill, while bound columns take their value
    // from the data source.
    const auto& field = documents.Fields().ByNumber(spec.field);
    if (spec.freeName == nullptr)
        return range.CreateDisplayField(FieldRef::OfDataSource(documents, field.Index()), title,
                                        spec.width, spec.alignment, false, {}, spec.decimals, true);
    auto free = std::make_shared<platform::erp::FreeField>();
    free->CopyDefinition(field.Def());
    free->SetName(spec.freeName);
    free->SetValue(spec.field == kFieldJob ? Variant(std::int16_t{0})
                                           : Variant(platform::Decimal()));
    return range.CreateDisplayField(FieldRef::Free(free), title, spec.width, spec.alignment, false,
                                    {}, spec.decimals, true);
}

std::string Trimmed(const std::string& text) {
    return std::string(platform::Trim(text, platform::kSpaces));
}

}  // namespace

ApplyFromGrid::ApplyFromGrid(ApplyModel& model, ApplyDocumentLinks& links, ApplyFromGridHooks hooks)
    : model_(model), links_(links), hooks_(std::move(hooks)) {}

ApplyFromGrid::~ApplyFromGrid() = default;

// Looked up through the hook on each use and dereferenced unchecked, so the range module must
// exist before any method that touches the grid is called.
RangeModule& ApplyFromGrid::Range() const { return *hooks_.range(); }

void ApplyFromGrid::CreateColumns(ui::AccpacDataSource& documents,
                                  const std::function<std::string(long)>& appText) {
    // Emptied first so that a second call numbers the columns from the start again rather than
    // adding behind the old ones.
    columns_.clear();
    for (const ColumnSpec& spec : kColumns)
        columns_.push_back(CreateColumn(Range(), documents, spec,
                                        spec.title != 0 ? appText(spec.title) : std::string()));
}

void ApplyFromGrid::Setup(bool nationalAccounts, const std::string& applyTitle, const Step& step) {
    // Each change is handed to the caller's step on its own, so the guard around one does not span
    // the others.
    step([&] {
        for (int column : {Column(kCustomer), Column(kDocument)})
            Range().SetCustomButton(column, 3, nullptr);
    });
    step([&] { Range().ShowColumn(Column(kNationalAccount), nationalAccounts); });
    step([&] { Range().SetColumnTitle(RangeModule::ColumnInclude(), applyTitle); });
    step([&] {
        if (links_.OrderEntryActive()) Range().SetCustomButton(Column(kOrderNumber), 3, nullptr);
    });
}

void ApplyFromGrid::Wire(ui::AccpacGrid& grid) {
    // The handlers keep this object, which must outlive the grid's use of them. Negative rows and
    // events on an inactive screen are ignored here, so the methods behind them can assume a row
    // of zero or more.
    grid.OnCellClick = [this](int column, int row) {
        if (hooks_.active() && row >= 0) CellClick(column, row);
    };
    grid.OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift, bool ctrl,
                        bool alt) {
        if (hooks_.active() && row >= 0) Key(keyCode, row, column, shift || ctrl || alt);
    };
    grid.OnCustomButtonClick = [this](int column, int row) {
        if (hooks_.active() && row >= 0) Button(column, row);
    };
}

void ApplyFromGrid::Append(const cDocument& document, const cCustomer* customer) {
    Range().InsertRow();
    // InsertRow has to come first: the new row is then taken to be the last one, and the cells
    // below are written there.
    const int row = Range().LastRow();
    Range().SetCellData(Column(kSkip), row, hooks_.yesNo(false));
    const std::pair<int, const Currency*> amounts[] = {
        {Column(kAmount), &document.cyAmount},
        {Column(kBalance), &document.cyBalance},
        {Column(kPending), &document.cyPending},
        {Column(kApplied), &document.cyTotalApplied}};
    // The customer is passed along for formatting the amounts; the same holds wherever this grid
    // writes an amount.
    for (const auto& [column, amount] : amounts)
        Range().SetCellData(column, row, ApplyToGrid::FormatAmount(*amount, customer));
}

void ApplyFromGrid::ShowSchedules(int row) {
    // The schedules must be in the model before they can be shown. The false asks the schedule
    // grid not to keep its place, as this is another row's list; RefillSchedules passes true.
    hooks_.loadSchedules(Cell(Column(kCustomer), row), Cell(Column(kNationalAccount), row));
    hooks_.showSchedules(row, false);
}

// Every action of the user on the grid lands on a row, which becomes the active one.
void ApplyFromGrid::FollowRow(int row) {
    // Nothing happens while rows are loading, for the row already shown, or for one outside the
    // grid. This also lets CellClick and Button both call it without loading the schedules twice.
    if (loading_ || row == hooks_.shownRow() || row < 0 || row >= Range().RowsCount()) return;
    hooks_.guard([&] { ShowSchedules(row); });
}

void ApplyFromGrid::CellClick(int column, int row) {
    // Runs before the guarded action, under a guard of its own, so that the row's schedules are
    // loaded by the time a tick applies them.
    FollowRow(row);
    hooks_.guard([&] {
        if (column == RangeModule::ColumnInclude()) {
            SetApplied(row, !Ticked(column, row));
        } else if (column == Column(kSkip)) {
            SetSkip(row, !Ticked(column, row));
        } else if (column == Column(kCustomer) || column == Column(kDocument)) {
            // A click on a customer or document cell acts like its button. The order number is not
            // among them: its link opens only from the button.
            Button(column, row);
        }
    });
}

void ApplyFromGrid::Button(int column, int row) {
    FollowRow(row);
    hooks_.guard([&] {
        if (column == Column(kCustomer)) {
            links_.Customer(Cell(Column(kCustomer), row));
        } else if (column == Column(kDocument)) {
            links_.Document(Cell(Column(kCustomer), row), Cell(Column(kDocument), row));
        } else if (column == Column(kOrderNumber)) {
            links_.Order(Cell(Column(kOrderNumber), row));
        }
    });
}

void ApplyFromGrid::Key(int keyCode, int row, int column, bool modified) {
    FollowRow(row);
    // A key with Shift, Ctrl or Alt still moves to the row but never changes a tick.
    if (modified) return;
    hooks_.guard([&] {
        if (column == RangeModule::ColumnInclude()) {
            TickKeys::Press(
                keyCode, [&] { return Ticked(column, row); },
                [&](bool tick) { SetApplied(row, tick); });
        } else if (column == Column(kSkip)) {
            TickKeys::Press(
                keyCode, [&] { return Ticked(column, row); },
                [&](bool tick) { SetSkip(row, tick); });
        }
    });
}

void ApplyFromGrid::SetApplied(int row, bool apply) {
    if (apply) {
        // When nothing could be applied the cell is left as it was; ApplyRow has already told the
        // user why.
        if (ApplyRow(row)) SetApplyCell(row, true);
    } else {
        UnapplyRow(row);
        // Written even if UnapplyRow found nothing to undo, so the cell ends up unticked either
        // way.
        SetApplyCell(row, false);
    }
}

bool ApplyFromGrid::Ticked(int column, int row) const {
    // The displayed text is the tick state itself. Cell strips blanks, so the yes text from the
    // hook must carry none around it or a ticked cell would not be recognised.
    return Cell(column, row) == hooks_.yesNo(true);
}

bool ApplyFromGrid::ApplyRow(int row) {
    cCustomer* customer = Customer(row);
    cDocument* from = Document(row);
    // A row whose cells match nothing in the model is refused without a message.
    if (customer == nullptr || from == nullptr) return false;
    const RowApplyOutcome outcome = Applier().ApplyFromRow(*customer, *from, hooks_.order());
    if (outcome != RowApplyOutcome::Applied) {
        // The two refusals get different texts, one for a row without schedules and one for
        // nothing left to apply; both name the document.
        const long text = outcome == RowApplyOutcome::NoSchedules ? applytext::kNoSchedules
                                                                  : applytext::kNothingLeft;
        hooks_.message(Globals::FormatString(hooks_.uiText(text), Trimmed(from->idinvc)));
        return false;
    }
    ShowApplied(row);
    RefillSchedules(row);
    return true;
}

void ApplyFromGrid::UnapplyRow(int row) {
    cDocument* from = Document(row);
    // With a total of zero there is nothing to take back, and the schedule grid is not redrawn.
    if (from == nullptr || from->cyTotalApplied == Currency()) return;
    Applier().UnapplyFromRow(*from);
    ShowAppliedAmount(row);
    RefillSchedules(row);
}

void ApplyFromGrid::SetSkip(int row, bool skip) {
    Range().SetCellData(Column(kSkip), row, hooks_.yesNo(skip));
    // The flag in the model follows the cell; without a matching document only the cell changes.
    if (cDocument* from = Document(row)) from->skip = skip;
}

void ApplyFromGrid::SetApplyCell(int row, bool applied) {
    Range().SetCellData(RangeModule::ColumnInclude(), row, hooks_.yesNo(applied));
}

void ApplyFromGrid::ShowApplied(int row) {
    ShowAppliedAmount(row);
    const cDocument* from = Document(row);
    // The tick follows the amount: a total of 0.00 clears it, any other total sets it. A row whose
    // document is not found is unticked as well.
    SetApplyCell(row, from != nullptr && from->cyTotalApplied != Currency());
}

void ApplyFromGrid::ShowAppliedAmount(int row) {
    const cDocument* from = Document(row);
    if (from == nullptr) return;
    Range().SetCellData(Column(kApplied), row,
                        ApplyToGrid::FormatAmount(from->cyTotalApplied, Customer(row)));
}

void ApplyFromGrid::AutoApplyAll() {
    std::vector<ApplyFromRef> rows;
    // Rows without a customer or document in the model go in as null pointers instead of being
    // left out, so the list keeps the grid's order and length.
    for (int row = RangeModule::FirstRow(); row <= Range().LastRow(); ++row)
        rows.push_back({Customer(row), Document(row)});
    AutoApplyCallbacks callbacks;
    // Schedules are fetched through this callback from the row's own cells, as the rows never
    // shown may not have theirs loaded yet.
    callbacks.loadSchedules = [this](int row) {
        hooks_.loadSchedules(Cell(Column(kCustomer), row), Cell(Column(kNationalAccount), row));
    };
    callbacks.applied = [this](int row) { ShowApplied(row); };
    Applier().AutoApplyAll(rows, hooks_.order(), callbacks);
    // The schedule grid is redrawn once at the end for the active row, not after each applied one.
    if (Range().ActiveRow() >= 0) RefillSchedules(Range().ActiveRow());
}

void ApplyFromGrid::ShowPending() {
    for (int row = RangeModule::FirstRow(); row <= Range().LastRow(); ++row) {
        const cDocument* from = Document(row);
        if (from == nullptr) continue;
        Range().SetCellData(Column(kPending), row,
                            ApplyToGrid::FormatAmount(from->cyPending, Customer(row)));
        // The applied amount and the tick are redrawn along with the pending amount, so all three
        // cells match the model again.
        ShowApplied(row);
    }
    if (hooks_.shownRow() >= 0) RefillSchedules(hooks_.shownRow());
}

// The apply-to grid shows the row again and goes back to the schedule it stood on.
void ApplyFromGrid::RefillSchedules(int row) { hooks_.showSchedules(row, true); }

cCustomer* ApplyFromGrid::Customer(int row) const {
    // Looked up afresh from the cell text on each call, so the result is null once the model no
    // longer holds that customer.
    return model_.FindCustomer(Cell(Column(kCustomer), row));
}

cDocument* ApplyFromGrid::Document(int row) const {
    return model_.FindApplyFromDocument(Cell(Column(kCustomer), row), Cell(Column(kDocument), row));
}

// The cell as stored, without the blanks the view pads it with.
std::string ApplyFromGrid::Cell(int column, int row) const {
    return Trimmed(Range().GetCellData(column, row));
}

AutoApplication& ApplyFromGrid::Applier() {
    // Created on first use and kept, so single rows and the automatic run work through the same
    // object on the same model.
    if (!autoApply_) autoApply_ = std::make_unique<AutoApplication>(model_);
    return *autoApply_;
}

}  // namespace qz
