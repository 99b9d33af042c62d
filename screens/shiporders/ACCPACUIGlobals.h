#pragma once

#include <string>

#include "range/MonthsPrior.h"

namespace qz {

class AccpacConnection;

// Readers of the Ship Orders options kept per user: the packed invoice-print settings, each
// with its default when missing or empty (the months prior is range/MonthsPrior).
namespace ACCPACUIGlobals {

inline constexpr const char* kInvoiceSettingsKeyword = "OEIN";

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
