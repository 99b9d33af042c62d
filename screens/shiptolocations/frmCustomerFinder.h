#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/FormHelpers.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
class CheckBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class DBLink;
class FinderGrid;

// The customer and ship-to finder: the words typed are searched in customers and ship-to
// locations through the screen's query link; each row found is read through its data source
// and shown with the fields' display texts. Select hands back the chosen customer (and ship-to
// location). Modal.
class frmCustomerFinder : public platform::ui::Form {
  public:
    frmCustomerFinder();
    ~frmCustomerFinder() override;

    void SetconAccpac(AccpacConnection* connection);
    void Setlink(DBLink* link) { link_ = link; }
    const std::string& Customer() const { return customer_; }
    const std::string& ShipTo() const { return shipTo_; }

    platform::ui::Label& lblSearch;
    platform::ui::TextBox& txtSearchWords;
    platform::ui::CommandButton& cmdLoad;
    platform::ui::CheckBox& chkActiveCustomersOnly;
    platform::ui::AccpacGrid& agARCUS;
    platform::ui::CheckBox& chkActiveShipToLocationsOnly;
    platform::ui::AccpacGrid& agARCSP;
    platform::ui::CommandButton& cmdSelect;
    platform::ui::CommandButton& cmdCancel;
    platform::ui::AccpacDataSource& adsARCUS;
    platform::ui::AccpacDataSource& adsARCSP;

  private:
    void PlaceControls();
    void AddMenus();
    void WireEvents();
    void WireGrid(FinderGrid& grid);
    void ReleaseSources();
    void BindSources();
    void SetTexts();
    void Form_Activate();
    void ResizeForm();
    void cmdLoad_Click();
    void cmdSelect_Click();
    void Cancel();
    void LoadCustomers();
    void LoadShipTos();
    // Runs the search; false, with the error shown, when the query fails. Each row found is
    // handed to addRow with the query's values.
    bool RunSearch(const std::string& sql, const std::vector<std::string>& values,
                   const std::function<void(const std::vector<std::string>&)>& addRow);
    bool ReadCustomer(const std::string& customer);
    void OpenLink(const FinderGrid& grid, int column, int row);
    int GetMaximumRecords() const;
    void BeginLoading();
    void EndLoading();

    std::unique_ptr<FinderGrid> customers_;
    std::unique_ptr<FinderGrid> shipTos_;
    QZ::FormSizeLimits limits_;
    AccpacConnection* connection_ = nullptr;
    DBLink* link_ = nullptr;
    std::string customer_;
    std::string shipTo_;
    std::string lastGrid_;
    bool activated_ = false;
    bool loading_ = false;
    bool cancelLoad_ = false;
};

}  // namespace qz
