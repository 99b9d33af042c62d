#pragma once

#include <string>
#include <vector>

#include "demo/DemoTables.h"

namespace demo {

// Receivables documents to apply: a fiscal calendar, a national account with its members, two
// customers of their own, open documents of every type with their scheduled payments, and one
// unposted receipt batch that already applies part of a credit note. Written after the other
// demo data, without the random sequence, so orders, shipments and stock stay the same.
class DemoReceivables {
  public:
    explicit DemoReceivables(DemoTables& tables) : tables_(tables) {}

    void Write();

    static constexpr const char* kNationalAccount = "NA1000";
    static constexpr int kFirstFiscalYear = 2024;
    static constexpr int kLastFiscalYear = 2035;
    // The unposted batch applies this much of credit note CRN-2001 to INV-1004 payment 1.
    static constexpr const char* kPendingCredit = "CRN-2001";
    static constexpr const char* kPendingInvoice = "INV-1004";
    static constexpr std::int64_t kPendingCents = 4000;

  private:
    struct Document;

    void WriteFiscalCalendar();
    void WriteCustomers();
    void WriteDocument(const Document& document);
    void WriteUnpostedBatch();

    DemoTables& tables_;
};

}  // namespace demo
