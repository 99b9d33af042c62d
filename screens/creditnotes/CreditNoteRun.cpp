#include "screens/creditnotes/CreditNoteRun.h"

#include <utility>

namespace qz {

CreditNoteRun::CreditNoteRun(Setup setup) : setup_(std::move(setup)) {}

CreditNoteRunResult CreditNoteRun::Run(const std::vector<CreditNoteInvoice>& /*invoices*/) {
    return {};
}

CreditNoteOutcome CreditNoteRun::CreateCreditNote(std::int16_t /*level*/,
                                                  const CreditNoteInvoice& invoice) {
    CreditNoteOutcome outcome;
    outcome.row = invoice.row;
    outcome.invoice = invoice.invoiceNumber;
    return outcome;
}

void CreditNoteRun::ApplyReturnTypeAndDiscount() {}

void CreditNoteRun::WriteLogHeader(std::int16_t /*level*/) {}

void CreditNoteRun::WriteLogTrailer(std::int16_t /*level*/, CreditNoteRunResult::End /*end*/) {}

}  // namespace qz
