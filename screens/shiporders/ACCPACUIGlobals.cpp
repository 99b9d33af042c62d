/*
 * Reads the saved invoice print options of the Ship Orders screen. The getters name their key and
 * go through two helpers, which add the common keyword and, for flags, the default; nothing is
 * kept between calls.
 */
#include "screens/shiporders/ACCPACUIGlobals.h"

#include <string>

#include "frame/AccpacConnection.h"
#include "range/views/AR.h"
#include "range/views/IC.h"
#include "screens/shiporders/Reports.h"

namespace qz::ACCPACUIGlobals {

namespace {

std::string InvoiceText(AccpacConnection& connection, const char* key, const char* sDefault) {
    return Reports::GetSettingString(connection, kInvoiceSettingsKeyword, key, sDefault);
}

bool InvoiceFlag(AccpacConnection& connection, const char* key) {
    // The default "0" makes a flag that was not saved read as off.
    return Reports::GetSettingFlag(connection, kInvoiceSettingsKeyword, key, "0");
}

}  // namespace

std::string GetInvoiceReport(AccpacConnection& connection) {
    return InvoiceText(connection, "REPORT", "OEINV01.RPT");
}

bool GetPrintInvoices(AccpacConnection& connection) { return InvoiceFlag(connection, "PRINT"); }

int GetDeliveryMethod(AccpacConnection& connection) {
    // Saved text that does not give a whole number counts as 0, the same as the default.
    return SavedWholeNumber(InvoiceText(connection, "DELMETHOD", "0")).value_or(0);
}

std::string GetInvoiceMessageID(AccpacConnection& connection) {
    return InvoiceText(connection, "MSGID", "DEFAULT");
}

bool GetPrintSerialLots(AccpacConnection& connection) {
    // The module is asked first; without serial or lot numbers the saved flag is not even read.
    return IC::HasSerialLotNumbers(connection) && InvoiceFlag(connection, "SERIALLOTNUMBERS");
}

bool GetPrintBOItems(AccpacConnection& connection) { return InvoiceFlag(connection, "BOITEM"); }

bool GetUseCustomForm(AccpacConnection& connection) { return InvoiceFlag(connection, "CUSTOM"); }

bool GetPrintKits(AccpacConnection& connection) { return InvoiceFlag(connection, "PRINTKIT"); }

bool GetPrintBOM(AccpacConnection& connection) { return InvoiceFlag(connection, "PRINTBOM"); }

bool GetPrintRetainage(AccpacConnection& connection) {
    // Same order as for serial lots: a flag saved as on has no effect while retainage is not in
    // use.
    return AR::UsesRetainage(connection) && InvoiceFlag(connection, "RETAINAGE");
}

}  // namespace qz::ACCPACUIGlobals
