/*
 * Builds a credit note from an invoice and tests it again when it is written. Putting the invoice
 * number loads the invoice through InvoiceBook, copies the shared header fields and has
 * CreditNoteLines fill the composed detail view. The insert opens the invoice afresh, compares the
 * lines with what it has left, totals them and takes the numbers last. The line rules test the
 * return type and the discount as each is put.
 */
#include "platform/business/CreditNoteRules.h"

#include <set>
#include <string>

#include "platform/business/CreditNoteLines.h"
#include "platform/business/CurrencyDecimals.h"
#include "platform/business/DocumentNumbers.h"
#include "platform/business/InvoiceBook.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

namespace {

constexpr const char* kLinesView = "OE0220";

// What comes over from the invoice header: every field it shares but these.
const SharedFields kFromInvoice({"INVNUMBER", "ENTEREDBY"});

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The total's own decimals.
int TotalDecimals(store::View& view) { return view.Def().FindField("CRDTOTAL")->decimals; }

// The decimals of the note's currency; the total's own where the currency is not set up.
int AmountDecimals(store::View& view) {
    return CurrencyDecimals(view.Company(), TextOf(view, "CURRENCY"), TotalDecimals(view));
}

}  // namespace

void CreditNoteRules::OnPut(store::View& view, store::Field& field) {
    const std::string name = store::UpperCase(field.Name());
    if (name == "INVNUMBER") {
        TakeInvoice(view);
    } else if (name == "DOCTYPE" && IntOf(view, "DOCTYPE") != kCreditNote) {
        store::Refuse("Only credit notes are made from invoices; debit notes are not supported.");
    }
}

// A cleared note starts with the type that the insert demands, so a caller need not put DOCTYPE at
// all.
void CreditNoteRules::OnRecordClear(store::View& view) { SetField(view, "DOCTYPE", kCreditNote); }

// A new invoice number: the invoice must exist and be posted; its header data comes over and
// the lines of an invoice taken before are replaced by this invoice's.
void CreditNoteRules::TakeInvoice(store::View& view) {
    InvoiceBook invoice(view.Company());
    invoice.Require(TextOf(view, "INVNUMBER"));
    invoice.RequireCreditable();
    kFromInvoice.Copy(invoice.Header(), view);
    // Follows the header copy, because the rounding depends on the CURRENCY the note holds at this
    // point.
    CreditNoteLines::FillFromInvoice(ComposedView(view, kLinesView), invoice, AmountDecimals(view));
}

void CreditNoteRules::OnBeforeInsert(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    if (!company.HoldsRight(kResource))
        store::Refuse("You are not allowed to enter Order Entry credit notes.");
    if (IntOf(view, "DOCTYPE") != kCreditNote)
        store::Refuse("Only credit notes are made from invoices; debit notes are not supported.");
    // The invoice may have changed since its number was put, so it is read and tested again here.
    InvoiceBook invoice(company);
    invoice.Require(TextOf(view, "INVNUMBER"));
    invoice.RequireCreditable();
    if (DateOf(view, "CRDDATE") == kBlankDate) store::Refuse("Enter the credit note date.");
    store::View& lines = ComposedView(view, kLinesView);
    CreditNoteLines::CheckAgainstInvoice(lines, invoice);
    const CreditNoteLines::Totals totals = CreditNoteLines::Sum(lines, AmountDecimals(view));
    // Lines may exist and still credit nothing, so the count from Sum decides, not the presence of
    // lines.
    if (totals.linesToCredit == 0)
        store::Refuse("There is nothing left to credit on invoice " + Quoted(invoice.Number()) +
                      ".");
    SetField(view, "CRDTOTAL", totals.amount);
    // Numbering follows the refusals above, so a refused note takes no number. If the highest
    // uniquifier is 17, the note gets 18; prefix CN with counter 42 gives CN000042, or the next
    // free number if that one is used.
    SetField(view, "CRDUNIQ", DocumentNumbers::NextUniquifier(company, "OE0240"));
    SetField(view, "CRDNUMBER", DocumentNumbers::Take(company, DocumentNumbers::Kind::CreditNote));
}

Variant CreditNoteRules::ComputeField(store::View& view, const store::Field& field) {
    if (store::UpperCase(field.Name()) != "CRDLINES") return {};
    // A header without its detail view composed reads as 0 lines. Just the count is used, so the
    // total's own decimals serve and no currency is looked up.
    store::View* lines = FindComposedView(view, kLinesView);
    const int count =
        lines == nullptr ? 0 : CreditNoteLines::Sum(*lines, TotalDecimals(view)).linesToCredit;
    return Variant(std::int32_t{count});
}

void CreditNoteLineRules::OnPut(store::View& view, store::Field& field) {
    const std::string name = store::UpperCase(field.Name());
    if (name == "RETURNTYPE") {
        const std::int32_t type = IntOf(view, "RETURNTYPE");
        // Whether the line is an item line must be settled before its return type is put: an item
        // line takes 1 to 4 and refuses 0, another line takes 0 alone.
        if (!CreditNoteLines::IsItem(view) && type != 0)
            store::Refuse("Only item lines take a return type.");
        if (CreditNoteLines::IsItem(view) && (type < 1 || type > 4))
            store::Refuse("Return type " + std::to_string(type) + " does not exist.");
    } else if (name == "DISC") {
        const Decimal discount = DecimalOf(view, "DISC");
        // Both ends are allowed: 0 and 100 pass, 100.01 and -1 are refused.
        if (discount.Sign() < 0 || discount > Decimal::FromInt(100))
            store::Refuse("A discount percentage lies between 0 and 100.");
    }
}

}  // namespace platform::business
