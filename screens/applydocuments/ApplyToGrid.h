#pragma once

#include <functional>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "screens/applydocuments/ApplyModel.h"
#include "screens/applydocuments/ManualApplication.h"

namespace platform::ui {
class AccpacGrid;
}

namespace qz {

// The fixed columns of the apply-to grid.
enum ApplyToColumn : int {
    kToApply = 0,
    kToSkip,
    kToCustomer,
    kToDocument,
    kToPayment,
    kToDocumentDate,
    kToAmount,
    kToBalance,
    kToPending,
    kToApplied,
    kToTotalApplied,
    kToPurchaseOrder,
    kToOrderNumber,
    kToDueDate,
    kApplyToColumns
};

// What the apply-to grid asks of its screen.
struct ApplyToGridHooks {
    std::function<std::string(long text)> uiText;
    std::function<std::string(bool yes)> yesNo;
    std::function<void(const std::string& text)> message;
    std::function<void(const std::string& text)> error;
    // The customer, the document of the apply-from row; none when the row has none.
    std::function<const cCustomer*(int row)> fromCustomer;
    std::function<cDocument*(int row)> fromDocument;
    // A drill-down from a cell of the customer, document or order column.
    std::function<void(int column, const std::string& customer, const std::string& cell)> drillDown;
    // The apply-from row's document was applied by hand.
    std::function<void(int row, const cDocument& from)> fromApplied;
    // The rows shown changed.
    std::function<void()> rowsChanged;
};

// The apply-to grid: the open schedules the document of one apply-from row can be applied to,
// and the applications by hand the user makes there.
class ApplyToGrid {
  public:
    ApplyToGrid(platform::ui::AccpacGrid& grid, ApplyModel& model, ApplyToGridHooks hooks);

    // The 14 fixed columns; only the applied amount is editable.
    void DefineColumns();
    // Their titles from application texts; the customer column's is given. Each title is set
    // as one `step`.
    void TitleColumns(const std::function<std::string(long)>& appText,
                      const std::function<std::string()>& customerTitle,
                      const std::function<void(const std::function<void()>&)>& step);
    // Wires the grid; `active` says whether it takes clicks, `guard` runs each action.
    void Wire(std::function<bool()> active,
              std::function<void(const std::function<void()>&)> guard);
    void Clear();
    // The schedules of the apply-from row's customer, in that order.
    void Fill(int row, DocumentOrder order);
    // The apply-from row shown; -1 when none.
    int ShownRow() const { return shownRow_; }
    void Forget() { shownRow_ = -1; }

    // An amount as the grids show it: in the decimals of the customer's currency.
    static std::string FormatAmount(const platform::Currency& amount, const cCustomer* customer);
    static std::string ShortDate(platform::Date date);

  private:
    void ShowScheduleRow(int gridRow, const cDocument& schedule, const cDocument* from);
    void CellClick(int column, int row);
    void Key(int keyCode, int row, int column);
    void Button(int column, int row);
    void CellChanged(int column, int row);
    // Ticks or unticks the Apply cell and applies or takes back the schedule's application.
    void SetApplyCell(int row, bool apply);
    bool Ticked(int column, int row) const;
    void ApplyRow(int row);
    void UnapplyRow(int row);
    bool SetApplyAmount(int row, const platform::Currency& amount);
    bool ShowManualResult(int row, const cDocument& schedule, const cDocument& from,
                          const ManualResult& result);
    void SetSkipRow(int row, bool skip);
    cDocument* ScheduleOfRow(int row) const;
    cDocument* ActiveFromDocument() const;

    platform::ui::AccpacGrid& grid_;
    ApplyModel& model_;
    ApplyToGridHooks hooks_;
    int shownRow_ = -1;
};

}  // namespace qz
