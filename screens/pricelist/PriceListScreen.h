#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/DBLink.h"
#include "platform/base/Variant.h"
#include "range/RangeScreen.h"

namespace platform::erp {
class FreeField;
}
namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacFieldEditControl;
}  // namespace platform::ui

namespace qz {

class PriceListCellEditor;
class PriceListPricing;
class PriceListWorkbook;

// The grid columns of the price list, by role; 0 before they are made.
struct PriceListColumns {
    int item = 0;
    int description = 0;
    int customerItem = 0;
    int customerItemDescription = 0;
    int unit = 0;
    int price = 0;
    int contract = 0;
    int startDate = 0;
    int expiryDate = 0;
};

// The Create Price List screen: prices the selected items for one customer, price list and
// price date through a scratch Order Entry order line that is never inserted, shows the prices
// in an editable grid and keeps the list as a workbook. The deliverable's control class
// derives from it; everything runs on the user-interface thread.
class PriceListScreen : public RangeScreen {
  public:
    PriceListScreen(ScreenConstants constants, ScreenServices services);
    ~PriceListScreen() override;

    // Commands of the screen's buttons and menu entries.
    void cmdLoad_Click() override;
    void cmdProcess_Click() override {}
    void cmdRefresh_Click();
    void mnuFile_Save_Click();
    void mnuFile_Open_Click();
    void mnuFile_Settings_Click();
    void mnuFile_ResetDefaults_Click() override;

    const PriceListColumns& PriceColumns() const { return columns_; }
    bool PriceListChanged() const { return priceListChanged_; }

  protected:
    void AddSelectionControls(platform::ui::Control& frame) override;
    void AddScreenControls() override;
    void WireScreen() override;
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
    void AfterOpening() override;
    void SetScreenCaptions() override;
    void LoadRows() override {}
    void AfterBusyHook() override;
    void SettingsHook() override { mnuFile_Settings_Click(); }
    bool HasSettings() const override { return true; }
    bool HasRows() const override;

  private:
    // Opening.
    void ActivateSources(const std::vector<std::string>& names, bool readOnly);
    void ComposeWithChildren();
    bool OrderRightHeld();
    bool ApplicationActive(const std::string& application);

    // The header: customer, price list, price date and the units to price.
    void SetupHeaderFields();
    bool ValidateCustomer(bool force);
    bool ValidatePriceList(bool force);
    bool ValidateHeader();
    void SaveHeaderDefaults();
    void RestoreHeaderDefaults();
    void RefreshHeaderNames();
    void ResetHeader();
    void ClearHeader();
    void ShowCustomer(const std::string& customer);
    void ShowPriceList(const std::string& priceList);
    bool StockingUnitOnly() const;
    std::string HeaderKey(const char* setting) const;
    platform::Date SessionDate();

    // Selection and grid.
    int CopyColumn(const platform::store::FieldDef& shape, const std::string& caption, int width,
                   int alignment, bool editable, const platform::Variant& value);
    int BoundColumn(int field, int width, bool editable);
    std::string UnformatItemNumber(const std::string& text);
    // The pricing, the cell editor and the workbook, once the screen's views are open.
    void CreateHelpers();

    // Load and Refresh.
    bool LoadItems(int& notPriced);
    void AddItemRows(const std::string& item, int& notPriced);
    std::vector<std::string> ItemUnits();
    std::map<int, std::string> SnapshotRow(int row) const;
    bool RowChanged(int row, const std::map<int, std::string>& snapshot) const;
    bool ConfirmSaveChanges();
    void ShowDoneMessage(const std::string& button, int notPriced);
    void ClearGrid(bool enable);

    // Grid editing; the grid's events count once the screen is open for the user.
    bool EditingReady() const { return RangeActive() && cellEditor_ != nullptr; }
    void GridFocusReceived();
    void GridFocusLost();
    void RowLeft(int row);
    void ActiveRowChanged(int reason);
    void DeleteBlankRow();
    void ContractClicked(int column, int row);
    void GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt);
    void ContractKey(int keyCode, int row, int column);
    void InsertGridRow();
    bool ConfirmDeleteRow(int row);
    void DrillDownItem(int row);
    void ShowItemNotes();
    std::string Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);

    // Settings.
    bool IntegrateWithExcel();
    void SetIntegrateWithExcel(bool value);
    bool WorkbookCommandsShown();
    void ResetDefaults();
    bool RunResetDefaults();

    // Controls (owned by the surface).
    platform::ui::AccpacFieldEditControl* afecCustomer_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecCustomerName_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecCurrency_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecPriceListCode_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecPriceListCodeDesc_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecStartDate_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecIncludeUnits_ = nullptr;

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<DBLink> mQueryLink_;
    std::unique_ptr<platform::store::View> mItemView_;
    std::unique_ptr<PriceListPricing> pricing_;
    std::unique_ptr<PriceListCellEditor> cellEditor_;
    std::unique_ptr<PriceListWorkbook> workbook_;

    PriceListColumns columns_;
    std::vector<std::shared_ptr<platform::erp::FreeField>> fields_;
    // The last customer and price list that passed validation.
    std::string validCustomer_;
    std::string validPriceList_;
    bool excelAvailable_ = false;
    bool priceListChanged_ = false;
};

}  // namespace qz
