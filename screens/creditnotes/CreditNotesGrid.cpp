/*
 * Adapts the shared range grid to credit notes: it sets the title of the tick column, puts
 * drill-down buttons on four columns, formats the amount and routes clicks on the buttons. The
 * column constants are turned into grid positions through Column() each time, so the code does not
 * depend on fixed positions.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/ui/AccpacDataSource.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFields.h"

namespace qz {

namespace {

constexpr int kFieldCurrency = 76;
constexpr std::int32_t kDrillDownButton = 3;
constexpr long kIncludeColumnTitle = 1009;  // screen text

}  // namespace

void CreditNotesScreen::SetupScreenGrid() {
    // Each setting is guarded alone, so a column that fails does not keep the others from being
    // set up.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    // The shared title of the tick column names shipping; here it picks invoices to credit.
    step([&] { Range()->SetColumnTitle(RangeModule::ColumnInclude(), UI(kIncludeColumnTitle)); });
    for (size_t column : {kCustomerColumn, kInvoiceColumn, kShipmentColumn, kOrderColumn})
        step([&] { Range()->SetCustomButton(Column(column), kDrillDownButton, nullptr); });
}

// The amount with the decimals of the invoice's own currency.
void CreditNotesScreen::FormatCell(int column, int row) {
    // Column 0 is turned away even if Column() should give 0 for the amount.
    if (column != Column(kAmountColumn) || column == 0) return;
    platform::GuardedStep(Constants().className, [&] {
        auto link = Connection().CompanyDBLinkRO();
        if (!link || link->Platform() == nullptr) return;
        auto& fields = RangeSource().Fields();
        // Currency and amount both come from the source's current record, not from the row, so the
        // source must stand on this row's invoice when the cell is formatted.
        const std::string currency = fields.ByNumber(kFieldCurrency).Value().ToText();
        const auto field = Range()->DisplayField(column);
        const std::string text =
            Globals::FormatAmount(fields[field->dsField.Index()], *link->Platform(), currency);
        Range()->SetCellData(column, row, text);
    });
}

void CreditNotesScreen::GridLink(int column, int row) {
    // The links exist only between PrepareOpening and ReleaseScreen.
    if (!links_) return;
    using DrillDown = void (CreditNoteGridLinks::*)(const std::string&);
    // Stays null for a column without a drill-down, and the click is then ignored. The text shown
    // in the clicked cell is what the drill-down receives.
    DrillDown drillDown = nullptr;
    if (column == Column(kCustomerColumn)) drillDown = &CreditNoteGridLinks::DrillDownCustomer;
    if (column == Column(kInvoiceColumn)) drillDown = &CreditNoteGridLinks::DrillDownInvoice;
    if (column == Column(kShipmentColumn)) drillDown = &CreditNoteGridLinks::DrillDownShipment;
    if (column == Column(kOrderColumn)) drillDown = &CreditNoteGridLinks::DrillDownOrder;
    if (drillDown != nullptr) ((*links_).*drillDown)(Range()->GetCellData(column, row));
}

}  // namespace qz
