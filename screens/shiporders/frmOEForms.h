#pragma once

#include <string>
#include <vector>

#include "frame/FormHelpers.h"
#include "platform/ui/Form.h"
#include "support/GlobalsApps.h"

namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class ShipOrdersScreen;

// The O/E Forms dialog of Ship Orders: the order, shipment and invoice numbers of one grid row,
// each with a finder limited to the row's customer, and a print button beside each that opens
// the platform's print screen (OE1200, OE1300, OE1400) modally with the packed parameters that
// select the document. Failures are shown in the dialog, never raised.
class frmOEForms : public platform::ui::Form {
  public:
    static constexpr QZ::FormStyle kStyle{3, QZ::StartUpPosition::CenterOwner};

    explicit frmOEForms(platform::ui::UiServices* services);

    // The O/E Forms button of the screen: nothing without grid rows; otherwise the dialog is
    // prepared for the active row (its customer, order, shipment and invoice numbers), shown
    // modally, and its placement saved when it unloads. launcher opens the print screens.
    static void OpenForActiveRow(ShipOrdersScreen& screen, Globals::LaunchTarget* launcher);

    // Sets the captions from the connection's resources.
    void SetConAccpac(AccpacConnection* conAccpac);
    AccpacConnection* conAccpac() const { return conAccpac_; }
    const std::string& Customer() const { return customer_; }
    void SetCustomer(const std::string& customer) { customer_ = customer; }
    // Shapes the three number fields after the shipment data source's fields and sets up their
    // finders; the customer must be set before.
    void SetAdsOESHIH(platform::ui::AccpacDataSource* adsOESHIH);
    // Opens the print screens: the screen control that hosts the dialog.
    void SetLauncher(Globals::LaunchTarget* launcher) { launcher_ = launcher; }
    // The three number fields' values.
    void SetNumbers(const std::string& order, const std::string& shipment,
                    const std::string& invoice);

    void cmdPrintOrderConfirmation_Click();
    void cmdPrintShipmentPickingSlip_Click();
    void cmdPrintInvoice_Click();
    // Reads again the shipment the shipment data source holds, in its own key order.
    void RefreshShipment();

    // The packed parameter texts of the three print screens.
    static std::string ConfirmationParameters(const std::string& orderNumber);
    static std::string PickingSlipParameters(const std::string& shipmentNumber, int locationSize);
    static std::string InvoiceParameters(const std::string& invoiceNumber,
                                         const std::string& customer);

  private:
    void AddControls();
    void AddMenus();
    void SetTemplateCaptions();
    void SetApplicationCaptions();
    void SetupField(platform::ui::AccpacFieldEditControl& control, int fieldNumber,
                    int captionField);
    std::string QuotedCustomer() const;
    // The number of the control; empty after queuing and showing 26222 with its caption.
    bool TakeNumber(const platform::ui::AccpacFieldEditControl& control, std::string& number);
    void PrintForm(const std::string& uiId, const std::string& parameters, bool refresh);
    void OpenPrintScreen(const std::string& uiId, const std::string& parameters);
    void ShowFailure(const platform::PlatformError& failure);
    void FirstActivation();
    void MessageBox(const std::string& text);
    std::string App(long number) const;

    AccpacConnection* conAccpac_ = nullptr;
    platform::ui::AccpacDataSource* adsOESHIH_ = nullptr;
    Globals::LaunchTarget* launcher_ = nullptr;
    std::string customer_;
    bool activated_ = false;
    platform::ui::AccpacFieldEditControl* afecOrderNumber_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecShipmentNumber_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecInvoiceNumber_ = nullptr;
};

}  // namespace qz
