/*
 * Turns a table with one row per screen control into the constants a control is built with. The
 * lookup scans the rows for the program id and derives the library name, class name and help id
 * from its digits, so the table need not repeat them. Each call fills a new object, and an id
 * without a row ends in an exception.
 */
#include "deliverables/DeliverableConstants.h"

#include <optional>

#include "platform/base/PlatformError.h"

namespace qz {

namespace {

// Rows are filled by position, so a field added or moved here must be matched in kRows.
struct Row {
    const char* programId;
    const char* title;
    const char* typeLibraryTitle;         // the title the type library's description starts with
    // Trailing blanks in the rows belong to the value and must not be trimmed.
    std::optional<std::string> security;  // at its exact width; none: every user is admitted
    const char* customizationKey;
    const char* logPrefix;
    bool resizable;
    bool savesWindowSize;
};

// Delete Items and Delete Orders share one customisation key on purpose.
const Row kRows[] = {
    {"QZ6101", "Q/Z Ship Orders", nullptr, "QZSHIPOE  ", "QZShipOrders", "ShipOrders", true, true},
    {"QZ6102", "Q/Z Stock Reorder", nullptr, "QZSTOCKR  ", "QZStockReorder", "StockReorder", true,
     true},
    {"QZ6103", "Q/Z Create Price List", nullptr, "QZCRPLIST", "QZCreatePriceList",
     "CreatePriceList", true, true},
    {"QZ6104", "Q/Z Apply Documents", "Q/Z A/R Apply Documents", "QZARAPPLY ", "QZApplyARDocuments",
     "ApplyDocuments", true, true},
    {"QZ6105", "Q/Z Delete Items", nullptr, "QZDELITEMS", "QZDeleteOrders", "DeleteItems", true,
     true},
    {"QZ6106", "Q/Z Create O/E Credit Notes", nullptr, "QZARCCREDT", "QZCreateOECreditNotes",
     "CreateOECreditNotes", true, true},
    {"QZ6107", "Q/Z Delete Orders", nullptr, "QZDELOE   ", "QZDeleteOrders", "DeleteOrders", true,
     true},
    {"QZ6108", "Q/Z Extended Ship-To Locations", nullptr, "QZEXTCSHP", "QZExtendedShipToLocations",
     "", true, false},
    {"QZ6109", "Q/Z Convert Contacts", nullptr, std::nullopt, "QZConvertContacts", "", false, true},
};

}  // namespace

ScreenConstants DeliverableConstants(const std::string& programId) {
    for (const Row& row : kRows) {
        // The match is exact, including case.
        if (programId != row.programId) continue;
        // Drops the leading QZ: QZ6104 gives 6104, hence AccpacQZ6104, AccpacQZ6104UICtrl and help
        // id 6104. The row matched first, so the id is long enough and its rest is numeric.
        const std::string digits = programId.substr(2);
        ScreenConstants constants;
        constants.libraryName = "AccpacQZ" + digits;
        constants.className = constants.libraryName + "UICtrl";
        // For QZ6104 this reads "Q/Z A/R Apply Documents (AccpacQZ6104) ACCPAC UI Control".
        constants.typeLibraryDescription =
            std::string(row.typeLibraryTitle ? row.typeLibraryTitle : row.title) + " (" +
            constants.libraryName + ") ACCPAC UI Control";
        constants.title = row.title;
        constants.programId = programId;
        constants.helpId = std::stol(digits);
        constants.securityResource = row.security;
        constants.customizationKey = row.customizationKey;
        constants.logPrefix = row.logPrefix;
        constants.resizable = row.resizable;
        constants.savesWindowSize = row.savesWindowSize;
        return constants;
    }
    throw platform::PlatformError(platform::errors::kInvalidCall, "Deliverables",
                                  "No screen control " + programId + ".");
}

}  // namespace qz
