#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/DBLink.h"
#include "range/RangeScreen.h"
#include "screens/deleteitems/ApplicationVersionCheck.h"
#include "screens/deleteitems/DeleteApplication.h"
#include "screens/deleteitems/ICInventoryItem.h"
#include "screens/deleteitems/ItemDeletion.h"
#include "screens/deleteitems/ItemReferenceProbe.h"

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

struct RuleProblem;
class cExcelImportFile;

// The Delete Items screen: lists the items of the selection that no catalogued table of an
// active application refers to, and deletes the ticked ones with a run log. The deliverable's
// control class derives from it; everything runs on the user-interface thread.
class DeleteItemsScreen : public RangeScreen {
  public:
    DeleteItemsScreen(ScreenConstants constants, ScreenServices services);
    ~DeleteItemsScreen() override;

    void cmdProcess_Click() override;
    // File > Import: the grid lists the unreferenced items of a workbook's item list, ticked.
    void mnuFile_Import_Click();

    // The formatted form of a stored item number; the text unchanged when there is no item.
    std::string FormatItemNumber(const std::string& text);
    // The stored form of an item number as typed or shown.
    std::string UnformatItemNumber(const std::string& text);
    // The rules folder: the application folder of the session joined with "DeleteItemsXML".
    std::string GetRulesDirectory();

    int ItemColumn() const { return colItem_; }

  protected:
    void AddResultControls() override;
    void WireScreen() override;
    void SelectByValidated(platform::ui::AccpacFieldEditControl& edit, int row) override {
        ItemRange_Validate(edit, row);
    }
    void BindSources() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    bool RangeFieldsAvailable() override;
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void AfterOpening() override { ReportRuleProblems(); }
    void SetScreenCaptions() override;
    void SetScreenMenuHelpIDs() override;
    void AfterCriteria(bool changed) override;
    void LoadRows() override;
    void GridLink(int column, int row) override;
    bool HasImport() const override { return true; }
    void ImportHook() override { mnuFile_Import_Click(); }

  private:
    // Opening and closing.
    void LoadRules();
    void OpenQueryLink();
    void ReportRuleProblems();
    std::vector<RuleProblem> CheckRulesWithoutTheirMessages(const std::vector<ProbeTable>& tables);

    // Selection and grid.
    int AddItemColumn(int field, int width);
    void SaveSettings();
    void Range_FieldFilter(RangeModule& engine, std::int16_t index, std::string& clause,
                           bool& handled);
    void ItemRange_Validate(platform::ui::AccpacFieldEditControl& control, int row);

    // Load.
    // A grid row whose item waits for the probe's answer.
    struct PendingItemRow {
        int row;
        ProbeItem item;
    };
    void LoadItems();
    void SettleProbedRows(const std::vector<PendingItemRow>& pending);
    ProbeHooks ProbeProgress(const ProbeItem& item);
    void StopAtRowLimit();
    // The item under the range data source: both forms of its number.
    ProbeItem CurrentItem() const;
    void ReportProbeRefusals();
    // The probe of this Load or Process, made on first use.
    ItemReferenceProbe& Probe();
    std::vector<platform::erp::ActiveApplication> ActiveApplications();

    // Grid actions.
    void WireGridActions();
    void ItemsGrid_KeyDown(int keyCode, int row);
    bool DeleteItemAtRow(int row);
    bool ConfirmItemDeletion(int row);
    bool RefuseItemDeletion(const ItemDeletionOutcome& outcome, const std::string& item);
    void DrillDownItem(int row);
    void FollowActiveRow();
    void NumberRowsFrom(int row);

    // Import.
    void ImportItems();
    std::unique_ptr<cExcelImportFile> ItemListReader();
    void ImportRows(cExcelImportFile& reader);
    bool ImportedItemQualifies(const std::string& value, cExcelImportFile& reader);
    void AddImportedRow(cExcelImportFile& reader);
    void FinishImport(cExcelImportFile& reader);

    // Process.
    bool ConfirmApplicationVersions();
    bool ConfirmApplicationList(const ApplicationVersionList& list, long prompt);
    std::string ApplicationDisplayName(const ApplicationVersion& application);
    bool AskYesNo(const std::string& text) { return CommandScreen::AskYesNo(text, Tmpl(106)); }
    void DeleteSelectedItems();
    bool DeleteItem(std::int16_t level, const ProbeItem& row, ItemDeletion& deletion);
    bool DeleteAndLog(std::int16_t level, const ProbeItem& row, ItemDeletion& deletion);
    std::string InUseText(const ProbeResult& probe, const std::string& item);
    void LogProbeRefusals(std::int16_t level);
    void RemoveGoneRows();
    platform::store::View& ItemView();
    ProbeItem RowItem(int row) const;
    std::string ItemColumnTitle() const;

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<DeleteApplication> rules_;
    std::unique_ptr<DBLink> queryLink_;
    std::unique_ptr<ICInventoryItem> itemSet_;
    // One per Load or Process: a refused table is reported once and then counts as in use.
    std::unique_ptr<ItemReferenceProbe> probe_;

    int colItem_ = 0;
    int colDescription_ = 0;
    int colCategory_ = 0;
    int colAccountSet_ = 0;
};

}  // namespace qz
