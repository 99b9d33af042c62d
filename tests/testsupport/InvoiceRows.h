#pragma once

#include <string>

#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/TableWriter.h"

namespace testsupport {

// Order Entry invoices written straight into a company database, for the credit-note tests.
inline constexpr platform::Date kInvoiceDate = 20261211;

// Invoice `number` of customer C1, dated kInvoiceDate; posting status 2 is posted, 1 not.
inline void AddInvoice(platform::store::Database& db, int uniq, const std::string& number,
                       int postingStatus) {
    using platform::Variant;
    platform::store::InsertRow(db, *platform::store::Catalogue::Instance().Find("OE0420"),
                               {{"INVUNIQ", uniq},
                                {"INVNUMBER", number},
                                {"ORDNUMBER", "ORD1"},
                                {"CUSTOMER", "C1"},
                                {"INVDATE", Variant::FromDate(kInvoiceDate)},
                                {"POSTSTAT", postingStatus}});
}

// A line of invoice `uniq`: type 1 item, 2 miscellaneous charge; decimals as text.
inline void AddInvoiceLine(platform::store::Database& db, int uniq, int line, int type,
                           const char* item, const char* shipped, const char* price,
                           const char* amount, const char* discount) {
    const auto dec = [](const char* text) { return *platform::Decimal::Parse(text); };
    platform::store::InsertRow(db, *platform::store::Catalogue::Instance().Find("OE0400"),
                               {{"INVUNIQ", uniq},
                                {"LINENUM", line},
                                {"LINETYPE", type},
                                {"ITEM", item},
                                {"QTYSHIPPED", dec(shipped)},
                                {"UNITPRICE", dec(price)},
                                {"EXTINVMISC", dec(amount)},
                                {"DISC", dec(discount)}});
}

}  // namespace testsupport
