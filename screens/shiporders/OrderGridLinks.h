#pragma once

#include <string>

#include "support/Dictionary.h"

namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
}  // namespace platform::ui

namespace qz {

class ScreenControl;

// The link buttons of the Ship Orders grid: the order and shipment cells open their record in
// the product family's screen (the platform's when the family's is switched off), the address
// cell a web map of the order's address, the e-mail cells a new message. Everything it is
// given must outlive it; failures go to the caller.
class OrderGridLinks {
  public:
    struct Columns {
        int order = 0;
        int shipment = 0;
        int address = 0;
        int email1 = 0;
        int email2 = 0;
    };
    struct Setup {
        // Launches the screens and reaches the session's map and e-mail services.
        ScreenControl& screen;
        const platform::ui::AccpacGrid& grid;
        // The grid's data source, whose fields name the address columns.
        platform::ui::AccpacDataSource* gridSource;
        // Views that read an order and a shipment by number; none when not open.
        platform::store::View* orders;
        platform::store::View* shipments;
        Columns columns;
    };

    explicit OrderGridLinks(Setup setup);

    // Follows the link of the cell; nothing for a column without one.
    void Open(int column, int row);
    void DrillDownOrder(int row);
    void DrillDownShipment(int row);

    // Grid column number to field number of the data source, for the fields the grid shows.
    static DictionaryPtr GridViewFields(const platform::ui::AccpacGrid& grid,
                                        platform::ui::AccpacDataSource* dataSource);
    // The row's cells of the address fields, numbered from 0 in column order.
    static DictionaryPtr AddressParts(const platform::ui::AccpacGrid& grid,
                                      const Dictionary& columns, const Dictionary& addressFields,
                                      int row);

  private:
    void DrillDown(platform::store::View* view, const std::string& number,
                   const std::string& ownScreen, const std::string& platformScreen);

    Setup setup_;
};

}  // namespace qz
