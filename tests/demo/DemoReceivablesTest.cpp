/*
 * Checks with SQL that the demo company holds the receivables data the apply screen works on, and
 * that its amounts, batches and fiscal years fit together. The tests get their database from
 * Company() of the shared fixture and read single values through Text, mostly counts that must be
 * above 0 or exactly "0". The batch test goes further: it opens a view on the same database with
 * the business rules registered and compares what the view calculates with the batch rows read
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoCompanyFixture.h"
#include "demo/DemoReceivables.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace demo {
namespace {

using platform::Variant;
using platform::store::Database;
using platform::store::OpenMode;

// A query without rows gives "", which std::stoll would reject with an exception; the numeric
// callers therefore use COUNT, which returns a row even when nothing matches.
std::string Text(Database& db, const std::string& sql) {
    platform::store::Statement query = db.Prepare(sql);
    return query.Step() ? query.Column(0).ToText() : "";
}

// What the apply screen needs to find in the demo company, each as a count that must be above 0.
struct ReceivablesStateCase {
    const char* name;
    const char* sql;
};

// Documents of types 3, 5, 10 and 11 carry negative amounts due, so an open one is found with
// AMTDUETC < 0. Payments 2 and 10 sort differently as numbers and as text, so both must exist on
// one invoice. The paid pair joins any paid invoice with any paid receipt: 2 and 3 of them count
// as 6, and the count is 0 as soon as one kind is lacking.
const ReceivablesStateCase kReceivablesStates[] = {
    {"a credit note to apply",
     "SELECT COUNT(*) FROM AROBL WHERE TRXTYPETXT = 3 AND SWPAID = 0 AND AMTDUETC < 0"},
    {"unapplied cash to apply",
     "SELECT COUNT(*) FROM AROBL WHERE TRXTYPETXT = 5 AND SWPAID = 0 AND AMTDUETC < 0"},
    {"a prepayment to apply",
     "SELECT COUNT(*) FROM AROBL WHERE TRXTYPETXT = 10 AND SWPAID = 0 AND AMTDUETC < 0"},
    {"a receipt to apply",
     "SELECT COUNT(*) FROM AROBL WHERE TRXTYPETXT = 11 AND SWPAID = 0 AND AMTDUETC < 0"},
    {"an invoice schedule",
     "SELECT COUNT(*) FROM AROBS WHERE TXTTRXTYPE = 1 AND SWPAID = 0 AND AMTDUETC > 0"},
    {"a debit note schedule", "SELECT COUNT(*) FROM AROBS WHERE TXTTRXTYPE = 2 AND SWPAID = 0"},
    {"an interest charge schedule",
     "SELECT COUNT(*) FROM AROBS WHERE TXTTRXTYPE = 4 AND SWPAID = 0"},
    {"an invoice with payments 2 and 10",
     "SELECT COUNT(*) FROM AROBS a JOIN AROBS b ON b.IDCUST = a.IDCUST AND b.IDINVC = a.IDINVC "
     "WHERE a.CNTPAYM = 2 AND b.CNTPAYM = 10"},
    {"a job-related schedule", "SELECT COUNT(*) FROM AROBS WHERE SWJOB = 1 AND SWPAID = 0"},
    {"a paid invoice and a paid receipt, both left out",
     "SELECT COUNT(*) FROM AROBL a JOIN AROBL b ON a.TRXTYPETXT = 1 AND b.TRXTYPETXT = 11 "
     "WHERE a.SWPAID = 1 AND b.SWPAID = 1"},
    {"a national account whose own customer holds an apply-from document",
     "SELECT COUNT(*) FROM ARCUS c JOIN AROBL d ON d.IDCUST = c.IDCUST WHERE c.IDNATACCT = "
     "c.IDCUST AND d.TRXTYPETXT IN (3, 5, 10, 11)"},
    {"an inactive member of the national account",
     "SELECT COUNT(*) FROM ARCUS WHERE IDNATACCT = 'NA1000' AND SWACTV = 0"},
    {"a customer with a credit and no schedules",
     "SELECT COUNT(*) FROM AROBL d WHERE d.TRXTYPETXT = 3 AND NOT EXISTS (SELECT 1 FROM AROBS s "
     "WHERE s.IDCUST = d.IDCUST)"},
};

class DemoReceivablesData : public DemoCompanyTest {};

TEST_F(DemoReceivablesData, HoldsDocumentsInEveryState) {
    Database db = Company();
    for (const ReceivablesStateCase& state : kReceivablesStates)
        EXPECT_GT(std::stoll(Text(db, state.sql)), 0) << state.name;
}

TEST_F(DemoReceivablesData, AmountsAgreeBetweenDocumentsAndTheirSchedules) {
    Database db = Company();
    // The original amount must be below zero and the amount due may reach zero but not pass it:
    // -100 with 0 due is accepted, -100 with 5 due is not.
    EXPECT_EQ(Text(db,
                   "SELECT COUNT(*) FROM AROBL WHERE TRXTYPETXT IN (3, 5, 10, 11) AND "
                   "(AMTINVCTC >= 0 OR AMTDUETC > 0)"),
              "0");
    // A document without schedule rows is not counted, because SUM then gives NULL and a
    // comparison with NULL is not true.
    EXPECT_EQ(Text(db,
                   "SELECT COUNT(*) FROM AROBL d WHERE d.TRXTYPETXT IN (1, 2, 4) AND "
                   "d.AMTDUETC <> (SELECT SUM(s.AMTDUETC) FROM AROBS s WHERE s.IDCUST = "
                   "d.IDCUST AND s.IDINVC = d.IDINVC)"),
              "0");
    // The inactive member must be missing from this list, while the account's own customer NA1000
    // belongs to it.
    EXPECT_EQ(Text(db,
                   "SELECT GROUP_CONCAT(IDCUST, ',') FROM (SELECT IDCUST FROM ARCUS WHERE "
                   "IDNATACCT = 'NA1000' AND SWACTV = 1 ORDER BY IDNATACCT, IDCUST)"),
              "NA1000,NA1001,NA1002,NA1003");
}

// The credit note already partly applied in an open batch, written through the receipt views.
TEST_F(DemoReceivablesData, AnUnpostedBatchAppliesPartOfACreditNote) {
    Database db = Company();
    // The parts in order are batch status 1, 1 entry, 40 applied, entry type 4, credit CRN-2001,
    // then payment 1 of INV-1004 with 40.
    EXPECT_EQ(Text(db,
                   "SELECT b.BTCHSTTS || ':' || b.CNTENTRY || ':' || b.AMTAPPLTC || ':' || "
                   "e.RMITTYPE || ':' || e.IDINVCMTCH || ':' || l.IDINVC || '/' || l.CNTPAYM "
                   "|| ':' || l.AMTPAYM FROM ARBTA b JOIN ARTCR e ON e.CNTBTCH = b.CNTBTCH "
                   "JOIN ARTCP l ON l.CNTBTCH = e.CNTBTCH AND l.CNTITEM = e.CNTITEM"),
              "1:1:40:4:CRN-2001:INV-1004/1:40");

    platform::ErrorStack errors;
    platform::store::RuleRegistry rules;
    // The rules are registered before the company is opened with them. Destruction runs in
    // reverse, so the view goes before the company, and the company before the rules and the error
    // stack it was given.
    platform::business::RegisterBusinessRules(rules);
    platform::store::CompanyDatabase company(db, errors, &rules);
    std::unique_ptr<platform::store::View> pending = company.OpenView("AR0450");
    // All four input fields are set on each call, because the view is reused and would otherwise
    // keep values of the document before. The result is field 9 less field 11 after Process.
    auto pendingOf = [&](const char* document, int payment) {
        pending->GetFields().ByNumber(1).Put(1);
        pending->GetFields().ByNumber(2).Put("R2000");
        pending->GetFields().ByNumber(3).Put(document);
        pending->GetFields().ByNumber(4).Put(payment);
        pending->Process();
        return (pending->GetFields().ByNumber(9).Value().ToDecimal() -
                pending->GetFields().ByNumber(11).Value().ToDecimal())
            .ToString(2);
    };
    // The same 40 counts as positive on the invoice and negative on the credit. Payment 2 has no
    // line in the batch and gives zero.
    EXPECT_EQ(pendingOf(DemoReceivables::kPendingInvoice, 1), "40.00");
    EXPECT_EQ(pendingOf(DemoReceivables::kPendingCredit, 1), "-40.00");
    EXPECT_EQ(pendingOf(DemoReceivables::kPendingInvoice, 2), "0.00");
}

TEST_F(DemoReceivablesData, TheFiscalCalendarCoversEveryDocumentDate) {
    Database db = Company();
    // Dates are numbers of the form year, month, day, so a year followed by 0101 or 1231 gives its
    // first or last day: 2020 becomes 20200101.
    EXPECT_EQ(
        Text(db, "SELECT COUNT(*) FROM AROBL WHERE DATEINVC < " +
                     std::to_string(DemoReceivables::kFirstFiscalYear) + "0101 OR DATEINVC > " +
                     std::to_string(DemoReceivables::kLastFiscalYear) + "1231"),
        "0");
    EXPECT_EQ(
        Text(db, "SELECT COUNT(*) FROM CSFSC WHERE ACTIVE = 1 AND PERIODS = 12"),
        std::to_string(DemoReceivables::kLastFiscalYear - DemoReceivables::kFirstFiscalYear + 1));
}

}  // namespace
}  // namespace demo
