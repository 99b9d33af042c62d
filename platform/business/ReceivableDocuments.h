#pragma once

#include <optional>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// Document types of Receivables documents (AROBL TRXTYPETXT, AROBS TXTTRXTYPE).
namespace receivables {
inline constexpr int kInvoice = 1;
inline constexpr int kDebitNote = 2;
inline constexpr int kCreditNote = 3;
inline constexpr int kInterestCharge = 4;
inline constexpr int kUnappliedCash = 5;
inline constexpr int kPrepayment = 10;
inline constexpr int kReceipt = 11;

// Credit notes, unapplied cash, prepayments and receipts: documents applied to others.
bool IsApplyFromType(int type);
// Invoices, debit notes and interest charges: documents others are applied to.
bool IsApplyToType(int type);
}  // namespace receivables

// What the receipt rules read of the company's Receivables records. Numbers compare without
// regard to case.
struct CustomerAccount {
    std::string id;
    std::string nationalAccount;
    bool active = false;
};
std::optional<CustomerAccount> FindCustomerAccount(store::CompanyDatabase& company,
                                                   const std::string& customer);
// Refuses a blank or unknown customer.
CustomerAccount RequireCustomer(store::CompanyDatabase& company, const std::string& customer);
// True when `member` is `customer`, or both belong to the same (non-blank) national account.
bool InCustomerAccount(const CustomerAccount& customer, const CustomerAccount& member);

// One open document (AROBL); apply-from documents have negative balances.
struct ReceivableDocument {
    int type = 0;
    Decimal balance;
    bool paid = false;
};
std::optional<ReceivableDocument> FindReceivableDocument(store::CompanyDatabase& company,
                                                         const std::string& customer,
                                                         const std::string& document);
// Refuses a document that does not exist, is fully paid or is not of an apply-from type.
ReceivableDocument RequireApplyFromDocument(store::CompanyDatabase& company,
                                            const std::string& customer,
                                            const std::string& document);

// One scheduled payment (AROBS).
struct ScheduledPayment {
    int type = 0;
    Decimal balance;
    bool paid = false;
    bool job = false;
};
std::optional<ScheduledPayment> FindScheduledPayment(store::CompanyDatabase& company,
                                                     const std::string& customer,
                                                     const std::string& document, int payment);

// What the lines of unposted receipt entries (batches not posted) apply to a document's
// scheduled payment (applied amounts and discounts) and, for payment number 1, from the document
// itself (apply-document entries). Pending amount = appliedTo + discount - appliedFrom: positive
// for a schedule, negative for an apply-from document.
struct PendingAmounts {
    Decimal appliedTo;
    Decimal discount;
    Decimal appliedFrom;
    Decimal Total() const { return appliedTo + discount - appliedFrom; }
};
PendingAmounts FindPendingAmounts(store::CompanyDatabase& company, const std::string& customer,
                                  const std::string& document, int payment);

// Amounts summed by SQLite come back as reals: rounded to the amount fields' 3 decimals.
Decimal AmountOf(const Variant& sum);

}  // namespace platform::business
