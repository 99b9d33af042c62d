#pragma once

#include <optional>
#include <string>

namespace qz {

class AccpacConnection;

// Readers of the Ship Orders options kept per user: the months prior and the packed
// invoice-print settings, each with its default when missing or empty.
namespace ACCPACUIGlobals {

inline constexpr const char* kMonthsPriorKeyword = "MNP";
inline constexpr const char* kInvoiceSettingsKeyword = "OEIN";
inline constexpr int kDefaultMonthsPrior = 6;

// A saved whole number; none when the text is not one.
std::optional<int> SavedWholeNumber(const std::string& text);

int GetMonthsPrior(AccpacConnection& connection);
std::string GetInvoiceReport(AccpacConnection& connection);
bool GetPrintInvoices(AccpacConnection& connection);
int GetDeliveryMethod(AccpacConnection& connection);
std::string GetInvoiceMessageID(AccpacConnection& connection);
// False when Inventory Control keeps no serial or lot numbers.
bool GetPrintSerialLots(AccpacConnection& connection);
bool GetPrintBOItems(AccpacConnection& connection);
bool GetUseCustomForm(AccpacConnection& connection);
bool GetPrintKits(AccpacConnection& connection);
bool GetPrintBOM(AccpacConnection& connection);
// False when Accounts Receivable keeps no retainage.
bool GetPrintRetainage(AccpacConnection& connection);

}  // namespace ACCPACUIGlobals
}  // namespace qz
