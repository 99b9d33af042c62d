#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "range/ConnectionRunLog.h"
#include "range/RangeModule.h"
#include "range/RangeScreenControl.h"
#include "range/RangeSelectByControls.h"
#include "range/SelectionLoad.h"
#include "range/SessionRangeSettings.h"
#include "screens/applydocuments/ApplyFromDocuments.h"
#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/ApplyModel.h"
#include "screens/applydocuments/ApplyToGrid.h"
#include "screens/applydocuments/AutoApplication.h"
#include "screens/applydocuments/DocumentChoices.h"
#include "screens/applydocuments/HeldViews.h"
#include "screens/applydocuments/ManualApplication.h"
#include "screens/applydocuments/ReceiptBatchRun.h"

namespace platform {
class PlatformError;
}
namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class AccpacGrid;
class Label;
}  // namespace platform::ui

namespace qz {

// The columns of the apply-from grid, by role; 0 for a column the screen did not create.
struct ApplyFromColumns {
    int skip = 0;
    int customer = 0;
    int document = 0;
    int nationalAccount = 0;
    int documentDate = 0;
    int amount = 0;
    int balance = 0;
    int pending = 0;
    int applied = 0;
    int purchaseOrder = 0;
    int orderNumber = 0;
    int lastActivity = 0;
};

// The Receivables Apply Documents screen: lists the open receipts, prepayments, unapplied cash
// and credit notes, applies them to the open schedules of their customers automatically or by
// hand, and writes the applications as one receipt batch. The deliverable's control class
// derives from it; everything runs on the user-interface thread.
class ApplyDocumentsScreen : public RangeScreenControl {
  public:
    ApplyDocumentsScreen(ScreenConstants constants, ScreenServices services);
    ~ApplyDocumentsScreen() override;

    // Handlers of the screen's buttons and menu entries.
    void cmdLoad_Click();
    void cmdAutoApply_Click();
    void cmdProcess_Click();
    void cmdCriteria_Click();
    void cmdOpenLog_Click();
    void mnuFile_ResetDefaults_Click();

    // Options and busy state.
    void LoadOptions();
    void SaveOptions();
    void DisableForProcessing();
    void EnableAfterProcessing();
    void SetAllIncluded(bool include);

    // Drill-downs; each does nothing without the numbers it needs.
    void DrillDownCustomer(const std::string& idcust);
    void DrillDownDocument(const std::string& idcust, const std::string& idinvc);
    void DrillDownOrder(const std::string& ordernumber);

    platform::ui::AccpacDataSource* Source(const std::string& name) const;
    bool IsOEActive();

  protected:
    void InitializeControlsHook() override;
    void OpenDataSources() override;
    bool InitScreen() override;
    void CloseDataSources() override;
    void SetCaptions() override;
    void ReleaseScreenObjects() override;
    void SetScreenMenuHelpIDs() override {}
    void ResetDefaultsHook() override { mnuFile_ResetDefaults_Click(); }
    bool HasResetDefaults() const override { return true; }

  private:
    // Controls.
    void AddRangeControls();
    void AddGridControls();
    void AddRunControls();
    void AddDataSources();
    void WireHandlers();
    void WireSelectByRows();
    void FilterDocumentFinder(platform::ui::AccpacFieldEditControl& edit, const RangeField* field,
                              int eventCode);
    void WireApplyFromGrid();
    void PlaceControls();
    bool RangeActive() const;
    SelectionLoadScreen LoadScreen();

    // Opening and closing.
    void ReleaseViews();
    void CheckSavedGridLayout(platform::ui::AccpacGrid& grid);
    std::string CustomerNumberTitle() const;
    void SetupApplyToGrid();

    // Range engine and the apply-from grid.
    void InitRangeModule();
    void CreateFields();
    void CreateGridColumns();
    void Range_FieldRange(RangeModule& engine, Dictionary& record, bool& handled);
    void SetupGrid();
    void RefreshScreen();
    int FreeColumn(int field, const std::string& name, const std::string& title, int width,
                   int alignment, int decimals);
    int BoundColumn(int field, const std::string& title, int width, int decimals);

    // Load.
    void LoadGrid();
    void FetchDocuments();
    void AppendApplyFromRow();
    void QueueLoadStopped(const platform::PlatformError& failure);
    void ClearApplyFromGrid();
    ApplyFromDocuments& Reader();
    AutoApplication& Applier();
    std::string MessageText(const ApplyMessage& message) const;
    void QueueMessage(const ApplyMessage& message);
    void ShowApplyFromCount();
    void ShowApplyToCount();

    // The apply-from grid.
    void ApplyFromCellClick(int column, int row);
    void ApplyFromKey(int keyCode, int row, int column, bool modified);
    // Runs a grid action; a failure is shown to the user.
    void Guarded(const std::function<void()>& action);
    static std::string Trimmed(const std::string& text);
    void ApplyFromButton(int column, int row);
    void FollowActiveRow(int row);
    void ToggleApplyFromRow(int row);
    bool ApplyFromRow(int row);
    void UnapplyFromRow(int row);
    void ToggleSkipFromRow(int row);
    void SetSkipFromRow(int row, bool skip);
    void SetApplyFromCell(int row, bool applied);
    void ShowApplied(int row);
    cCustomer* RowCustomer(int row) const;
    cDocument* RowDocument(int row) const;
    std::string RowCell(int column, int row) const;
    void LoadApplyToDocuments(int row);
    void AutoApplyAll();
    void RefillApplyToGrid(int row);

    // The apply-to grid.
    void FillApplyToGrid(int row);
    void ClearApplyToGrid();
    void TitleApplyToColumns();
    ApplyToGridHooks ApplyToHooks();
    void ApplyToDrillDown(int column, const std::string& customer, const std::string& cell);

    // Process.
    void ProcessApplications();
    bool AnythingApplied();
    std::optional<BatchChoices> AskBatchChoices();
    ReceiptRunCallbacks RunCallbacks(const BatchChoices& choices);
    std::string BatchCreatedText(std::int32_t batch) const;
    void ShowRunResult(const ReceiptRunResult& result);
    void ShowPendingAmounts();
    void WriteLogHeader(int level, const BatchChoices& choices);
    void WriteLogTrailer(int level, bool errors);

    // Texts and messages.
    void PutMessageAndShow(const std::string& text);
    std::string YesNo(bool yes) const;

    // Controls (owned by the surface).
    RangeSelectByControls selectBy_;
    DocumentChoices choices_;
    platform::ui::AccpacGrid* ag100017_ = nullptr;
    platform::ui::AccpacGrid* agDocuments_ = nullptr;
    platform::ui::Label* lblNumApplyFrom_ = nullptr;
    platform::ui::Label* lblNumApplyTo_ = nullptr;
    std::vector<platform::ui::AccpacDataSource*> sources_;

    // Views held from OpenDataSources to CloseDataSources, in opening order.
    HeldViews views_;

    std::unique_ptr<SessionRangeSettings> settings_;
    std::unique_ptr<ConnectionRunLog> runLog_;
    std::unique_ptr<RangeModule> range_;
    ApplyFromColumns columns_;
    ApplyModel model_;
    std::unique_ptr<ApplyFromDocuments> reader_;
    std::unique_ptr<AutoApplication> autoApply_;
    bool mLoading = false;
    std::unique_ptr<ApplyToGrid> applyTo_;
    // The text of an apply-to amount cell before the user typed into it.
    std::string lastEditValue_;
    std::optional<bool> oeActive_;
};

}  // namespace qz
