#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/applydocuments/ApplyModel.h"
#include "screens/applydocuments/AutoApplication.h"

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
}  // namespace platform::ui

namespace qz {

class ApplyDocumentLinks;
class RangeModule;

// What the apply-from grid asks of its screen.
struct ApplyFromGridHooks {
    // The range engine that holds the grid's rows; none before the screen has opened it.
    std::function<RangeModule*()> range;
    // Whether the grid takes the user's clicks and keys.
    std::function<bool()> active;
    // Runs a grid action; a failure is shown to the user.
    std::function<void(const std::function<void()>&)> guard;
    std::function<std::string(long text)> uiText;
    std::function<std::string(bool yes)> yesNo;
    std::function<void(const std::string& text)> message;
    // The document order the user chose.
    std::function<DocumentOrder()> order;
    // Reads the open schedules of the customer, or of the national account's members.
    std::function<void(const std::string& customer, const std::string& nationalAccount)>
        loadSchedules;
    // The apply-to grid shows the schedules of the row; with `keepPlace` it stays on the
    // schedule it stood on.
    std::function<void(int row, bool keepPlace)> showSchedules;
    // The row the apply-to grid shows; -1 when none.
    std::function<int()> shownRow;
};

// The apply-from grid, the range engine's grid of the loaded documents: its columns, the rows
// of the documents, and the user's Apply and Skip cells and drill-downs there. Applying a row
// applies its document automatically to the schedules the apply-to grid lists for it.
class ApplyFromGrid {
  public:
    using Step = std::function<void(const std::function<void()>&)>;

    ApplyFromGrid(ApplyModel& model, ApplyDocumentLinks& links, ApplyFromGridHooks hooks);
    ~ApplyFromGrid();

    // The columns after the engine's own, over fields of the documents' data source.
    void CreateColumns(platform::ui::AccpacDataSource& documents,
                       const std::function<std::string(long)>& appText);
    // Cell buttons of the customer, document and order columns, the national-account column
    // and the Apply column's title; each as one `step`.
    void Setup(bool nationalAccounts, const std::string& applyTitle, const Step& step);
    // Wires the grid's clicks, keys and cell buttons (in place of the engine's).
    void Wire(platform::ui::AccpacGrid& grid);
    // While loading, the apply-to grid does not follow the rows.
    void SetLoading(bool loading) { loading_ = loading; }

    // A row for the document, with its amounts in the customer's decimals.
    void Append(const cDocument& document, const cCustomer* customer);
    // The apply-to grid shows the schedules of the row's customer.
    void ShowSchedules(int row);
    // Auto Apply: every row in grid order; the apply-to grid is shown again.
    void AutoApplyAll();
    // Every row's pending and applied amounts and Apply cell again; the apply-to grid too.
    void ShowPending();
    // The row's applied amount and Apply cell follow its document.
    void ShowApplied(int row);
    // Forgets the automatic application's state (the model is cleared with the screen).
    void Release() { autoApply_.reset(); }

    cCustomer* Customer(int row) const;
    cDocument* Document(int row) const;

  private:
    RangeModule& Range() const;
    void FollowRow(int row);
    void CellClick(int column, int row);
    void Button(int column, int row);
    void Key(int keyCode, int row, int column, bool modified);
    // Applies the row's document (the Apply cell ticked when something was applied) or takes
    // its applications back (the cell unticked).
    void SetApplied(int row, bool apply);
    bool ApplyRow(int row);
    void UnapplyRow(int row);
    void SetSkip(int row, bool skip);
    void SetApplyCell(int row, bool applied);
    bool Ticked(int column, int row) const;
    // The grid column of the screen's own column `role`; 0 before the columns are made.
    int Column(size_t role) const { return role < columns_.size() ? columns_[role] : 0; }
    void ShowAppliedAmount(int row);
    void RefillSchedules(int row);
    std::string Cell(int column, int row) const;
    AutoApplication& Applier();

    ApplyModel& model_;
    ApplyDocumentLinks& links_;
    ApplyFromGridHooks hooks_;
    std::vector<int> columns_;
    std::unique_ptr<AutoApplication> autoApply_;
    bool loading_ = false;
};

}  // namespace qz
