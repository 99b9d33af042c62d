#pragma once

#include "demo/DemoTables.h"

namespace demo {

// The items Delete Items works on, numbered DI-..., written after everything else so that the
// rest of the demo company stays as it was:
//   DI-10001 .. DI-10003  referenced by nothing (DI-10001 with every kind of detail record and
//                         an item location without quantities): Load lists them
//   DI-10011 .. DI-10016  referenced from an order, a shipment, an invoice, a purchase order,
//                         a requisition and a reorder record, one each
//   DI-10021              referenced by nothing but on hand at a location: listed, and its
//                         deletion is refused
//   DI-10031              referenced from the order line by its formatted number only
// The documents are one cleared order with its shipment and invoice, one purchase order and
// one requisition, all with numbers of their own (ORDDI0001, SHDI0001, INDI0001, PODI0001,
// RQDI0001).
class DemoDeleteItems {
  public:
    explicit DemoDeleteItems(DemoTables& tables) : tables_(tables) {}

    void Write();

  private:
    void WriteItem(const std::string& number, const std::string& formatted,
                   const std::string& description);
    void WriteDetails(const std::string& item);
    void WriteDocuments();

    DemoTables& tables_;
};

}  // namespace demo
