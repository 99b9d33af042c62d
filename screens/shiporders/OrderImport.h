#pragma once

#include <memory>
#include <string>

namespace qz {

class ShipOrdersScreen;
class cExcelImportFile;

// File > Import of Ship Orders: fills the grid from a workbook whose first sheet lists order
// numbers in its ORDNUMBER column. Each listed order that exists, is an active order that is
// neither on hold nor complete and has lines to ship under the screen's options becomes a
// grid row ticked for shipping, in workbook order. An order number that does not exist is
// reported by its row's message; the other rows are still imported. The import right is
// tested when the command runs.
class OrderImport {
  public:
    // imported is the screen's imported-rows flag, set when the grid is cleared for an import.
    OrderImport(ShipOrdersScreen& screen, bool& imported);
    ~OrderImport();

    // The command: checks the right and the location, then imports with the screen disabled.
    void mnuFile_Import_Click();
    void ImportOrders();
    // Moves the order data source to the order; false (counted as refused) unless it exists
    // and passes the screen's fixed order test. A blank number is false and not counted.
    bool ImportedOrderQualifies(const std::string& orderNumber);

  private:
    bool SelectWorkbook();
    void ImportRows();
    void AddRow();
    void StopAtFullGrid();
    void Finish();
    std::string App(long number) const;

    ShipOrdersScreen& screen_;
    bool& imported_;
    std::unique_ptr<cExcelImportFile> reader_;
};

}  // namespace qz
