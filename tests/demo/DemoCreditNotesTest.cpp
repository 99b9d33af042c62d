/*
 * Checks that the demo invoices cover the cases of the credit-note screen: creditable, already
 * credited, nothing to credit and not posted. The first test selects by SQL alone; the second
 * enters each invoice in a new credit note through the views and reads how many lines it would
 * credit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoCompanyFixture.h"
#include "demo/DemoCreditNotes.h"
#include "platform/base/ErrorStack.h"
#include "platform/base/PlatformError.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace demo {
namespace {

using platform::store::Database;

class DemoCreditNoteData : public DemoCompanyTest {};

// Posted invoices without a credit note of their customer: what the credit-note screen lists.
TEST_F(DemoCreditNoteData, PostedInvoicesWithoutCreditNoteAreTheCreditableOnes) {
    Database db = Company();
    platform::store::Statement query = db.Prepare(
        "SELECT i.INVNUMBER FROM OEINVH i WHERE i.POSTSTAT = 2 AND NOT EXISTS (SELECT 1 FROM "
        "OECRDH c WHERE c.CUSTOMER = i.CUSTOMER AND c.INVNUMBER = i.INVNUMBER) ORDER BY "
        "i.INVNUMBER");
    std::vector<std::string> listed;
    while (query.Step()) listed.push_back(query.Column(0).ToText());
    // The query sorts by number, so the constants must be in ascending order too. The last invoice
    // is listed because it has no credit note, although the test below finds no line to credit on
    // it.
    EXPECT_EQ(listed, (std::vector<std::string>{DemoCreditNotes::kCreditable[0],
                                                DemoCreditNotes::kCreditable[1],
                                                DemoCreditNotes::kNothingToCredit}));
}

// Through the credit-note views: how many lines a new credit note of each invoice credits.
TEST_F(DemoCreditNoteData, InvoicesGiveCreditNotesWithTheirLines) {
    // Opened read-only, which is enough: the credit notes are generated in the views and never
    // inserted.
    Database db = Company();
    platform::ErrorStack errors;
    platform::store::RuleRegistry rules;
    platform::business::RegisterBusinessRules(rules);
    platform::store::CompanyDatabase company(db, errors, &rules);
    std::unique_ptr<platform::store::View> header = company.OpenView("OE0240");
    std::unique_ptr<platform::store::View> lines = company.OpenView("OE0220");
    // Header and lines are composed with each other, in both directions, before the first record
    // is generated, so that the header can reach the lines it counts.
    header->Compose({lines.get()});
    lines->Compose({header.get()});
    const struct {
        const char* invoice;
        int linesToCredit;
    } cases[] = {{DemoCreditNotes::kCreditable[0], 3},
                 {DemoCreditNotes::kCreditable[1], 2},
                 {DemoCreditNotes::kCredited, 0},
                 {DemoCreditNotes::kNothingToCredit, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        // Starts a new credit note, so nothing of the previous invoice remains. Putting the
        // invoice number in field 3 then fills field 49 with the lines to credit, 3 for the first
        // case.
        header->RecordGenerate(false);
        header->GetFields().ByNumber(3).Put(std::string(c.invoice));
        EXPECT_EQ(header->GetFields().ByNumber(49).Value().ToInt32(), c.linesToCredit);
    }
    header->RecordGenerate(false);
    // An invoice that is not posted is refused as soon as its number is put, before any count is
    // read.
    EXPECT_THROW(header->GetFields().ByNumber(3).Put(std::string(DemoCreditNotes::kNotPosted)),
                 platform::PlatformError);
}

}  // namespace
}  // namespace demo
