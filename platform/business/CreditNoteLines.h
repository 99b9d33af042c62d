#pragma once

#include "platform/base/Decimal.h"
#include "platform/store/View.h"

namespace platform::business {

class InvoiceBook;

// The lines of a credit note that is being entered (detail view OE0220 under OE0240).
class CreditNoteLines {
  public:
    static constexpr int kItemLine = 1;
    static constexpr int kReturnToStock = 1;

    struct Totals {
        int linesToCredit = 0;  // lines that credit a quantity or an amount
        Decimal amount;         // what the lines credit after their discounts
    };

    // Replaces the credit note's lines by what the current invoice of `invoice` has left to
    // credit: item lines with the quantity not yet returned, other lines with the amount not
    // yet credited, each with the invoice line's discount. Lines with nothing left are left out.
    // An item line's amount is rounded to `amountDecimals` (the note's currency).
    static void FillFromInvoice(store::View& lines, InvoiceBook& invoice, int amountDecimals);
    // Each line's discount and the total are rounded to `amountDecimals`.
    static Totals Sum(store::View& lines, int amountDecimals);
    // Refuses when a line credits more than its invoice line has left now (another credit note
    // of the invoice may have been written meanwhile).
    static void CheckAgainstInvoice(store::View& lines, InvoiceBook& invoice);
    static bool IsItem(store::View& line);

  private:
    static void AddLine(store::View& lines, InvoiceBook& invoice, int amountDecimals);
    // Quantity (item line) or amount (other line) the current invoice line has left to credit.
    static Decimal LeftToCredit(InvoiceBook& invoice);
    // Quantity (item line) or amount (other line) the credit note line credits.
    static Decimal Crediting(store::View& line);
};

}  // namespace platform::business
