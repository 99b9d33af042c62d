#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testsupport/ScreenDeskRun.h"

// Ship Orders played through qzdesk, read back from what the user was shown: the orders grid of
// the last dump, the ticked count, message boxes; and the run log of the demo copy.
namespace shipdesk {

// The orders grid's column titles.
inline constexpr const char* kShipTitle = "Ship";
inline constexpr const char* kInvoiceTitle = "Invoice";
inline constexpr const char* kOrderTitle = "Order Number";
inline constexpr const char* kShipmentTitle = "Last Shipment Number";
inline constexpr const char* kInvoiceNumberTitle = "Last Invoice Number";

// Script lines that tick the first `count` rows of the orders grid.
inline std::string TickRows(int count) {
    std::string script;
    for (int row = 0; row < count; ++row)
        script += "grid-click agOrders 2 " + std::to_string(row) + "\n";
    return script;
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

class ShipOrdersDesk : public testsupport::ScreenDeskRun {
  public:
    ShipOrdersDesk() : ScreenDeskRun("QZ6101") {}

    // The cells of a column of the orders grid's last dump, without the blanks that pad them.
    std::vector<std::string> Column(const std::string& title) const {
        const int column = DumpedColumn("agOrders", title);
        std::vector<std::string> cells;
        for (const auto& row : DumpedCells("agOrders")) {
            std::string cell = column >= 0 && static_cast<std::size_t>(column) < row.size()
                                   ? row[static_cast<std::size_t>(column)]
                                   : std::string("?");
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        return cells;
    }
    std::vector<std::string> Orders() const { return Column(kOrderTitle); }
    // The rows of the last dump ticked for shipping.
    int Ticked() const {
        const auto ship = Column(kShipTitle);
        return static_cast<int>(std::count(ship.begin(), ship.end(), "Yes"));
    }
    // The count the screen shows of the ticked rows, from the label's last dump (-1: none).
    int Selected() const {
        const std::string caption = Dumped("lblRecordsSelected", "Caption");
        return caption.empty() ? -1 : std::stoi(caption);
    }
    // A message box whose text holds `part` was shown.
    bool BoxShown(const std::string& part) const {
        return HasLine(Lines(R"j({"type":"msgbox")j"), part);
    }
    int Count(const std::string& table) const { return Demo().Count(table); }
    std::vector<std::string> Logged() const { return Demo().LogLines(); }
};

// Each test plays on its own copy of the demo installation.
class ShipOrdersDeskFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    ShipOrdersDesk desk;
};

}  // namespace shipdesk
