/*
 * Reads customers, documents, scheduled payments and unposted receipt amounts from the company's
 * tables for the receipt rules. The Find functions return nothing when no row matches, while the
 * Require functions build on them and refuse with a message. Customer and document numbers pass
 * through Key before they are bound or tested for blank, and amounts pass through AmountOf.
 * FindPendingAmounts differs in that it sums over joined tables and returns zeros when nothing
 * matches.
 */
#include "platform/business/ReceivableDocuments.h"

#include "platform/base/Text.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace receivables {

// No type is in both this list and the one of IsApplyToType, and a type in neither, such as 7, is
// refused on both sides.
bool IsApplyFromType(int type) {
    return type == kCreditNote || type == kUnappliedCash || type == kPrepayment || type == kReceipt;
}

bool IsApplyToType(int type) {
    return type == kInvoice || type == kDebitNote || type == kInterestCharge;
}

}  // namespace receivables

namespace {

// Drops trailing blanks, so a padded number finds the same row as a bare one and a number of
// blanks only counts as empty.
std::string Key(const std::string& number) { return store::TrimRight(number); }

}  // namespace

// SUM over no rows gives NULL in SQL, which becomes zero here. Rounding removes the noise of
// binary reals: 0.30000000000000004 becomes 0.3, so comparing a total with a balance does not fail
// on a stray last digit.
Decimal AmountOf(const Variant& sum) { return sum.IsNull() ? Decimal() : sum.ToDecimal().Round(3); }

std::optional<CustomerAccount> FindCustomerAccount(store::CompanyDatabase& company,
                                                   const std::string& customer) {
    store::Statement query = company.Db().Prepare("SELECT IDCUST, IDNATACCT, SWACTV FROM " +
                                                  TableOf(company, "AR0024") + " WHERE IDCUST = ?");
    query.Bind(1, Key(customer));
    if (!query.Step()) return std::nullopt;
    // Columns are read by position, so their order here has to follow the SELECT list; the same
    // holds for the other queries below.
    return CustomerAccount{query.Column(0).ToText(), query.Column(1).ToText(),
                           query.Column(2).ToInt64() != 0};
}

CustomerAccount RequireCustomer(store::CompanyDatabase& company, const std::string& customer) {
    if (Key(customer).empty()) store::Refuse("A customer number is required.");
    std::optional<CustomerAccount> found = FindCustomerAccount(company, customer);
    if (!found) store::Refuse("Customer " + Key(customer) + " does not exist.");
    return *found;
}

// The blank test keeps customers without a national account from matching each other on two empty
// strings. Testing one side is enough, since the other must then equal a non-blank value.
bool InCustomerAccount(const CustomerAccount& customer, const CustomerAccount& member) {
    if (EqualsNoCase(customer.id, member.id)) return true;
    return !customer.nationalAccount.empty() &&
           EqualsNoCase(customer.nationalAccount, member.nationalAccount);
}

std::optional<ReceivableDocument> FindReceivableDocument(store::CompanyDatabase& company,
                                                         const std::string& customer,
                                                         const std::string& document) {
    store::Statement query =
        company.Db().Prepare("SELECT TRXTYPETXT, AMTDUETC, SWPAID FROM " +
                             TableOf(company, "AR0036") + " WHERE IDCUST = ? AND IDINVC = ?");
    query.Bind(1, Key(customer));
    query.Bind(2, Key(document));
    if (!query.Step()) return std::nullopt;
    return ReceivableDocument{query.Column(0).ToInt32(), AmountOf(query.Column(1)),
                              query.Column(2).ToInt64() != 0};
}

ReceivableDocument RequireApplyFromDocument(store::CompanyDatabase& company,
                                            const std::string& customer,
                                            const std::string& document) {
    const std::string name = "Document " + Key(document) + " of customer " + Key(customer);
    if (Key(document).empty()) store::Refuse("An apply-from document number is required.");
    std::optional<ReceivableDocument> found = FindReceivableDocument(company, customer, document);
    if (!found) store::Refuse(name + " does not exist.");
    if (!receivables::IsApplyFromType(found->type))
        store::Refuse(name +
                      " is not a credit note, unapplied cash, prepayment or receipt; it cannot be "
                      "applied to other documents.");
    // Apply-from balances are negative, so -75 still has 75 to give, while 0 or more has nothing
    // left even when the paid flag is not set.
    if (found->paid || found->balance.Sign() >= 0) store::Refuse(name + " is fully applied.");
    return *found;
}

// A document can have several scheduled payments, so the payment number is part of the key, and
// type, balance and paid flag are those of that one payment.
std::optional<ScheduledPayment> FindScheduledPayment(store::CompanyDatabase& company,
                                                     const std::string& customer,
                                                     const std::string& document, int payment) {
    store::Statement query = company.Db().Prepare(
        "SELECT TXTTRXTYPE, AMTDUETC, SWPAID, SWJOB FROM " + TableOf(company, "AR0037") +
        " WHERE IDCUST = ? AND IDINVC = ? AND CNTPAYM = ?");
    query.Bind(1, Key(customer));
    query.Bind(2, Key(document));
    query.Bind(3, payment);
    if (!query.Step()) return std::nullopt;
    return ScheduledPayment{query.Column(0).ToInt32(), AmountOf(query.Column(1)),
                            query.Column(2).ToInt64() != 0, query.Column(3).ToInt64() != 0};
}

PendingAmounts FindPendingAmounts(store::CompanyDatabase& company, const std::string& customer,
                                  const std::string& document, int payment) {
    const std::string batches = TableOf(company, "AR0041");
    const std::string entries = TableOf(company, "AR0042");
    const std::string lines = TableOf(company, "AR0044");
    // Shared by both sums: ties each line to its entry by batch type, batch number and entry
    // number, then to its batch, and keeps only batches with status 1. The queries using it must
    // name the lines' table l.
    const std::string openEntry =
        " JOIN " + entries +
        " e ON e.CODEPYMTYP = l.CODEPYMTYP AND e.CNTBTCH = l.CNTBTCH AND e.CNTITEM = l.CNTITEM "
        "JOIN " +
        batches + " b ON b.CODEPYMTYP = e.CODEPYMTYP AND b.CNTBTCH = e.CNTBTCH AND b.BTCHSTTS = 1";
    PendingAmounts pending;
    // Matches on the line's own customer, which may differ from the entry's within a national
    // account. Two lines of 40 and 10, the second with a discount of 2, give 50 applied and 2
    // discount.
    store::Statement to =
        company.Db().Prepare("SELECT SUM(l.AMTPAYM), SUM(l.AMTERNDISC) FROM " + lines + " l" +
                             openEntry + " WHERE l.IDCUST = ? AND l.IDINVC = ? AND l.CNTPAYM = ?");
    to.Bind(1, Key(customer));
    to.Bind(2, Key(document));
    to.Bind(3, payment);
    // A SUM without GROUP BY yields exactly one row even when no line matches, so the result of
    // Step needs no test.
    to.Step();
    pending.appliedTo = AmountOf(to.Column(0));
    pending.discount = AmountOf(to.Column(1));
    // Amounts applied from a document belong to the document as a whole. Leaving them out for
    // later payments keeps them from being counted once per payment.
    if (payment > 1) return pending;
    // Here the document is matched on the entry, not the line: the lines name what is paid, the
    // entry names what pays.
    store::Statement from =
        company.Db().Prepare("SELECT SUM(l.AMTPAYM) FROM " + lines + " l" + openEntry +
                             " WHERE e.RMITTYPE = 4 AND e.IDCUST = ? AND e.IDINVCMTCH = ?");
    from.Bind(1, Key(customer));
    from.Bind(2, Key(document));
    from.Step();
    pending.appliedFrom = AmountOf(from.Column(0));
    return pending;
}

}  // namespace platform::business
