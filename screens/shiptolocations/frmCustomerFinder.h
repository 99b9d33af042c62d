#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace platform::ui {
class AccpacGrid;
class CheckBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class DBLink;

// The customer and ship-to finder: the words typed are searched in customers and ship-to
// locations through the screen's query link; Select hands back the chosen customer (and
// ship-to location). Modal.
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

  private:
    void Form_Activate();
    void cmdLoad_Click();
    void cmdSelect_Click();
    void LoadCustomers();
    void LoadShipTos();
    // Runs the search into the grid; false, with the error shown, when the query fails.
    bool Load(platform::ui::AccpacGrid& grid, const std::string& sql,
              const std::vector<std::string>& values);
    int GetMaximumRecords() const;
    void EndLoading();

    AccpacConnection* connection_ = nullptr;
    DBLink* link_ = nullptr;
    std::string customer_;
    std::string shipTo_;
    std::string lastGrid_;
    bool activated_ = false;
};

}  // namespace qz
