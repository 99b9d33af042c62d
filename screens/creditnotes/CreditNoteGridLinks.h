#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class AccpacDataSource;
}

namespace qz {

class ScreenControl;

// The drill-downs of the credit-note invoice grid: a customer, invoice, shipment or order
// number opens its record in the product family's screen, or in the platform's when the
// family's is switched off in the shared settings file. A blank number or a record that is not
// found opens nothing. Everything it is given must outlive it; failures go to the caller.
class CreditNoteGridLinks {
  public:
    struct Setup {
        // Launches the screens and reaches the company's read-only link.
        ScreenControl& screen;
        // The invoice headers the grid lists; the invoice drill-down reads on it.
        platform::ui::AccpacDataSource& invoices;
    };

    explicit CreditNoteGridLinks(Setup setup);

    void DrillDownCustomer(const std::string& customer);
    void DrillDownInvoice(const std::string& invoice);
    void DrillDownShipment(const std::string& shipment);
    void DrillDownOrder(const std::string& order);

  private:
    // The unique key (field 1) of the record whose number (field 2) is `number` in that view of
    // the company's read-only link; empty when there is none.
    std::string KeyByNumber(const std::string& viewId, const std::string& number);
    void Launch(const std::string& ownScreen, const std::string& platformScreen,
                const std::vector<std::string>& keys, const std::vector<std::string>& values);

    Setup setup_;
};

}  // namespace qz
