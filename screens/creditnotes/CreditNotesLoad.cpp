#include "frame/AccpacConnection.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/RowLimit.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kBrowseOrder = 1;
constexpr int kFieldCustomer = 4;
constexpr int kFieldInvoiceNumber = 191;
constexpr int kFieldInvoiceDate = 47;
// Credit-note header fields that name the existing-credit-note query's columns.
constexpr int kNoteInvoiceNumber = 3;
constexpr int kNoteNumber = 4;
constexpr int kNoteCustomer = 6;
constexpr long kInvoicesNotChecked = 1008;  // screen text

}  // namespace

// Lists the posted invoices in the user's ranges that have no credit note. An invoice whose
// credit notes cannot be looked up is left out, and the user is told once.
void CreditNotesScreen::LoadRows() {
    RangeModule& range = *Range();
    platform::ui::AccpacDataSource& invoices = RangeSource();
    SaveOptions();
    range.ClearGrid();
    invoiceDates_.clear();
    range.SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26127), range.Description(), std::string()));
    invoices.RecordClear();
    invoices.SetOrder(kBrowseOrder);
    invoices.Browse(range.BrowseFilter(), true);
    auto& fields = invoices.Fields();
    const std::string description = fields.ByNumber(kFieldInvoiceNumber).Description();
    int notChecked = 0;
    bool full = false;
    while (invoices.Fetch()) {
        range.SetRecordsIncluded(Globals::FormatStringEscaped(
            App(26127), description, fields.ByNumber(kFieldInvoiceNumber).Value().ToText()));
        if (CheckCancel()) break;
        if (!range.FilterByOptionalField({})) continue;
        const CreditNoteState state = CreditNoteExists();
        if (state == CreditNoteState::Unknown) ++notChecked;
        if (state != CreditNoteState::None) continue;
        const int row = range.InsertRow();
        invoiceDates_.resize(static_cast<size_t>(std::max(row + 1, range.RowsCount())));
        invoiceDates_[static_cast<size_t>(row)] = fields.ByNumber(kFieldInvoiceDate).Value();
        if (RowLimit::Reached(range)) {
            range.SetActiveRow(RangeModule::FirstRow());
            RowLimit::Show(range, Connection());
            full = true;
            break;
        }
    }
    if (!full && range.RowsCount() > 0) range.SetActiveRow(RangeModule::FirstRow());
    if (notChecked > 0) {
        Connection().PutWarning(Globals::FormatStringEscaped(UI(kInvoicesNotChecked), notChecked));
        Connection().ShowErrors();
    }
}

std::string CreditNotesScreen::CreditNoteExistsStatement(platform::store::Fields& note) {
    return Globals::FormatString(
        "SELECT [%s] FROM [%s] WHERE [%s]=? AND [%s]=?", note.ByNumber(kNoteNumber).Name(),
        "OECRDH", note.ByNumber(kNoteCustomer).Name(), note.ByNumber(kNoteInvoiceNumber).Name());
}

// The customer and the invoice number are bound to the statement, never pasted into it.
CreditNoteState CreditNotesScreen::CreditNoteExists() {
    auto& invoice = RangeSource().Fields();
    const std::string query = CreditNoteExistsStatement(CreditNoteHeader()->GetFields());
    const std::vector<std::string> values = {
        invoice.ByNumber(kFieldCustomer).Value().ToText(),
        invoice.ByNumber(kFieldInvoiceNumber).Value().ToText()};
    std::int32_t handle = 0;
    if (!mQueryLink_ || !mQueryLink_->QueryRun(query, values, handle)) {
        // The query's own message stays out of the way; the Load warns once for all.
        Connection().ClearErrors();
        return CreditNoteState::Unknown;
    }
    const bool found = mQueryLink_->QueryFields(handle) > 0 && mQueryLink_->QueryFetch(handle);
    mQueryLink_->QueryFree(handle);
    return found ? CreditNoteState::Exists : CreditNoteState::None;
}

}  // namespace qz
