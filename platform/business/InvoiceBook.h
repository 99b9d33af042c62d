#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"

namespace platform::business {

// A written invoice and its lines as the credit-note rules read them: the invoice header view
// OE0420 composed with its detail view OE0400, and what earlier credit notes took of each line.
class InvoiceBook {
  public:
    // Value of the invoice's posting status once it is posted; only posted invoices are credited.
    static constexpr int kPosted = 2;

    explicit InvoiceBook(store::CompanyDatabase& company);

    // Makes the invoice with this number current, refusing when there is none.
    void Require(const std::string& invoiceNumber);
    // Refuses unless the current invoice may be credited.
    void RequireCreditable();

    store::View& Header() { return *header_; }
    store::View& Lines() { return *lines_; }
    const std::string& Number() const { return number_; }

    // Makes the current invoice's line with this line number current; false when there is none.
    bool FindLine(std::int32_t lineNumber);

    // What the credit notes written so far took of the current line: the quantity returned and
    // the amount credited before discount.
    struct Credited {
        Decimal quantity;
        Decimal amount;
    };
    Credited CreditedSoFar();

  private:
    store::CompanyDatabase& company_;
    std::unique_ptr<store::View> header_;
    std::unique_ptr<store::View> lines_;
    std::string number_;
};

}  // namespace platform::business
