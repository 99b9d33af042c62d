#pragma once

#include "demo/DemoTables.h"

namespace demo {

// The items Delete Items works on, numbered XD-... (after the other items), written after
// everything else so that the rest of the demo company stays as it was:
//   XD-10001 .. XD-10003  referenced by nothing (XD-10001 with a record of every detail view
//                         and an item location without quantities): Load lists them
//   XD-10011 .. XD-10015  referenced from an order line, a shipment line, an invoice line, a
//                         purchase order line and a reorder record, one each
//   XD-10021              referenced by nothing but on hand at WH1: listed, deletion refused
//   XD10031               shown as XD-10031; an order line names it by that formatted number
// The lines belong to no document of the demo (uniquifier 0), so no screen lists them and no
// count of documents changes.
class DemoDeleteItems {
  public:
    explicit DemoDeleteItems(DemoTables& tables) : tables_(tables) {}

    void Write();

  private:
    void WriteItem(const std::string& number, const std::string& formatted,
                   const std::string& description);
    void WriteDetails(const std::string& item);
    void WriteReferences();

    DemoTables& tables_;
};

}  // namespace demo
