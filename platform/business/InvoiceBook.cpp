/*
 * Reads an invoice through its own pair of header and detail views and adds up what credit notes
 * took of a line. Calls build on each other: Require makes the header current, FindLine or a
 * browse of Lines makes a line current, and CreditedSoFar uses both.
 */
#include "platform/business/InvoiceBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kInvoiceNumberKey = 6;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// The views are composed in both directions, so each knows the other.
InvoiceBook::InvoiceBook(store::CompanyDatabase& company)
    : company_(company), header_(company.OpenView("OE0420")), lines_(company.OpenView("OE0400")) {
    header_->Compose({lines_.get()});
    lines_->Compose({header_.get()});
}

void InvoiceBook::Require(const std::string& invoiceNumber) {
    // Kept before the checks, so Number gives the requested number even after a refusal.
    number_ = invoiceNumber;
    if (invoiceNumber.empty()) store::Refuse("Enter an invoice number.");
    if (!ReadBy(*header_, kInvoiceNumberKey, "INVNUMBER", invoiceNumber))
        store::Refuse("Invoice " + Quoted(invoiceNumber) + " does not exist.");
}

void InvoiceBook::RequireCreditable() {
    if (IntOf(*header_, "POSTSTAT") != kPosted)
        store::Refuse("Invoice " + Quoted(number_) + " is not posted, so it cannot be credited.");
}

bool InvoiceBook::FindLine(std::int32_t lineNumber) {
    lines_->RecordClear();
    // The filter names just the line number; the invoice comes from the composed header, which
    // must be current.
    lines_->Browse("LINENUM = " + std::to_string(lineNumber), true);
    return lines_->Fetch();
}

InvoiceBook::Credited InvoiceBook::CreditedSoFar() {
    const std::string sql = "SELECT d.QTYRETURN, d.EXTINVMISC FROM " + TableOf(company_, "OE0220") +
                            " d JOIN " + TableOf(company_, "OE0240") +
                            " h ON h.CRDUNIQ = d.CRDUNIQ WHERE h.INVNUMBER = ?1 AND "
                            "d.INVLINENUM = ?2";
    store::Statement query = company_.Db().Prepare(sql);
    query.BindAll({Variant(TextOf(*header_, "INVNUMBER")), Variant(IntOf(*lines_, "LINENUM"))});
    Credited credited;
    // Returns of 2 and 3 on two notes give a quantity of 5; without matching rows both sums stay
    // at their initial value.
    while (query.Step()) {
        credited.quantity += query.Column(0).ToDecimal();
        credited.amount += query.Column(1).ToDecimal();
    }
    return credited;
}

}  // namespace platform::business
