#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "range/RangeScreen.h"
#include "screens/deleteorders/OEOrder.h"
#include "screens/deleteorders/OrderDeletion.h"

namespace platform::store {
class View;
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

  protected:
    void BindSources() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    bool RangeFieldsAvailable() override { return OrderEntryActive(); }
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void AddResultControls() override;
    void PrepareOpening() override;
    void LoadRows() override;

  private:
    // The declared grid column of the order number.
    static constexpr size_t kOrderNumberColumn = 0;

    bool OrderEntryActive();
    void BindOrderSources();
    void Range_FieldRange(RangeModule& engine, Dictionary& record, bool& handled);
    bool TypeFieldRange(RangeModule& engine, Dictionary& record);
    void SaveSettings();

    // Process.
    bool AskYesNo(const std::string& text) { return CommandScreen::AskYesNo(text, UI(101)); }
    void DeleteSelectedOrders();
    bool DeleteOrder(std::int16_t level, const std::string& order, const std::string& key);
    platform::store::View& OrderHeaderView();
    std::string OrderColumnDescription() const;
    void WriteLogHeader(std::int16_t level);
    void ShowLogFooter(std::int16_t level);

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<OEOrder> orderSet_;
    bool imported_ = false;
};

}  // namespace qz
