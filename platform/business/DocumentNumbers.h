#pragma once

#include <string>

#include "platform/base/Decimal.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// Numbers of new shipments, invoices and credit notes, kept in the Order Entry options record
// (OE0480): prefix and next number per kind of document. Callers hold the document's write
// transaction, so two desktops never take the same number.
class DocumentNumbers {
  public:
    enum class Kind { Shipment, Invoice, CreditNote };

    static constexpr int kDigits = 6;

    // The next free number of `kind` (prefix and zero-padded counter, a number already used by
    // a document is skipped); the options record keeps the following counter.
    static std::string Take(store::CompanyDatabase& company, Kind kind);

    // The next uniquifier of a document table: one more than the highest in use.
    static Decimal NextUniquifier(store::CompanyDatabase& company, const std::string& viewId);
};

}  // namespace platform::business
