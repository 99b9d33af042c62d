/*
 * Opens the screen for the record behind a grid cell. Open reads the record by the cell's text,
 * picks the screen with Target and passes the value of one field as the parameter; without a
 * record no screen is opened.
 */
#include "range/RecordDrillDown.h"

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/ScreenLinks.h"

namespace qz {

// The cell's number is looked up in field 11 under key order 1, but KEY carries field 1 of the
// record found.
const RecordDrillDown RecordDrillDown::kRequisition{1, 11, "KEY", 1, nullptr, "PO1110"};
const RecordDrillDown RecordDrillDown::kPurchaseOrder{1, 16, "KEY", 1, "QZ6202", "PO1210"};
const RecordDrillDown RecordDrillDown::kItem{0, 1, "ITEMNO", 1, "QZ6201", "IC1110"};
const RecordDrillDown RecordDrillDown::kOrder{0, 1, "KEY", 1, "QZ6203", "OE1100"};

std::optional<std::string> RecordDrillDown::ReadKey(platform::ui::AccpacDataSource& source,
                                                    const std::string& cellText) const {
    if (platform::os::TrimBlanks(cellText).empty()) return std::nullopt;
    // The order is chosen first, then its key field is filled, and only then is the record read.
    source.SetOrder(keyOrder);
    source.Fields().ByNumber(keyField).PutWithoutVerification(platform::Variant(cellText));
    if (!source.Read()) return std::nullopt;
    return source.Fields().ByNumber(valueField).Value().ToText();
}

std::string RecordDrillDown::Target(AccpacConnection& connection) const {
    // The null test must come first, as a null pointer cannot become a std::string.
    if (familyScreen != nullptr && connection.MenuEnabled(familyScreen)) return familyScreen;
    return platformScreen;
}

bool RecordDrillDown::Open(ScreenControl& screen, platform::ui::AccpacDataSource& source,
                           const std::string& cellText) const {
    const std::optional<std::string> key = ReadKey(source, cellText);
    if (!key) return false;
    ScreenLinks::LaunchModal(screen, Target(screen.Connection()), {parameter}, {*key});
    return true;
}

}  // namespace qz
