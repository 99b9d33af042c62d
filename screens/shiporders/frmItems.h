#pragma once

#include <memory>
#include <string>

#include "platform/ui/Form.h"
#include "support/Dictionary.h"

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
class CommandButton;
class CommonDialog;
class OptionButton;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class cExcelImportFile;

// The specific-items list: the user lists item numbers (each checked against the item view),
// imports them from a workbook and chooses whether their orders ship all items or only the
// listed ones. Close builds ItemList from the grid and hides the dialog.
class frmItems : public platform::ui::Form {
  public:
    static constexpr int kColumnItem = 0;
    static constexpr int kColumnDescription = 1;
    static constexpr int kMaxRows = 32767;
    static constexpr int kInsertKey = 45;
    static constexpr int kDeleteKey = 46;

    frmItems();
    ~frmItems() override;

    AccpacConnection* conAccpac() const { return connection_; }
    // Sets the captions from the connection's resources.
    void SetconAccpac(AccpacConnection* connection);
    void SetadsICITEM(platform::ui::AccpacDataSource* items) { items_ = items; }
    // Fills the grid; entries without description are read from the item view.
    void SetItemList(const DictionaryPtr& list);
    // The list that Close built.
    const DictionaryPtr& ItemList() const { return itemList_; }
    bool ShipAllItems() const { return shipAllItems_; }
    void SetShipAllItems(bool shipAll);
    // True for an active item; its message is queued otherwise (and shown with display).
    bool ValidateItem(const std::string& itemNumber, bool display);

    platform::ui::OptionButton& optAllItems;
    platform::ui::OptionButton& optListedItems;
    platform::ui::AccpacGrid& agItems;
    platform::ui::CommandButton& cmdImport;
    platform::ui::CommandButton& cmdClear;
    platform::ui::CommandButton& cmdClose;
    platform::ui::CommandButton& cmdCancel;
    platform::ui::CommonDialog& dlgFile;

  private:
    void WireEvents();
    void SetCaptions();
    void Form_Activate();
    void AddNewRow();
    void SetItemRow(int row);
    void LockItemCell(int row, bool locked);
    void agItems_CellChanged(int column, int row);
    void agItems_Key(int keyCode, int row);
    void DeleteRow(int row);
    void cmdClear_Click();
    void cmdImport_Click();
    void ImportRows();
    void SetImportMode(bool importing);
    void cmdClose_Click();
    std::string ItemColumnTitle() const;
    void ShowBox(const std::string& module);
    void PutError(long number, const std::string& item);
    std::string AppText(long number) const;

    AccpacConnection* connection_ = nullptr;
    platform::ui::AccpacDataSource* items_ = nullptr;
    std::unique_ptr<cExcelImportFile> reader_;
    DictionaryPtr itemList_ = std::make_shared<Dictionary>();
    bool shipAllItems_ = true;
    int pendingRow_ = -1;
    bool cancelImport_ = false;
    bool importing_ = false;
};

}  // namespace qz
