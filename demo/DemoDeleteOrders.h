#pragma once

#include <string>
#include <vector>

#include "demo/DemoTables.h"

namespace demo {

// The orders Delete Orders works on, ORDX00001 .. ORDX00006 (after every regular order number,
// uniquifiers from 9,000,001), all of the Receivables customer R3000, written after everything
// else so that the rest of the demo company stays as it was. "Old" is 15 May 2025, before the
// months-prior window of any session of 2026; "recent" is 25 November 2026, inside it.
//   ORDX00001  old standing order, never shipped: two item lines committing stock at WH1, an
//             optional field on the order and on its first line, a comment and an instruction
//   ORDX00002  old future order, never shipped
//   ORDX00003  old active order on hold, never shipped
//   ORDX00004  old active order on hold, shipped once (SH990004): never listed
//   ORDX00005  old quote: never listed
//   ORDX00006  recent future order, never shipped
// None is an order Ship Orders may ship (active and not on hold), so its lists stay the same.
class DemoDeleteOrders {
  public:
    static constexpr int kOrders = 6;

    explicit DemoDeleteOrders(DemoTables& tables) : tables_(tables) {}

    void Write();

  private:
    struct Order {
        const char* number;
        int type;
        bool onHold;
        bool shipped;
        platform::Date date;
    };
    struct CommittedItem {
        std::string item;
        std::int64_t committed;
    };

    void WriteOrder(int uniquifier, const Order& order, const std::vector<CommittedItem>& items);
    void WriteRecordsOfFirstOrder(int uniquifier);
    // Items the regular orders already use that have at least 4 committed at WH1.
    std::vector<CommittedItem> ItemsWithCommittedStock();

    DemoTables& tables_;
};

}  // namespace demo
