#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/DemoMasterData.h"
#include "demo/DemoTables.h"

namespace demo {

// Posted Order Entry invoices to credit (each with the shipment it invoiced), with item and
// miscellaneous-charge lines (some with a discount): one already credited by a credit note, one
// with nothing left to credit (a charge of 0) and one not posted. Written after the other demo
// data, without the random sequence.
class DemoCreditNotes {
  public:
    DemoCreditNotes(DemoTables& tables, const DemoMasterData& master)
        : tables_(tables), master_(master) {}

    void Write();

    // Invoices that Load lists, the one already credited, the one with nothing to credit and
    // the unposted one.
    static constexpr const char* kCreditable[] = {"IN900001", "IN900002"};
    static constexpr const char* kCredited = "IN900003";
    static constexpr const char* kCreditNote = "CN900001";
    static constexpr const char* kNothingToCredit = "IN900004";
    static constexpr const char* kNotPosted = "IN900005";

  private:
    struct Line {
        int type = 1;  // 1 item, 2 miscellaneous charge
        int item = 0;  // index into the demo items
        std::int64_t quantity = 0;
        std::int64_t chargeCents = 0;
        std::int64_t discountPercent = 0;
    };
    struct Invoice {
        const char* number;
        int customer;  // index into the demo customers
        bool posted;
        std::vector<Line> lines;
    };

    // The invoice with its lines, and the shipment it invoiced with the same lines.
    void WriteInvoice(int uniquifier, const Invoice& invoice);
    static std::string ShipmentNumber(const Invoice& invoice);
    Row LineRow(int uniquifier, int lineNumber, const Line& line) const;
    std::int64_t LineCents(const Line& line) const;
    void WriteCreditNote(const Invoice& invoice);

    DemoTables& tables_;
    const DemoMasterData& master_;
};

}  // namespace demo
