#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/shiporders/OrderShipper.h"
#include "screens/shiporders/ShipOrderOutcome.h"

namespace platform::store {
class CommitGroup;
}

namespace platform::ui {
class Label;
}

namespace qz {

class AccpacConnection;
class RangeModule;

// The first and last invoice number a shipping run made.
struct RunInvoiceNumbers {
    void Take(const std::string& number);
    std::string first;
    std::string last;
};

// The per-order work of a Process run over the grid's ticked rows: the progress line, the
// shipment through OrderShipper, the order's result line and the session's messages in the run
// log, and what the row shows afterwards. Everything it is given must outlive it.
class ShippingRun {
  public:
    // Grid column numbers of the row's cells.
    struct Columns {
        int order = 0;
        int invoice = 0;
        int shipment = 0;
        int invoiceNumber = 0;
    };
    struct Texts {
        // Progress shown and logged per order: order description, order number.
        std::string progress;
        // The Invoice cell's Yes.
        std::string yes;
        // An order not shipped because the database stayed locked: description, order number.
        std::string busy;
        ShipOrderResultTexts result;
    };
    struct Setup {
        RangeModule& engine;
        // The label that shows the progress text.
        platform::ui::Label& progress;
        AccpacConnection& connection;
        RunInvoiceNumbers& invoices;
        Columns columns;
        Texts texts;
    };

    // A commit group of ProcessRows holds at most this many orders.
    static constexpr int kOrdersPerCommit = 32;

    ShippingRun(Setup setup, OrderShipper shipper);

    // Ships the order of the row and logs it at `level` (its result and messages one deeper);
    // the row's invoice-number cell takes a new invoice.
    ShipOrderOutcome ShipRow(std::int16_t level, int row);
    // ShipRow at level 0 for a row still ticked; a row whose order is done is unticked and takes
    // the number of an inserted shipment.
    ShipOrderOutcome ProcessRow(int row);
    // ProcessRow for each row in turn, asking `cancelRequested` before each; the outcomes of the
    // rows worked, followed by a Cancelled one when the run was stopped. Orders are committed
    // in groups: a row and the log show an order once its group's commit holds.
    std::vector<ShipOrderOutcome> ProcessRows(const std::vector<int>& rows,
                                              const std::function<bool()>& cancelRequested);

  private:
    // An order of the open commit group: its row and its place among the outcomes.
    struct Waiting {
        int row;
        size_t outcome;
    };

    bool Ticked(int row);
    ShipOrderOutcome ShipAndLog(std::int16_t level, int row);
    ShipOrderOutcome ShipAndJournal(std::int16_t level, int row);
    ShipOrderOutcome ShipAndShow(int row);
    std::string OrderOf(int row) const;
    void ShowInvoice(int row, const ShipOrderOutcome& outcome);
    void ShowDone(int row, const ShipOrderOutcome& outcome);
    void EndGroup(platform::store::CommitGroup& group, std::vector<Waiting>& waiting,
                  std::vector<ShipOrderOutcome>& outcomes);
    void LoseGroup(std::vector<Waiting>& waiting, std::vector<ShipOrderOutcome>& outcomes,
                   const std::string& reason);

    Setup setup_;
    OrderShipper shipper_;
};

}  // namespace qz
