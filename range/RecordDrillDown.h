#pragma once

#include <optional>
#include <string>

namespace platform::ui {
class AccpacDataSource;
}

namespace qz {

class AccpacConnection;
class ScreenControl;

// A grid cell's drill-down to the screen that shows its record: the cell's text is put into a
// key field of a data source (without verification) and read; the screen opens modally with
// one key=value parameter taken from the record read: the product family's screen when its
// [MENU] switch is on, else the platform's.
struct RecordDrillDown {
    int keyOrder;
    int keyField;              // the field the cell's text goes into
    const char* parameter;     // "KEY", "ITEMNO"
    int valueField;            // the field of the record read that the parameter carries
    const char* familyScreen;  // nullptr: always the platform's
    const char* platformScreen;

    // The reorder grid's drill-downs: a requisition (PO0760 by its number, PO1110), a purchase
    // order (PO0620 by its number, QZ6202 or PO1210) and an item (IC0310, QZ6201 or IC1110).
    static const RecordDrillDown kRequisition;
    static const RecordDrillDown kPurchaseOrder;
    static const RecordDrillDown kItem;
    // An order by its uniquifier (OE0520 order 0, QZ6203 or OE1100).
    static const RecordDrillDown kOrder;

    // The parameter's value of the record of that cell text; none for a blank text or a record
    // that does not read.
    std::optional<std::string> ReadKey(platform::ui::AccpacDataSource& source,
                                       const std::string& cellText) const;
    // The screen to open: the family's when the connection's [MENU] switch is on.
    std::string Target(AccpacConnection& connection) const;
    // Reads and opens; false when there was nothing to open. A failed launch is raised.
    bool Open(ScreenControl& screen, platform::ui::AccpacDataSource& source,
              const std::string& cellText) const;
};

}  // namespace qz
