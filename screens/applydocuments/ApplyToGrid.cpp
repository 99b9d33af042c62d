/*
 * Shows the schedules that the document of one apply-from row can be applied to, and turns clicks,
 * keys and typed amounts there into applications by hand. Fill remembers the apply-from row and
 * writes the schedules as text; the event handlers later find the schedule again from the row's
 * cells and the document through the remembered row. ManualApplication decides on each change and
 * works on the model, and ShowManualResult then brings the cells and the apply-from grid into line
 * or tells the user why it was refused. Wire must have run before the grid reacts to the user.
 */
#include "screens/applydocuments/ApplyToGrid.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/base/Text.h"
#include "platform/erp/Locale.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/TickKeys.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Currency;

namespace {

// Text numbers fetched through the uiText hook; the first takes the typed text, the second the
// typed text and the number of decimals allowed.
constexpr long kNotAnAmount = 1044;
constexpr long kTooManyDecimals = 1045;
constexpr int kDefaultDecimals = 2;

// Serves both the display and the check of typed amounts, so the two agree. The default stands in
// when the schedule's customer is not in the model.
int DecimalsOf(const cCustomer* customer) {
    return customer != nullptr ? customer->curndec : kDefaultDecimals;
}

std::string Trimmed(const std::string& text) {
    return std::string(platform::Trim(text, platform::kSpaces));
}

// One grid column. A title of 0 means that the heading comes from customerTitle instead of a
// numbered text.
struct ApplyToSpec {
    const char* name;
    long title;
    int alignment;
    double width;
};

// Entry i describes grid column i, so the order here must match the kTo column constants; moving
// an entry alone would put data under the wrong heading.
const ApplyToSpec kApplyToSpecs[kApplyToColumns] = {
    {"APPLY", 22058, 0, 60},       {"SKIP", 22540, 0, 50},     {"IDCUST", 0, 0, 110},
    {"IDINVC", 22169, 0, 150},     {"CNTPAYM", 22356, 1, 70},  {"DATEINVC", 22170, 0, 100},
    {"AMOUNT", 22053, 1, 100},     {"BALANCE", 22065, 1, 100}, {"PENDING", 22359, 1, 100},
    {"APPLIED", 22057, 1, 100},    {"TOTAL", 22579, 1, 100},   {"IDCUSTPO", 22341, 0, 120},
    {"IDORDERNBR", 22330, 0, 120}, {"DATEDUE", 22179, 0, 100},
};

}  // namespace

ApplyToGrid::ApplyToGrid(platform::ui::AccpacGrid& grid, ApplyModel& model, ApplyToGridHooks hooks)
    : grid_(grid), model_(model), hooks_(std::move(hooks)) {}

void ApplyToGrid::DefineColumns() {
    grid_.SetColumnCount(kApplyToColumns);
    for (int i = 0; i < kApplyToColumns; ++i) {
        const ApplyToSpec& spec = kApplyToSpecs[i];
        // The flag that is true for kToApplied alone marks the one column whose changes
        // CellChanged takes up.
        grid_.DefineColumn(i, spec.name, 0, {}, spec.alignment, spec.width, i == kToApplied, false);
    }
}

// Each heading is a step of its own, so the caller can handle them one by one. The action refers
// to the loop variable, so step must run it before returning.
void ApplyToGrid::TitleColumns(const std::function<std::string(long)>& appText,
                               const std::function<std::string()>& customerTitle,
                               const std::function<void(const std::function<void()>&)>& step) {
    for (int i = 0; i < kApplyToColumns; ++i)
        step([&] {
            grid_.SetColumnTitle(
                i, kApplyToSpecs[i].title != 0 ? appText(kApplyToSpecs[i].title) : customerTitle());
        });
}

// The handlers keep copies of active and guard but point to this object, which must therefore
// outlive their use. The actions given to guard refer to the handler's arguments, so guard must
// run them at once, not queue them.
void ApplyToGrid::Wire(std::function<bool()> active,
                       std::function<void(const std::function<void()>&)> guard) {
    grid_.OnCellClick = [this, active, guard](int column, int row) {
        if (active() && row >= 0) guard([&] { CellClick(column, row); });
    };
    grid_.OnKey = [this, active, guard](int keyCode, int row, int column, const std::string&,
                                        bool shift, bool ctrl, bool alt) {
        // Keys pressed with shift, ctrl or alt are left alone, as are those outside a data row.
        if (!active() || row < 0 || shift || ctrl || alt) return;
        guard([&] { Key(keyCode, row, column); });
    };
    grid_.OnCustomButtonClick = [this, active, guard](int column, int row) {
        if (active() && row >= 0) guard([&] { Button(column, row); });
    };
    grid_.OnCellChanged = [this, active, guard](int column, int row) {
        if (active() && row >= 0) guard([&] { CellChanged(column, row); });
    };
}

void ApplyToGrid::Clear() {
    grid_.SetRowCount(0);
    // Without a shown row ActiveFromDocument gives null, so no application can be made until the
    // next Fill.
    shownRow_ = -1;
    hooks_.rowsChanged();
}

// The schedules the document of apply-from row `row` can be applied to, in the chosen order,
// with what that document applies to each.
void ApplyToGrid::Fill(int row, DocumentOrder order) {
    grid_.SetRowCount(0);
    // Set even when the row has no customer or no schedules, so that the grid still counts as
    // showing that row.
    shownRow_ = row;
    const cCustomer* customer = hooks_.fromCustomer(row);
    const cDocument* from = hooks_.fromDocument(row);
    if (customer != nullptr) {
        // For a national account these are the schedules of all its stored members merged into one
        // order, not grouped by member unless the order does so.
        const std::vector<cDocument*> schedules =
            SortedSchedules(model_.ApplyToCustomers(*customer), order);
        grid_.SetRowCount(static_cast<int>(schedules.size()));
        for (size_t i = 0; i < schedules.size(); ++i)
            ShowScheduleRow(static_cast<int>(i), *schedules[i], from);
    }
    hooks_.rowsChanged();
    // Comes after rowsChanged, and only when there is a row to stand on.
    if (grid_.RowCount() > 0) grid_.SetActiveRow(0);
}

// The customer, document and payment cells are also the row's identity: ScheduleOfRow reads them
// back, so they must be written unformatted.
void ApplyToGrid::ShowScheduleRow(int gridRow, const cDocument& schedule, const cDocument* from) {
    const Currency applied = from != nullptr ? ApplyModel::Applied(schedule, *from) : Currency();
    // Amounts use the decimals of the schedule's own customer, which under a national account is a
    // member and not the customer of the apply-from row.
    const cCustomer* owner = model_.FindCustomer(schedule.idcust);
    const auto set = [&](int column, const std::string& text) {
        grid_.SetCellText(column, gridRow, text);
    };
    set(kToApply, hooks_.yesNo(applied != Currency()));
    set(kToSkip, hooks_.yesNo(schedule.skip));
    set(kToCustomer, schedule.idcust);
    set(kToDocument, schedule.idinvc);
    set(kToPayment, std::to_string(schedule.cntpaym));
    set(kToDocumentDate, ShortDate(schedule.docdate));
    set(kToAmount, FormatAmount(schedule.cyAmount, owner));
    set(kToBalance, FormatAmount(schedule.cyBalance, owner));
    set(kToPending, FormatAmount(schedule.cyPending, owner));
    set(kToApplied, FormatAmount(applied, owner));
    set(kToTotalApplied, FormatAmount(schedule.cyTotalApplied, owner));
    set(kToPurchaseOrder, schedule.ponumber);
    set(kToOrderNumber, schedule.ordernumber);
    set(kToDueDate, ShortDate(schedule.duedate));
}

// A click on a customer or document cell acts like its button; the order number drills down
// through its button only.
void ApplyToGrid::CellClick(int column, int row) {
    if (column == kToApply) {
        SetApplyCell(row, !Ticked(kToApply, row));
    } else if (column == kToSkip) {
        SetSkipRow(row, !Ticked(kToSkip, row));
    } else if (column == kToCustomer || column == kToDocument) {
        Button(column, row);
    }
}

// The customer goes along with the clicked text, since a document or order number is looked up
// within its customer.
void ApplyToGrid::Button(int column, int row) {
    if (column == kToCustomer || column == kToDocument || column == kToOrderNumber)
        hooks_.drillDown(column, grid_.CellText(kToCustomer, row), grid_.CellText(column, row));
}

// TickKeys::Press gets the means to read and to set the tick, so keys take the same path as
// clicks.
void ApplyToGrid::Key(int keyCode, int row, int column) {
    if (column == kToApply) {
        TickKeys::Press(
            keyCode, [&] { return Ticked(kToApply, row); },
            [&](bool tick) { SetApplyCell(row, tick); });
    } else if (column == kToSkip) {
        TickKeys::Press(
            keyCode, [&] { return Ticked(kToSkip, row); },
            [&](bool tick) { SetSkipRow(row, tick); });
    }
}

void ApplyToGrid::SetApplyCell(int row, bool apply) {
    grid_.SetCellText(kToApply, row, hooks_.yesNo(apply));
    if (apply) {
        ApplyRow(row);
    } else {
        UnapplyRow(row);
    }
}

// The cell text itself holds the state, so the yesNo hook must return the same text for true when
// writing and when comparing.
bool ApplyToGrid::Ticked(int column, int row) const {
    return grid_.CellText(column, row) == hooks_.yesNo(true);
}

void ApplyToGrid::SetSkipRow(int row, bool skip) {
    grid_.SetCellText(kToSkip, row, hooks_.yesNo(skip));
    // Stored on the schedule so that the tick is there again after the next Fill; applications
    // already made are not changed.
    if (cDocument* schedule = ScheduleOfRow(row)) schedule->skip = skip;
}

// No amount is passed: ManualApplication works out how much fits, while SetApplyAmount passes on a
// given one.
void ApplyToGrid::ApplyRow(int row) {
    cDocument* schedule = ScheduleOfRow(row);
    cDocument* from = ActiveFromDocument();
    if (schedule == nullptr || from == nullptr) return;
    ShowManualResult(row, *schedule, *from,
                     ManualApplication(model_).ApplyToSchedule(*schedule, *from));
}

// Sets this one application to 0. ApplyModel::Unapply would take back the document's applications
// on every other schedule too.
void ApplyToGrid::UnapplyRow(int row) { SetApplyAmount(row, Currency()); }

// Returns false both for a refusal and when the row has no schedule or no apply-from document is
// shown.
bool ApplyToGrid::SetApplyAmount(int row, const Currency& amount) {
    cDocument* schedule = ScheduleOfRow(row);
    cDocument* from = ActiveFromDocument();
    if (schedule == nullptr || from == nullptr) return false;
    return ShowManualResult(row, *schedule, *from,
                            ManualApplication(model_).SetApplyAmount(*schedule, *from, amount));
}

// The grids follow an application by hand; a refusal is told to the user.
bool ApplyToGrid::ShowManualResult(int row, const cDocument& schedule, const cDocument& from,
                                   const ManualResult& result) {
    const cCustomer* owner = model_.FindCustomer(schedule.idcust);
    // Each refusal gives its message and returns before the amounts are written; false lets
    // CellChanged put the earlier amount back.
    switch (result.outcome) {
        case ManualOutcome::Applied:
            break;
        case ManualOutcome::NothingLeft:
            hooks_.message(
                Globals::FormatString(hooks_.uiText(applytext::kNothingLeft), result.document));
            return false;
        case ManualOutcome::AboveLimit:
            hooks_.message(Globals::FormatString(hooks_.uiText(applytext::kAboveLimit),
                                                 FormatAmount(result.limit, owner),
                                                 result.document));
            return false;
        case ManualOutcome::Negative:
            hooks_.message(Globals::FormatString(hooks_.uiText(applytext::kNegativeAmount),
                                                 Trimmed(schedule.idinvc)));
            return false;
    }
    // The tick follows the amount, so typing 0 unticks the row and typing 25 ticks it.
    const bool applied = result.amount != Currency();
    grid_.SetCellText(kToApplied, row, FormatAmount(result.amount, owner));
    grid_.SetCellText(kToTotalApplied, row, FormatAmount(schedule.cyTotalApplied, owner));
    grid_.SetCellText(kToApply, row, hooks_.yesNo(applied));
    // The document's total changed as well, so the apply-from grid has to show its row again.
    if (shownRow_ >= 0) hooks_.fromApplied(shownRow_, from);
    return true;
}

// A typed amount: a number in the user's format with no more decimals than the schedule's
// currency, taken when both sides allow it; else the cell shows the amount before and stays
// in edit.
void ApplyToGrid::CellChanged(int column, int row) {
    if (column != kToApplied) return;
    // A copy, because the cell is overwritten further down before the message quotes what was
    // typed.
    const std::string typed = grid_.CellText(kToApplied, row);
    const cDocument* schedule = ScheduleOfRow(row);
    const cDocument* from = ActiveFromDocument();
    if (schedule == nullptr || from == nullptr) return;
    const cCustomer* owner = model_.FindCustomer(schedule->idcust);
    const std::string shown = FormatAmount(ApplyModel::Applied(*schedule, *from), owner);
    // Text equal to the formatted current amount is no change, so leaving the cell as it was
    // applies nothing and raises no message.
    if (platform::os::EqualsNoCase(typed, shown)) return;
    const std::optional<platform::erp::TypedNumber> number =
        platform::erp::Locale::Default().ParseNumber(typed);
    // Passes through plain decimal text, free of the user's format, to become a Currency. Failure
    // at either stage leaves amount empty.
    const std::optional<Currency> amount =
        number ? Currency::Parse(number->value.ToString(platform::Decimal::kMaxDecimals))
               : std::nullopt;
    // An amount exists only if a number was read, so number is not used when empty. With a
    // currency of 2 decimals, an entry with 3 is refused, not rounded.
    if (!amount || number->decimals > DecimalsOf(owner)) {
        grid_.SetCellText(kToApplied, row, shown);
        hooks_.error(amount ? Globals::FormatString(hooks_.uiText(kTooManyDecimals), typed,
                                                    std::to_string(DecimalsOf(owner)))
                            : Globals::FormatString(hooks_.uiText(kNotAnAmount), typed));
        grid_.MoveToCell(kToApplied, row, true);
        return;
    }
    // Schedule and document were found above, so false means a refusal here, and ShowManualResult
    // has already told the user.
    if (!SetApplyAmount(row, *amount)) {
        grid_.SetCellText(kToApplied, row, shown);
        grid_.MoveToCell(kToApplied, row, true);
    }
}

// Finds the schedule by the row's texts instead of a kept pointer, so a row whose schedule has
// left the model gives null. A row out of range or a payment cell that does not start with a
// number gives null too.
cDocument* ApplyToGrid::ScheduleOfRow(int row) const {
    if (row < 0 || row >= grid_.RowCount()) return nullptr;
    const std::string& text = grid_.CellText(kToPayment, row);
    std::int32_t payment = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), payment).ec != std::errc())
        return nullptr;
    return model_.FindSchedule(grid_.CellText(kToCustomer, row), grid_.CellText(kToDocument, row),
                               payment);
}

// Asked for anew on each use, so no pointer to the document is held between events.
cDocument* ApplyToGrid::ActiveFromDocument() const {
    return shownRow_ >= 0 ? hooks_.fromDocument(shownRow_) : nullptr;
}

std::string ApplyToGrid::FormatAmount(const Currency& amount, const cCustomer* customer) {
    return platform::erp::Locale::Default().FormatNumber(amount.ToDecimal(), DecimalsOf(customer));
}

// A blank date shows as an empty cell.
std::string ApplyToGrid::ShortDate(platform::Date date) {
    return date == platform::kBlankDate ? std::string()
                                        : platform::erp::Locale::Default().FormatDate(date);
}

}  // namespace qz
