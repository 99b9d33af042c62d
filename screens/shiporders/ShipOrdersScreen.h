#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/DBLink.h"
#include "range/RangeModule.h"
#include "range/RangeScreen.h"
#include "screens/shiporders/ShippingRun.h"
#include "support/Dictionary.h"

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
class OptionButton;
class TextBox;
}  // namespace platform::ui

namespace qz {

class ApproverValidation;
class OrderGridLinks;

// The Ship Orders screen: lists the open orders that can be shipped, ships every ticked order
// through the shipment view set and, when asked, invoices it through the invoice view set,
// writing the run log. The deliverable's control class derives from it; all work runs on the
// user-interface thread and yields to the message loop once per order. The shipping run is
// ShippingRun with OrderShipper, the approver check ApproverValidation; the members below of
// the same names hand over to them.
class ShipOrdersScreen : public RangeScreen {
  public:
    // The views of the shipment set, in the order they are opened (empty before opening).
    const std::vector<std::unique_ptr<platform::store::View>>& ShipmentViews() const {
        return shipmentViews_;
    }
    ShipOrdersScreen(ScreenConstants constants, ScreenServices services);
    ~ShipOrdersScreen() override;

    // Handlers of the screen's buttons (also reached by clicking the controls).
    // Load also checks the location; Select All and Select None walk the rows and may be
    // cancelled; a row's invoice tick goes with its ship tick.
    void cmdLoad_Click() override;
    void cmdProcess_Click() override;
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    void cmdInvoiceAll_Click();
    void cmdInvoiceNone_Click();
    // File > Import (OrderImport.cpp) and the O/E Forms button (frmOEForms.cpp).
    void mnuFile_Import_Click();
    void cmdOEForms_Click();
    void mnuFile_Settings_Click();

    // Load.
    bool IsPrepaid();
    bool PrepaymentExists(std::int16_t paymentType, const std::string& customer,
                          const std::string& orderNumber);
    // The prepayment query; the customer and order number are bound to its two "?" in order.
    std::string BuildPrepaymentQuery(std::int16_t paymentType);
    bool HasLinesToShip();
    bool ValidateLocation();

    // Shipping and invoicing of one grid row. ShipOrder answers whether the order is done
    // (shipped, or nothing to ship).
    bool ShipOrder(std::int16_t level, std::int16_t row);
    bool ApplyShipCommand();
    void SetShipQuantities();
    std::string QuantityToShip();
    bool LineLocationMatches();
    bool InvoiceShipment(std::int16_t level, const std::string& shipmentNumber);

    // Credit approval.
    bool IsSecurityEnabled();
    std::string ApproverPassword();
    bool ValidateApproval();
    bool HasCreditApprovalRight();

    // Process run.
    void ProcessOrders();
    void WriteLogHeader(std::int16_t level);
    void LogCheckBox(std::int16_t level, platform::ui::CheckBox& box);

    // Grid.
    void SetAllIncluded(bool include);
    void GridCellClick(int column, int row);
    void GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt);
    std::string PrintedStatusText();
    // Link buttons of the grid: order and shipment drill-downs, the address map and e-mail
    // (OrderGridLinks does the work).
    void GridCustomButton(int column, int row);

    // Saved options.
    void SaveSettings();
    int GetMonthsPrior();

    RangeModule* ApplOE() const { return Range(); }
    const DictionaryPtr& ItemList() const { return itemList_; }
    bool ShipAllItems() const { return shipAllItems_; }
    const std::string& FirstInvoiceNumber() const { return invoices_.first; }
    const std::string& LastInvoiceNumber() const { return invoices_.last; }
    bool MayInvoice() const { return mayInvoice_; }
    // Grid column numbers of the roles the handlers use.
    int InvoiceColumn() const { return colInvoice_; }
    int OrderColumn() const { return colOrder_; }
    int ShipmentColumn() const { return colShipment_; }
    int InvoiceNumberColumn() const { return colInvoiceNumber_; }

  protected:
    void AddSelectionControls(platform::ui::Control& frame) override;
    void AddScreenControls() override;
    void AddResultControls() override;
    void WireScreen() override;
    void BindSources() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    void PrepareOpening() override;
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void ConnectEngine(RangeModule& engine) override;
    void SetupScreenGrid() override;
    void LoadOptions() override;
    void ResetScreenOptions() override;
    void SetScreenCaptions() override;
    void ReleaseScreen() override;
    void LoadRows() override;
    void FormatCell(int column, int row) override;
    void SetScreenMenuHelpIDs() override;
    void SettingsHook() override { mnuFile_Settings_Click(); }
    bool HasSettings() const override { return true; }
    bool HasImport() const override { return true; }
    void ImportHook() override { mnuFile_Import_Click(); }

  private:
    void cboLocation_Click();
    // Leaving the location field: a new code must pass ValidateLocation, else the last good one
    // comes back and the field keeps the focus.
    void afecLocation_Validate(bool& cancel);
    void ItemOption_Click(bool specificItems);
    // The button of afecItemZoom: edits the specific-items list.
    void afecItemZoom_Button();

    // Opening.
    void BindOrderSources();
    void BindShipmentSource();
    // Creates and opens the SQL link; when it cannot be opened, 26021 is queued and raised.
    void OpenSqlLink();
    [[noreturn]] void RaiseQueuedError(const std::string& message, const std::string& description);
    // The shared settings file's [ShipOrders] PostMode switch.
    bool IsPostMode();
    static void SetPostMode(const std::vector<std::unique_ptr<platform::store::View>>& views);
    void OpenShipmentViews();
    void OpenInvoiceViews();
    void CreateInvoiceField();
    void CreateDateAndLocationFields();

    // Load and shipping helpers.
    std::string LinesFilter() const;
    bool ItemListed(const std::string& itemNumber) const;
    // The shipping run's choices as the controls show them now.
    OrderShipper::Options ShippingOptions();
    OrderShipper Shipper();
    ShippingRun Run();
    ApproverValidation& Approval();
    void ShowLogFooter(std::int16_t level, bool cancelled);
    OrderGridLinks Links();

    // Texts and messages.
    std::string YesText() const { return App(20006); }
    std::string NoText() const { return App(20002); }
    std::string OrderColumnDescription() const;
    // The first column of the first row of a query on the company database, with its "?"
    // bound to the values in order; none when the query fails (its messages are dropped) or
    // finds nothing.
    std::optional<std::string> FirstQueryValue(const std::string& sql,
                                               const std::vector<std::string>& values);

    // Controls and data sources (owned by the surface).
    platform::ui::ComboBox* cboLocation_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecLocation_ = nullptr;
    platform::ui::OptionButton* optAllItems_ = nullptr;
    platform::ui::OptionButton* optSepecificItems_ = nullptr;
    platform::ui::CheckBox* chkPrepaid_ = nullptr;
    platform::ui::ComboBox* cboQuantities_ = nullptr;
    platform::ui::Label* lblQuantities_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecShipmentDate_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecInvoiceDate_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecApprovedBy_ = nullptr;
    platform::ui::TextBox* txtPassword_ = nullptr;
    platform::ui::AccpacGrid* agOrders_ = nullptr;
    platform::ui::Label* lblRecordsSelected_ = nullptr;
    platform::ui::AccpacDataSource* adsOEORDHro_ = nullptr;
    platform::ui::AccpacDataSource* adsOEORDDro_ = nullptr;
    platform::ui::AccpacDataSource* adsOEORDHOro_ = nullptr;
    platform::ui::AccpacDataSource* adsICITEM_ = nullptr;
    platform::ui::AccpacDataSource* adsICLOC_ = nullptr;
    platform::ui::AccpacDataSource* adsCSOPTFD_ = nullptr;
    platform::ui::AccpacDataSource* adsOEOFD_ = nullptr;
    platform::ui::AccpacDataSource* adsOESHIH_ = nullptr;
    platform::ui::AccpacDataSource* adsOEINVH_ = nullptr;

    // Views held from OpenDataSources to CloseDataSources.
    std::unique_ptr<platform::store::View> orderView_;
    std::vector<std::unique_ptr<platform::store::View>> shipmentViews_;
    std::vector<std::unique_ptr<platform::store::View>> invoiceViews_;
    std::unique_ptr<platform::store::View> prepaymentKeys_;

    std::unique_ptr<DBLink> dbLink_;
    std::shared_ptr<platform::erp::FreeField> invoiceField_;
    DictionaryPtr itemList_;
    bool shipAllItems_ = true;
    bool mayInvoice_ = false;
    bool imported_ = false;
    std::unique_ptr<ApproverValidation> approval_;
    RunInvoiceNumbers invoices_;
    int colInvoice_ = 0;
    int colOrder_ = 0;
    int colShipment_ = 0;
    int colInvoiceNumber_ = 0;
    int colCurrency_ = 0;
    int colAmount_ = 0;
    int colPrinted_ = 0;
    int colAddress_ = 0;
    int colEmail1_ = 0;
    int colEmail2_ = 0;
};

}  // namespace qz
