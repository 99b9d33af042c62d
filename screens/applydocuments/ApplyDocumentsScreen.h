#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "range/RangeScreen.h"
#include "screens/applydocuments/ApplyDocumentLinks.h"
#include "screens/applydocuments/ApplyFromDocuments.h"
#include "screens/applydocuments/ApplyFromGrid.h"
#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/ApplyModel.h"
#include "screens/applydocuments/ApplyToGrid.h"
#include "screens/applydocuments/DocumentChoices.h"
#include "screens/applydocuments/HeldViews.h"
#include "screens/applydocuments/ReceiptBatchRun.h"

namespace platform {
class PlatformError;
}
namespace platform::ui {
class AccpacFieldEditControl;
class AccpacGrid;
class Label;
}  // namespace platform::ui

namespace qz {

// The Receivables Apply Documents screen: lists the open receipts, prepayments, unapplied cash
// and credit notes, applies them to the open schedules of their customers automatically or by
// hand, and writes the applications as one receipt batch. The deliverable's control class
// derives from it; everything runs on the user-interface thread.
class ApplyDocumentsScreen : public RangeScreen {
  public:
    ApplyDocumentsScreen(ScreenConstants constants, ScreenServices services);
    ~ApplyDocumentsScreen() override;

    void cmdAutoApply_Click();
    void cmdProcess_Click() override;

  protected:
    void AddSelectionControls(platform::ui::Control& frame) override;
    void AddResultControls() override;
    void WireScreen() override;
    // Clicks and finders of the Select-By rows run guarded; the combos and the document finder
    // offer only unpaid documents of the ticked types.
    void SelectByClicking() override { Range()->SetStaticFilter(choices_.TypeFilter()); }
    void SelectByFinderPrepared(platform::ui::AccpacFieldEditControl& edit, const RangeField* field,
                                int eventCode) override {
        FilterDocumentFinder(edit, field, eventCode);
    }
    void SelectByGuarded(const std::function<void()>& work) override { Guarded(work); }
    void OpenScreenViews() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    void PrepareOpening() override;
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void LoadOptions() override;
    void ResetScreenOptions() override;
    void AfterOpening() override;
    void SetScreenCaptions() override;
    void ReleaseScreen() override;
    void LoadRows() override;

  private:
    // Selection.
    void Range_FieldRange(RangeModule& engine, Dictionary& record, bool& handled);
    void FilterDocumentFinder(platform::ui::AccpacFieldEditControl& edit, const RangeField* field,
                              int eventCode);

    // Opening and options.
    void CheckSavedGridLayout(platform::ui::AccpacGrid& grid);
    std::string CustomerNumberTitle() const;
    void SetupApplyToGrid();
    void SaveOptions();

    // Load.
    void FetchDocuments();
    void AppendApplyFromRow();
    void QueueLoadStopped(const platform::PlatformError& failure);
    void ClearApplyFromGrid();
    ApplyFromDocuments& Reader();
    std::string MessageText(const ApplyMessage& message) const;
    void QueueMessage(const ApplyMessage& message);
    void ShowQueued();
    void ShowApplyFromCount();
    void ShowApplyToCount();

    // The grids.
    ApplyFromGridHooks ApplyFromHooks();
    ApplyToGridHooks ApplyToHooks();
    void ShowSchedules(int row, bool keepPlace);
    void TitleApplyToColumns();
    void ApplyToDrillDown(int column, const std::string& customer, const std::string& cell);
    // Runs a grid action; a failure is shown to the user.
    void Guarded(const std::function<void()>& action);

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
    DocumentChoices choices_;
    platform::ui::AccpacGrid* agDocuments_ = nullptr;
    platform::ui::Label* lblNumApplyFrom_ = nullptr;
    platform::ui::Label* lblNumApplyTo_ = nullptr;

    // Views held from OpenDataSources to CloseDataSources, in opening order.
    HeldViews views_;

    ApplyModel model_;
    ApplyDocumentLinks links_;
    ApplyFromGrid applyFrom_;
    std::unique_ptr<ApplyToGrid> applyTo_;
    std::unique_ptr<ApplyFromDocuments> reader_;
};

}  // namespace qz
