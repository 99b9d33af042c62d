#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "range/RangeScreen.h"
#include "screens/deleteorders/OEOrder.h"
#include "screens/deleteorders/OrderDeletion.h"

namespace platform::store {
class View;
}
namespace platform::ui {
class Control;
}

namespace qz {

// The Delete Orders screen: lists the Order Entry orders that are not quotes and have no
// shipments, dated up to the months-prior setting before the session date, and deletes the
// ticked ones with a run log. The deliverable's control class derives from it; everything runs
// on the user-interface thread.
class DeleteOrdersScreen : public RangeScreen {
  public:
    DeleteOrdersScreen(ScreenConstants constants, ScreenServices services);
    ~DeleteOrdersScreen() override;

    void cmdProcess_Click() override;
    // File > Settings: the months-prior dialog.
    void mnuFile_Settings_Click();
    // File > Import: the grid from an order list in a workbook.
    void mnuFile_Import_Click();
    // The order view set while the screen is open; none before.
    const OEOrder* OrderSet() const { return orderSet_.get(); }

  protected:
    void BindSources() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    bool RangeFieldsAvailable() override { return OrderEntryActive(); }
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void AddSelectionControls(platform::ui::Control& frame) override;
    void AddResultControls() override;
    void WireScreen() override;
    void SetScreenCaptions() override;
    void SetScreenMenuHelpIDs() override;
    void LoadOptions() override;
    void ResetScreenOptions() override { ShowOrderDateRow(); }
    void LoadRows() override;
    void GridLink(int column, int row) override;
    void SettingsHook() override { mnuFile_Settings_Click(); }
    bool HasSettings() const override { return true; }
    void ImportHook() override { mnuFile_Import_Click(); }
    bool HasImport() const override { return true; }

  private:
    // The declared grid column of the order number.
    static constexpr size_t kOrderNumberColumn = 0;

    bool OrderEntryActive();
    void OpenOrderSet();
    bool IsPostMode();
    void Range_FieldRange(RangeModule& engine, Dictionary& record, bool& handled);
    bool TypeFieldRange(RangeModule& engine, Dictionary& record);
    void SaveSettings();

    // The months prior of this screen's user, under the grid's name.
    int GetMonthsPrior();
    void SetMonthsPrior(int months);
    void SetOrderDateRange();
    void ShowOrderDateRow();

    // Process.
    bool AskYesNo(const std::string& text) { return CommandScreen::AskYesNo(text, UI(101)); }
    void DeleteSelectedOrders();
    bool DeleteOrder(std::int16_t level, const std::string& order, const std::string& key);
    platform::store::View& OrderHeaderView();
    std::string OrderColumnDescription() const;

    // The grid's keys and drill-down.
    void GridKey(int keyCode, int row);
    // True: the row goes; false: the row stays after an error shown; none: the row stays.
    std::optional<bool> DeleteOrderAtRow(int row);
    void DrillDownOrder(int row);
    std::string RowOrderNumber(int row) const;

    // Import.
    void ImportOrders();

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<OEOrder> orderSet_;
    bool imported_ = false;
};

}  // namespace qz
