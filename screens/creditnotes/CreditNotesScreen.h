#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/DBLink.h"
#include "platform/base/Variant.h"
#include "range/ConnectionRunLog.h"
#include "range/RangeModule.h"
#include "range/RangeScreenControl.h"
#include "range/RangeSelectByControls.h"
#include "range/SessionRangeSettings.h"
#include "screens/creditnotes/CreditNoteGridLinks.h"
#include "screens/creditnotes/CreditNoteRun.h"
#include "screens/creditnotes/OECreditNote.h"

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
}  // namespace platform::ui

namespace qz {

// The grid columns the screen works with, by role.
struct CreditNoteColumns {
    int customer = 0;
    int invoiceNumber = 0;
    int invoiceDate = 0;
    int shipmentNumber = 0;
    int orderNumber = 0;
    int amount = 0;
};

// Whether an invoice already has a credit note; Unknown when the question could not be asked.
enum class CreditNoteState { None, Exists, Unknown };

// The Create Order Entry Credit Notes screen: lists the posted Order Entry invoices that have
// no credit note yet and creates one credit note per ticked invoice under the chosen return
// type, credit-note date and discount. The deliverable's control class derives from it;
// everything runs on the user-interface thread.
class CreditNotesScreen : public RangeScreenControl {
  public:
    CreditNotesScreen(ScreenConstants constants, ScreenServices services);
    ~CreditNotesScreen() override;

    // Handlers of the screen's buttons and menu entries.
    void cmdLoad_Click();
    void cmdProcess_Click();
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    void cmdCriteria_Click();
    void cmdOpenLog_Click();
    void mnuFile_ResetDefaults_Click();

    // Options and the busy state.
    void LoadOptions();
    void SaveOptions();
    void ResetOptions();
    void SetDateOptionClicked();
    void ReturnTypeChanged();
    void SetAllIncluded(bool include);

    // The Load step and the existing-credit-note test for the invoice adsOEINVH stands on.
    void LoadGrid();
    CreditNoteState CreditNoteExists();
    // The existence query over the credit-note header's columns; the customer and the invoice
    // number are bound to its two "?" in this order.
    static std::string CreditNoteExistsStatement(platform::store::Fields& note);

    platform::store::View* CreditNoteHeader() const;
    platform::store::View* CreditNoteDetail() const;
    RangeModule* Range() const { return range_.get(); }
    const CreditNoteColumns& Columns() const { return columns_; }

  protected:
    void InitializeControlsHook() override;
    void OpenDataSources() override;
    bool InitScreen() override;
    void CloseDataSources() override;
    void SetCaptions() override;
    void ReleaseScreenObjects() override;
    void SetScreenMenuHelpIDs() override {}
    void ResetDefaultsHook() override { mnuFile_ResetDefaults_Click(); }
    bool HasResetDefaults() const override { return true; }
    bool HasRows() const override;
    void AfterBusyHook() override;

  private:
    // Controls.
    void AddRangeControls();
    void AddOptionControls();
    void AddRunControls();
    void AddDataSources();
    void WireHandlers();
    void WireGrid();
    void PlaceControls();
    bool RangeActive() const;

    // Opening.
    bool OrderEntryActive();

    // Selection, grid and options.
    void InitRangeModule();
    void CreateFields();
    void CreateGridColumns();
    void CreateOptionFields();
    void SetupReturnTypeField();
    std::shared_ptr<platform::erp::FreeField> CloneField(const platform::store::Field& field);
    void SetupGrid();
    void RefreshScreen();
    void FormatCell(int column, int row);
    void GridKeyPress(int keyCode, int row, int column, bool shift, bool ctrl, bool alt);
    void GridCellClick(int column, int row);
    void GridButtonClick(int column, int row);
    void LoadCheckBoxOption(platform::ui::CheckBox& box, const std::string& keyword);
    bool ReturnTypeIsPriceAdjustment() const;

    void LoadStep();

    // Process.
    bool ConfirmProcess();
    void CreateCreditNotes();
    CreditNoteRun::Setup RunSetup();
    CreditNoteOptions RunOptions() const;
    CreditNoteRunTexts RunTexts() const;
    std::vector<CreditNoteInvoice> TickedInvoices();
    std::string CellText(int column, int row) const;
    void ShowRunSummary(CreditNoteRunResult::End end);

    // Texts and messages.
    platform::Date SessionDate();

    // Controls (owned by the surface).
    RangeSelectByControls selectBy_;
    platform::ui::AccpacFieldEditControl* afecReturnType_ = nullptr;
    platform::ui::CheckBox* chkSetCreditNoteDate_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecCreditNoteDate_ = nullptr;
    platform::ui::CheckBox* chkDiscountMiscellaneousCharges_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecDiscountPercentage_ = nullptr;
    platform::ui::AccpacGrid* ag100017_ = nullptr;
    platform::ui::Label* lblRecordsSelected_ = nullptr;
    platform::ui::AccpacDataSource* adsOEINVH_ = nullptr;
    platform::ui::AccpacDataSource* adsOEINVHO_ = nullptr;
    platform::ui::AccpacDataSource* adsCSOPTFD_ = nullptr;
    platform::ui::AccpacDataSource* adsOEOFD_ = nullptr;

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<OECreditNote> mCreditNote_;
    std::unique_ptr<DBLink> mQueryLink_;

    std::unique_ptr<SessionRangeSettings> settings_;
    std::unique_ptr<ConnectionRunLog> runLog_;
    std::unique_ptr<RangeModule> range_;
    std::unique_ptr<CreditNoteGridLinks> links_;
    CreditNoteColumns columns_;
    std::vector<std::shared_ptr<platform::erp::FreeField>> optionFields_;
    // The invoice date of each grid row as a date value.
    std::vector<platform::Variant> invoiceDates_;
};

}  // namespace qz
