#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"

namespace platform::business {

// A written shipment and its lines as the invoice rules read and update them: the shipment
// header view OE0692 composed with its detail view OE0691, borrowed from the company.
// The shipment last inserted on a connection is kept as its rows were written: while its two
// tables stand as they stood after the insert (same transaction, nothing written to them, no
// rollback: Database::Stamp), it is taken from memory instead of being read back.
class ShipmentBook {
  public:
    explicit ShipmentBook(store::CompanyDatabase& company);

    // Notes a shipment line whose row was just written (the line view's OnAfterInsert).
    static void KeepLine(store::View& line);
    // Notes the shipment whose header row, and lines after it, were just written (the header
    // view's OnAfterInsert).
    static void KeepInserted(store::View& header);

    // Makes the shipment with this number current, refusing when there is none.
    void Require(const std::string& shipmentNumber);
    // Refuses when the current shipment has an invoice already.
    void RequireNotInvoiced();
    // Records the invoice on the shipment.
    void MarkInvoiced(const std::string& invoiceNumber);
    // Makes each line of the current shipment current in turn, in line order, and calls `each`.
    void ForEachLine(const std::function<void(store::View&)>& each);

    store::View& Header() { return views_[0]; }
    store::View& Lines() { return views_[1]; }
    const std::string& Number() const { return number_; }

    // What an insert wrote: the header's and the lines' stored fields by position.
    struct Inserted;

  private:
    static std::shared_ptr<const Inserted> LastInserted(store::CompanyDatabase& company);
    bool TakeKeptHeader(const std::string& shipmentNumber);
    bool LinesStand(const Inserted& inserted);
    // Makes the kept line current when its table stands at `stamp`.
    bool TakeLine(const std::vector<Variant>& line, const store::Database::DataStamp& stamp);

    store::ViewPool::Loan views_;
    std::string number_;
    std::shared_ptr<const Inserted> kept_;  // the inserted shipment the header was taken from
};

}  // namespace platform::business
