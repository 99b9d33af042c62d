/*
 * Builds the lines of a credit note from what is still uncredited on an invoice, totals them, and
 * checks them against the invoice again. Item lines are measured by quantity and all others by
 * amount, and LeftToCredit and Crediting must use the same measure for their results to be
 * comparable. The functions move the cursors of the views they are given, so a caller cannot count
 * on its current line afterwards.
 */
#include "platform/business/CreditNoteLines.h"

#include <set>
#include <string>

#include "platform/business/InvoiceBook.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

// What comes over from the invoice's lines: every field they share but these.
const SharedFields kFromInvoice({"CRDUNIQ", "LINENUM", "INVLINENUM", "QTYRETURN", "RETURNTYPE"});
constexpr int kNoReturnType = 0;

// The percentage is rounded on its own: 15 percent of 19.99 is 2.9985, which gives 3.00 at two
// decimals.
Decimal Percent(const Decimal& amount, const Decimal& percentage, int decimals) {
    return (amount * percentage / Decimal::FromInt(100)).Round(decimals);
}

}  // namespace

bool CreditNoteLines::IsItem(store::View& line) { return IntOf(line, "LINETYPE") == kItemLine; }

void CreditNoteLines::FillFromInvoice(store::View& lines, InvoiceBook& invoice,
                                      int amountDecimals) {
    // Lines already on the credit note are deleted first, so filling twice does not double them.
    BrowseAll(lines);
    while (lines.Fetch()) lines.Delete();
    store::View& invoiced = invoice.Lines();
    BrowseAll(invoiced);
    while (invoiced.Fetch()) AddLine(lines, invoice, amountDecimals);
}

Decimal CreditNoteLines::LeftToCredit(InvoiceBook& invoice) {
    // This reads the invoice line the view currently stands on; the caller must have fetched or
    // found it first.
    store::View& invoiced = invoice.Lines();
    const InvoiceBook::Credited credited = invoice.CreditedSoFar();
    if (IsItem(invoiced)) return DecimalOf(invoiced, "QTYSHIPPED") - credited.quantity;
    return DecimalOf(invoiced, "EXTINVMISC") - credited.amount;
}

Decimal CreditNoteLines::Crediting(store::View& line) {
    return IsItem(line) ? DecimalOf(line, "QTYRETURN") : DecimalOf(line, "EXTINVMISC");
}

void CreditNoteLines::AddLine(store::View& lines, InvoiceBook& invoice, int amountDecimals) {
    const Decimal left = LeftToCredit(invoice);
    // Invoice lines already credited in full get no credit note line.
    if (left.Sign() <= 0) return;
    store::View& invoiced = invoice.Lines();
    lines.RecordClear();
    // The copy comes before the assignments below, so the values worked out for this credit note
    // replace the invoiced ones, such as the full extended amount.
    kFromInvoice.Copy(invoiced, lines);
    SetField(lines, "INVLINENUM", IntOf(invoiced, "LINENUM"));
    if (IsItem(invoiced)) {
        SetField(lines, "QTYRETURN", left);
        SetField(lines, "RETURNTYPE", kReturnToStock);
        // The amount is worked out again for the remaining quantity: 10 shipped, 4 credited and a
        // unit price of 2.50 leave 6 and 15.00.
        SetField(lines, "EXTINVMISC",
                 (left * DecimalOf(invoiced, "UNITPRICE")).Round(amountDecimals));
    } else {
        SetField(lines, "RETURNTYPE", kNoReturnType);
        SetField(lines, "EXTINVMISC", left);
    }
    lines.Insert();
}

CreditNoteLines::Totals CreditNoteLines::Sum(store::View& lines, int amountDecimals) {
    Totals totals;
    BrowseAll(lines);
    while (lines.Fetch()) {
        // Lines that credit nothing add neither to the count nor to the amount.
        if (Crediting(lines).Sign() <= 0) continue;
        ++totals.linesToCredit;
        const Decimal amount = DecimalOf(lines, "EXTINVMISC");
        // Each line's discount is rounded before it is subtracted: 80.00 with a DISC of 12.5 adds
        // 70.00.
        totals.amount += amount - Percent(amount, DecimalOf(lines, "DISC"), amountDecimals);
    }
    totals.amount = totals.amount.Round(amountDecimals);
    return totals;
}

void CreditNoteLines::CheckAgainstInvoice(store::View& lines, InvoiceBook& invoice) {
    BrowseAll(lines);
    while (lines.Fetch()) {
        const std::int32_t lineNumber = IntOf(lines, "INVLINENUM");
        // FindLine has to run first, because it places the invoice on the line LeftToCredit then
        // reads; if it fails, the || skips that reading. Crediting exactly what is left is
        // allowed.
        if (!invoice.FindLine(lineNumber) || Crediting(lines) > LeftToCredit(invoice)) {
            store::Refuse("Line " + std::to_string(lineNumber) + " of invoice \"" +
                          invoice.Number() +
                          "\" has less left to credit; another credit note of the invoice was "
                          "entered meanwhile. Nothing was credited.");
        }
    }
}

}  // namespace platform::business
