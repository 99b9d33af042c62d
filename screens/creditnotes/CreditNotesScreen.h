#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/DBLink.h"
#include "platform/base/Variant.h"
#include "range/RangeScreen.h"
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
class AccpacFieldEditControl;
class CheckBox;
}  // namespace platform::ui

namespace qz {

// Whether an invoice already has a credit note; Unknown when the question could not be asked.
enum class CreditNoteState { None, Exists, Unknown };

// The Create Order Entry Credit Notes screen: lists the posted Order Entry invoices that have
// no credit note yet and creates one credit note per ticked invoice under the chosen return
// type, credit-note date and discount. The deliverable's control class derives from it;
// everything runs on the user-interface thread.
class CreditNotesScreen : public RangeScreen {
  public:
    CreditNotesScreen(ScreenConstants constants, ScreenServices services);
    ~CreditNotesScreen() override;

    void cmdProcess_Click() override;

    // The existing-credit-note test for the invoice adsOEINVH stands on.
    CreditNoteState CreditNoteExists();
    // The existence query over the credit-note header's columns; the customer and the invoice
    // number are bound to its two "?" in this order.
    static std::string CreditNoteExistsStatement(platform::store::Fields& note);

    platform::store::View* CreditNoteHeader() const;
    platform::store::View* CreditNoteDetail() const;

  protected:
    void AddScreenControls() override;
    void WireScreen() override;
    void OpenScreenViews() override;
    void CloseScreenViews() override;
    bool CanOpen() override;
    void PrepareOpening() override;
    bool RangeFieldsAvailable() override { return OrderEntryActive(); }
    void CreateRangeFields() override;
    void CreateScreenFields() override;
    void SetupScreenGrid() override;
    void LoadOptions() override;
    void ResetScreenOptions() override;
    void ReleaseScreen() override;
    void LoadRows() override;
    void GridLink(int column, int row) override;
    void FormatCell(int column, int row) override;

  private:
    // The declared grid columns the screen works with, by role.
    static constexpr size_t kCustomerColumn = 0;
    static constexpr size_t kInvoiceColumn = 1;
    static constexpr size_t kShipmentColumn = 4;
    static constexpr size_t kOrderColumn = 6;
    static constexpr size_t kAmountColumn = 10;

    bool OrderEntryActive();

    // Options.
    std::shared_ptr<platform::erp::FreeField> CloneField(const platform::store::Field& field);
    void SetupReturnTypeField();
    void SaveOptions();
    void SetDateOptionClicked();
    void ReturnTypeChanged();
    void LoadCheckBoxOption(platform::ui::CheckBox& box, const std::string& keyword);
    bool ReturnTypeIsPriceAdjustment() const;

    // Process.
    bool ConfirmProcess();
    void CreateCreditNotes();
    CreditNoteRun::Setup RunSetup();
    CreditNoteOptions RunOptions() const;
    CreditNoteRunTexts RunTexts() const;
    std::vector<CreditNoteInvoice> TickedInvoices();
    std::string CellText(int column, int row) const;
    void ShowRunSummary(CreditNoteRunResult::End end);

    platform::Date SessionDate();

    // Option controls (owned by the surface).
    platform::ui::AccpacFieldEditControl* afecReturnType_ = nullptr;
    platform::ui::CheckBox* chkSetCreditNoteDate_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecCreditNoteDate_ = nullptr;
    platform::ui::CheckBox* chkDiscountMiscellaneousCharges_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecDiscountPercentage_ = nullptr;

    // Held from OpenDataSources to CloseDataSources.
    std::unique_ptr<OECreditNote> mCreditNote_;
    std::unique_ptr<DBLink> mQueryLink_;

    std::unique_ptr<CreditNoteGridLinks> links_;
    std::vector<std::shared_ptr<platform::erp::FreeField>> optionFields_;
    // The invoice date of each grid row as a date value.
    std::vector<platform::Variant> invoiceDates_;
};

}  // namespace qz
