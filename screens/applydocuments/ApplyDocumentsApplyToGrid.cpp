#include <charconv>

#include "frame/AccpacConnection.h"
#include "platform/base/DateTime.h"
#include "platform/erp/Locale.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Currency;
using platform::Variant;

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyY = 89;
constexpr int kKeyN = 78;
constexpr long kNotAnAmount = 1044;
constexpr long kTooManyDecimals = 1045;
constexpr int kDefaultDecimals = 2;

int DecimalsOf(const cCustomer* customer) {
    return customer != nullptr ? customer->curndec : kDefaultDecimals;
}

}  // namespace

void ApplyDocumentsScreen::WireApplyToGrid() {
    agDocuments_->OnCellClick = [this](int column, int row) {
        if (RangeActive() && row >= 0) Guarded([&] { ApplyToCellClick(column, row); });
    };
    agDocuments_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                                 bool ctrl, bool alt) {
        if (!RangeActive() || row < 0 || shift || ctrl || alt) return;
        Guarded([&] { ApplyToKey(keyCode, row, column); });
    };
    agDocuments_->OnCustomButtonClick = [this](int column, int row) {
        if (RangeActive() && row >= 0) Guarded([&] { ApplyToButton(column, row); });
    };
    agDocuments_->OnCellChanged = [this](int column, int row) {
        if (RangeActive() && row >= 0) Guarded([&] { ApplyToCellChanged(column, row); });
    };
}

void ApplyDocumentsScreen::ClearApplyToGrid() {
    agDocuments_->SetRowCount(0);
    shownRow_ = -1;
    ShowApplyToCount();
}

// The schedules the document of apply-from row `row` can be applied to, in the chosen order,
// with what that document applies to each.
void ApplyDocumentsScreen::FillApplyToGrid(int row) {
    agDocuments_->SetRowCount(0);
    shownRow_ = row;
    const cCustomer* customer = RowCustomer(row);
    const cDocument* from = RowDocument(row);
    if (customer != nullptr) {
        const std::vector<cDocument*> schedules = SortedSchedules(
            model_.ApplyToCustomers(*customer), DocumentOrderOf(DocumentOrderIndex()));
        agDocuments_->SetRowCount(static_cast<int>(schedules.size()));
        for (size_t i = 0; i < schedules.size(); ++i)
            ShowScheduleRow(static_cast<int>(i), *schedules[i], from);
    }
    ShowApplyToCount();
    if (agDocuments_->RowCount() > 0) agDocuments_->SetActiveRow(0);
    SetEnabledFlag("agDocuments", agDocuments_->RowCount() > 0);
}

void ApplyDocumentsScreen::ShowScheduleRow(int gridRow, const cDocument& schedule,
                                           const cDocument* from) {
    const Currency applied = from != nullptr ? ApplyModel::Applied(schedule, *from) : Currency();
    const cCustomer* owner = model_.FindCustomer(schedule.idcust);
    const auto set = [&](int column, const std::string& text) {
        agDocuments_->SetCellText(column, gridRow, text);
    };
    set(kToApply, YesNo(applied != Currency()));
    set(kToSkip, YesNo(schedule.skip));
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

void ApplyDocumentsScreen::ApplyToCellClick(int column, int row) {
    if (column == kToApply) {
        ToggleApplyToCell(row);
    } else if (column == kToSkip) {
        ToggleSkipToCell(row);
    } else if (column == kToCustomer || column == kToDocument) {
        ApplyToButton(column, row);
    }
}

void ApplyDocumentsScreen::ApplyToButton(int column, int row) {
    const std::string customer = agDocuments_->CellText(kToCustomer, row);
    if (column == kToCustomer) {
        DrillDownCustomer(customer);
    } else if (column == kToDocument) {
        DrillDownDocument(customer, agDocuments_->CellText(kToDocument, row));
    } else if (column == kToOrderNumber) {
        DrillDownOrder(agDocuments_->CellText(kToOrderNumber, row));
    }
}

void ApplyDocumentsScreen::ApplyToKey(int keyCode, int row, int column) {
    if (column == kToApply) {
        if (keyCode == kKeySpace) {
            ToggleApplyToCell(row);
        } else if (keyCode == kKeyY) {
            agDocuments_->SetCellText(kToApply, row, YesNo(true));
            ApplyToRow(row);
        } else if (keyCode == kKeyN) {
            agDocuments_->SetCellText(kToApply, row, YesNo(false));
            UnapplyToRow(row);
        }
    } else if (column == kToSkip) {
        if (keyCode == kKeySpace) {
            ToggleSkipToCell(row);
        } else if (keyCode == kKeyY || keyCode == kKeyN) {
            SetSkipToRow(row, keyCode == kKeyY);
        }
    }
}

void ApplyDocumentsScreen::ToggleApplyToCell(int row) {
    const bool applied = agDocuments_->CellText(kToApply, row) == YesNo(true);
    agDocuments_->SetCellText(kToApply, row, YesNo(!applied));
    if (applied) {
        UnapplyToRow(row);
    } else {
        ApplyToRow(row);
    }
}

void ApplyDocumentsScreen::ToggleSkipToCell(int row) {
    SetSkipToRow(row, agDocuments_->CellText(kToSkip, row) != YesNo(true));
}

void ApplyDocumentsScreen::SetSkipToRow(int row, bool skip) {
    agDocuments_->SetCellText(kToSkip, row, YesNo(skip));
    if (cDocument* schedule = ScheduleOfRow(row)) schedule->skip = skip;
}

void ApplyDocumentsScreen::ApplyToRow(int row) {
    cDocument* schedule = ScheduleOfRow(row);
    cDocument* from = ActiveApplyFromDocument();
    if (schedule == nullptr || from == nullptr) return;
    ShowManualResult(row, *schedule, *from,
                     ManualApplication(model_).ApplyToSchedule(*schedule, *from));
}

void ApplyDocumentsScreen::UnapplyToRow(int row) { SetApplyAmount(row, Currency()); }

bool ApplyDocumentsScreen::SetApplyAmount(int row, const Currency& amount) {
    cDocument* schedule = ScheduleOfRow(row);
    cDocument* from = ActiveApplyFromDocument();
    if (schedule == nullptr || from == nullptr) return false;
    return ShowManualResult(row, *schedule, *from,
                            ManualApplication(model_).SetApplyAmount(*schedule, *from, amount));
}

// The grids follow an application by hand; a refusal is told to the user.
bool ApplyDocumentsScreen::ShowManualResult(int row, const cDocument& schedule,
                                            const cDocument& from, const ManualResult& result) {
    const cCustomer* owner = model_.FindCustomer(schedule.idcust);
    switch (result.outcome) {
        case ManualOutcome::Applied:
            break;
        case ManualOutcome::NothingLeft:
            PutMessageAndShow(Globals::FormatString(UI(applytext::kNothingLeft), result.document));
            return false;
        case ManualOutcome::AboveLimit:
            PutMessageAndShow(Globals::FormatString(
                UI(applytext::kAboveLimit), FormatAmount(result.limit, owner), result.document));
            return false;
        case ManualOutcome::Negative:
            PutMessageAndShow(
                Globals::FormatString(UI(applytext::kNegativeAmount), Trimmed(schedule.idinvc)));
            return false;
    }
    const bool applied = result.amount != Currency();
    agDocuments_->SetCellText(kToApplied, row, FormatAmount(result.amount, owner));
    agDocuments_->SetCellText(kToTotalApplied, row, FormatAmount(schedule.cyTotalApplied, owner));
    agDocuments_->SetCellText(kToApply, row, YesNo(applied));
    const int fromRow = shownRow_;
    if (fromRow >= 0) {
        ShowApplied(fromRow);
        SetApplyFromCell(fromRow, from.cyTotalApplied != Currency());
    }
    return true;
}

// A typed amount: a number in the user's format with no more decimals than the schedule's
// currency, taken when both sides allow it; else the cell shows the amount before and stays
// in edit.
void ApplyDocumentsScreen::ApplyToCellChanged(int column, int row) {
    if (column != kToApplied) return;
    const std::string typed = agDocuments_->CellText(kToApplied, row);
    const cDocument* schedule = ScheduleOfRow(row);
    const cDocument* from = ActiveApplyFromDocument();
    if (schedule == nullptr || from == nullptr) return;
    const cCustomer* owner = model_.FindCustomer(schedule->idcust);
    const std::string shown = FormatAmount(ApplyModel::Applied(*schedule, *from), owner);
    if (platform::os::EqualsNoCase(typed, shown)) return;
    const std::optional<platform::erp::TypedNumber> number =
        platform::erp::Locale::Default().ParseNumber(typed);
    const std::optional<Currency> amount =
        number ? Currency::Parse(number->value.ToString(platform::Decimal::kMaxDecimals))
               : std::nullopt;
    if (!amount || number->decimals > DecimalsOf(owner)) {
        agDocuments_->SetCellText(kToApplied, row, shown);
        PutErrorAndShow(amount ? Globals::FormatString(UI(kTooManyDecimals), typed,
                                                       std::to_string(DecimalsOf(owner)))
                               : Globals::FormatString(UI(kNotAnAmount), typed));
        agDocuments_->MoveToCell(kToApplied, row, true);
        return;
    }
    if (!SetApplyAmount(row, *amount)) {
        agDocuments_->SetCellText(kToApplied, row, shown);
        agDocuments_->MoveToCell(kToApplied, row, true);
    }
}

cDocument* ApplyDocumentsScreen::ScheduleOfRow(int row) const {
    if (row < 0 || row >= agDocuments_->RowCount()) return nullptr;
    const std::string& text = agDocuments_->CellText(kToPayment, row);
    std::int32_t payment = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), payment).ec != std::errc())
        return nullptr;
    return model_.FindSchedule(agDocuments_->CellText(kToCustomer, row),
                               agDocuments_->CellText(kToDocument, row), payment);
}

cDocument* ApplyDocumentsScreen::ActiveApplyFromDocument() const {
    return shownRow_ >= 0 ? RowDocument(shownRow_) : nullptr;
}

// An amount as the grids show it: in the decimals of the customer's currency.
std::string ApplyDocumentsScreen::FormatAmount(const Currency& amount,
                                               const cCustomer* customer) const {
    return platform::erp::Locale::Default().FormatNumber(amount.ToDecimal(), DecimalsOf(customer));
}

std::string ApplyDocumentsScreen::ShortDate(platform::Date date) {
    return date == platform::kBlankDate ? std::string()
                                        : platform::erp::Locale::Default().FormatDate(date);
}

}  // namespace qz
