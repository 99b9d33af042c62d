#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "range/RangeScreen.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderDocuments.h"
#include "screens/stockreorder/ReorderRowCheck.h"

namespace platform::erp {
class FreeField;
}
namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class AccpacGrid;
class CheckBox;
class ComboBox;
class Label;
}  // namespace platform::ui

namespace qz {

class ReorderGridEditing;

// The grid columns of the reorder rows, by role; 0 for a column the screen did not create
// (the vendor minimum before Inventory Control 6.2A).
struct ReorderColumns {
    int requisition = 0;
    int purchaseOrder = 0;
    int item = 0;
    int description = 0;
    int location = 0;
    int vendor = 0;
    int vendorItem = 0;
    int onHand = 0;
    int onPurchaseOrder = 0;
    int onSalesOrder = 0;
    int committed = 0;
    int available = 0;
    int minimum = 0;
    int maximum = 0;
    int reorderQuantity = 0;
    int stockingUnit = 0;
    int qtyToOrder = 0;
    int qtyOrdered = 0;
    int vendorUnit = 0;
    int cost = 0;
    int extended = 0;
    int currency = 0;
    int conversion = 0;
    int vendorMinimum = 0;
    int itemLocationField3 = 0;
};

// The Stock Reorder screen: lists the item vendors and locations whose stock has fallen below
// the reorder point and turns the ticked rows into requisitions or purchase orders. The
// deliverable's control class derives from it; everything runs on the user-interface thread.
class StockReorderScreen : public RangeScreen {
    friend class ReorderGridEditing;

  public:
    StockReorderScreen(ScreenConstants constants, ScreenServices services);
    ~StockReorderScreen() override;

    // Handlers of the screen's buttons and menu entries besides the standard ones.
    void cmdLoad_Click() override;
    void cmdProcess_Click() override;
    void mnuFile_Settings_Click();
    void mnuFile_ResetDefaults_Click() override;
    // File > Save and File > Open of the reorder worksheet (shown while the spreadsheet
    // application is there and the spreadsheet setting is on).
    void mnuFile_Save_Click();
    void mnuFile_Open_Click();

    // The stored (unformatted) form of an item number as typed or shown.
    platform::Variant ItemFormatStrip(std::string& sItem);
    std::string UnformatItemNumber(const std::string& text);
    // The formatted form of a stored item number; the text unchanged when there is no item.
    std::string FormatItemNumber(const std::string& text);

    // Options and settings.
    void DocumentTypeChanged();
    void SaveOptions();
    void ResetOptions();
    void ResetDefaults();
    bool IntegrateWithExcel();
    void SetIntegrateWithExcel(bool value);
    bool DisplayBothNumbers();
    void SetDisplayBothNumbers(bool value);
    void WarnExcelMissing();
    // True to go on: nothing unsaved, or the user chose No, or Yes saved the worksheet.
    bool ConfirmSaveChanges();
    // False, with a message, when the run date is blank.
    bool RunDateGiven();
    // Document type 0 (requisitions) or 1 (purchase orders); -1 when unreadable.
    int DocumentTypeOption() const;

    // Company facts, asked once per opened screen.
    bool IsICVersion62A();
    bool AllowItemsAtAllLocations();

    const ReorderColumns& Columns() const { return columns_; }
    platform::store::View* ItemVendorView() const { return itemVendorView_.get(); }
    platform::store::View* ItemView() const { return itemView_.get(); }
    platform::store::View* ItemLocationView() const { return itemLocationView_.get(); }
    bool WorksheetChanged() const { return worksheetChanged_; }
    // The reorder rows in grid order; a row with a document number is processed.
    const std::vector<ReorderRow>& Rows() const { return rows_; }
    bool RowProcessed(int gridRow) const;

  protected:
    void SetScreenCaptions() override;
    void AfterOpening() override;
    void AfterBusyHook() override;
    // Unsaved rows are saved, kept or the close is refused, as the user answers.
    bool MayCloseHook() override;
    void AddSelectionControls(platform::ui::Control& frame) override;
    void AddScreenControls() override;
    void WireScreen() override;
    void SelectByValidated(platform::ui::AccpacFieldEditControl& edit, int row) override {
        ItemRange_Validate(edit, row);
    }
    // The last Load leaves the static filter restricted to one item.
    void SelectByFinderOpening() override { Range()->SetStaticFilter({}); }
    void BindSources() override;
    void OpenScreenViews() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    void PrepareOpening() override;
    bool RangeFieldsAvailable() override;
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void LoadOptions() override;
    void LoadRows() override { LoadReorderRows(); }
    bool RowTickable(int row) override { return !RowProcessed(row); }
    void AfterCriteria(bool changed) override {
        if (changed) ClearGrid(true);
    }
    void SettingsHook() override { mnuFile_Settings_Click(); }
    void GridLink(int column, int row) override;
    bool HasSettings() const override { return true; }

  private:
    friend class ReorderWorksheet;

    // Opening and closing.
    void BindItemSources();
    void ComposeWithChildren();
    void ComposeDocumentSets();
    void HideUnusedMenus();
    bool ExcelAvailable();
    // Open and Save show while the spreadsheet application is there and the setting is on.
    void ShowWorksheetMenus();

    // Selection and grid.
    void CreateGridColumns();
    void CreateOptionFields();
    void ClearGrid(bool enable);
    void Range_FieldFilter(RangeModule& engine, std::int16_t index, std::string& clause,
                           bool& handled);
    void ItemRange_Validate(platform::ui::AccpacFieldEditControl& control, int row);
    int FreeColumn(const platform::store::FieldDef& shape, const std::string& name,
                   const std::string& description, const platform::Variant& value, int width,
                   int alignment, bool editable, int decimals);
    int BoundColumn(platform::ui::AccpacDataSource& source, int field,
                    const std::string& description, int width, int alignment, bool editable,
                    int decimals);

    // The Load and Create runs of the reorder engines.
    void LoadReorderRows();
    void CreateDocuments();
    std::string ItemVendorRangeClause();
    std::string LocationRangeClause();
    ReorderViews CalculationViews() const;
    ReorderOptions CalculationOptions();
    DocumentViews DocumentSetViews() const;
    CreationOptions CreationOptionsNow(qz::DocumentType type);
    void AppendRow(const ReorderRow& row);
    void ShowRow(int gridRow, const ReorderRow& row);
    // The notes program follows the active row's item.
    void ShowItemNotes() { ShowActiveRowItemNotes(columns_.item); }
    void MarkRowDone(int gridRow, const ReorderRow& done);
    void ShowProgress(const std::string& value);
    // Formats the engine's message from the screen's resources and queues it on the session.
    void QueueMessage(const ReorderMessage& message);
    std::string MessageText(const ReorderMessage& message);
    // What the grid's cell checks and the worksheet's row check read, and the column names
    // their messages use.
    CellCheckViews CheckViews();
    CellCheckNames CheckNames();

    platform::Date SessionDate();
    // The saved property key of an option: "agItems." + name + ".0".
    std::string OptionKey(const std::string& name) const;
    // Settings stored per user.
    bool SettingFlag(const std::string& name, bool missing);
    void SetSettingFlag(const std::string& name, bool value);

    // Controls (owned by the surface).
    platform::ui::AccpacFieldEditControl* afecIncludeItems_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecVendorType_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecDocumentType_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecRunDate_ = nullptr;
    platform::ui::CheckBox* chkCreateSepRqns_ = nullptr;

    // Views held from OpenDataSources to CloseDataSources.
    std::unique_ptr<platform::store::View> itemVendorView_;
    std::unique_ptr<platform::store::View> itemView_;
    std::unique_ptr<platform::store::View> itemLocationView_;

    ReorderColumns columns_;
    std::unique_ptr<ReorderGridEditing> editing_;
    std::vector<ReorderRow> rows_;
    std::vector<std::shared_ptr<platform::erp::FreeField>> optionFields_;
    // The workbook last saved or opened; the next dialog starts with it.
    std::string workbookPath_;
    bool excelAvailable_ = false;
    bool worksheetChanged_ = false;
    bool useCommittedQuantity_ = false;
    std::optional<bool> icVersion62A_;
    std::optional<bool> allLocations_;
};

}  // namespace qz
