/*
 * Runs the reader on the demo company and checks what arrives in the model and which messages come
 * out. Load brings in the apply-from side, while LoadOpenSchedules and LoadApplyToDocuments bring
 * in the schedules of one customer or of a national account's members. Failures are provoked by
 * changing rows with SQL or by wrapping a view's rules. Such changes have to come before the
 * reading, because schedules once read are kept and handed out again.
 */
#include <stdexcept>

#include "ApplyEngineFixture.h"
#include "testsupport/FaultyRules.h"

namespace applytest {
namespace {

class ApplyFromDocumentsTest : public DemoApplyTest {};

TEST_F(ApplyFromDocumentsTest, LoadBuildsCustomersAndApplyFromDocumentsWithPendingAmounts) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"R2000\"");
    std::vector<std::string> numbers;
    for (const ApplyFromRef& row : rows) numbers.push_back(row.document->idinvc);
    // The paid receipt RCP-5003 is not listed.
    EXPECT_EQ(numbers, (std::vector<std::string>{"CRN-2001", "PPM-6002", "RCP-5002", "UC-7001"}));
    // Rows come in document order, so the first is CRN-2001, as the list above has just confirmed.
    const cDocument& credit = *rows[0].document;
    EXPECT_EQ(credit.cyBalance, Amt("-120"));
    EXPECT_EQ(credit.cyPending, Amt("-40"));  // the unposted batch of the demo
    EXPECT_EQ(credit.cntpaym, 1);
    EXPECT_EQ(credit.ponumber, "PO-CRN-2001");
    EXPECT_EQ(credit.cyTotalApplied, Currency());
    const cCustomer& customer = *rows[0].customer;
    EXPECT_EQ(customer.codecurn, "USD");
    EXPECT_EQ(customer.curndec, 2);
    EXPECT_FALSE(customer.isNatAcct);
    EXPECT_EQ(customer.dctApplyFromDocuments->Count(), 4);
    EXPECT_EQ(customer.dctDocuments, nullptr);  // schedules are read on demand
    EXPECT_TRUE(messages.empty());
}

TEST_F(ApplyFromDocumentsTest, OpenSchedulesOfInvoicesDebitNotesAndInterestWithPending) {
    KeyedList<cDocument>* schedules = reader->LoadOpenSchedules("R2000");
    ASSERT_NE(schedules, nullptr);
    std::vector<std::string> keys;
    // The key joins document number and payment with a plus sign, so the three payments of
    // INV-1004 are three entries.
    for (const auto& entry : schedules->Entries()) keys.push_back(entry.key);
    // INV-1006 is paid.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"INV-1004+1", "INV-1004+2", "INV-1004+3", "INV-1005+1"}));
    // Balance and pending are kept apart, not netted: of 200 with 40 pending, automatic
    // application may use 160.
    const cDocument& pending = *schedules->Find("INV-1004+1");
    EXPECT_EQ(pending.cyBalance, Amt("200"));
    EXPECT_EQ(pending.cyPending, Amt("40"));
    EXPECT_EQ(pending.ordernumber, "");
    EXPECT_EQ(pending.ponumber, "PO-INV-1004");
    EXPECT_TRUE(schedules->Find("INV-1005+1")->isJob);
    // Read once per load.
    EXPECT_EQ(reader->LoadOpenSchedules("r2000"), schedules);
}

TEST_F(ApplyFromDocumentsTest, ANationalAccountRowReadsItsActiveMembersSchedules) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"NA1000\"");
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].customer->isNatAcct);
    // Customer and national account number are the same, which is the case of the account's own
    // row.
    reader->LoadApplyToDocuments("NA1000", "NA1000");
    // The account counts as one of its own members.
    EXPECT_EQ(*model.FindMembers("NA1000"),
              (std::vector<std::string>{"NA1000", "NA1001", "NA1002", "NA1003"}));
    for (const char* member : {"NA1001", "NA1002", "NA1000"}) {
        ASSERT_NE(model.FindCustomer(member), nullptr) << member;
        ASSERT_NE(model.FindCustomer(member)->dctDocuments, nullptr) << member;
    }
    EXPECT_EQ(model.FindCustomer("NA1001")->dctDocuments->Count(), 12);
    EXPECT_EQ(model.FindCustomer("NA1002")->dctDocuments->Count(), 3);
    // An empty list means the schedules were read and none found; a null list means they have not
    // been read.
    EXPECT_EQ(model.FindCustomer("NA1000")->dctDocuments->Count(), 0);
    EXPECT_EQ(model.FindCustomer("NA1004"), nullptr);  // inactive
    EXPECT_TRUE(messages.empty());
    // Payments 1 to 12 of one invoice, "10" before "2".
    std::vector<std::string> payments;
    // Schedules of all the members come back in one sorted list, so the invoice is picked out here
    // without disturbing its order.
    for (const cDocument* s :
         SortedSchedules(model.ApplyToCustomers(*rows[0].customer), DocumentOrder::DocumentNumber))
        if (s->idinvc == "INV-1001") payments.push_back(std::to_string(s->cntpaym));
    EXPECT_EQ(payments, (std::vector<std::string>{"1", "10", "11", "12", "2", "3", "4", "5", "6",
                                                  "7", "8", "9"}));
}

// A customer that cannot be read does not take over the national account and currency of the
// customer read before it: its documents are left out, with one message.
TEST_F(ApplyFromDocumentsTest, ACustomerThatCannotBeReadIsSkippedWithOneMessage) {
    // Only document rows are inserted, with no customer record to go with them. NA1003X sorts
    // right after NA1003, so its read fails just after a good customer was read, when leftover
    // values would do the most harm.
    Query(
        "INSERT INTO AROBL (IDCUST, IDINVC, TRXTYPETXT, AMTINVCTC, AMTDUETC, SWPAID) VALUES "
        "('NA1003X', 'CRN-8001', 3, -5, -5, 0), ('NA1003X', 'CRN-8002', 3, -6, -6, 0)");
    const std::vector<ApplyFromRef> rows = Load("IDCUST>=\"NA1003\" and IDCUST<=\"NA1003X\"");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].document->idinvc, "CRN-2002");
    EXPECT_EQ(model.FindCustomer("NA1003X"), nullptr);
    // Two documents are dropped, but the message is given once per customer.
    EXPECT_EQ(messages,
              (std::vector<ApplyMessage>{ApplyMessage::Of(
                  platform::Severity::Warning, applytext::kCustomerUnreadable, {"NA1003X"})}));
    // The failed read is told through the message alone and leaves no entry on the error stack.
    EXPECT_EQ(errors.Count(), 0);
}

// A pending-amount view that fails for every document: each counts as 0, and one message
// after the load says so.
class PendingFailureTest : public DemoApplyTest {
  protected:
    // SetUp calls this before the views are opened, so the AR0450 view works with the failing
    // rules from the start.
    void AdjustRules() override {
        testsupport::WrapViewRules(rules, kept_, "AR0450", [](platform::store::ViewRules* inner) {
            return std::make_shared<FailingProcess>(inner);
        });
    }
    // Replaces just the processing step; everything else stays with ForwardingRules around the
    // original rules.
    struct FailingProcess : testsupport::ForwardingRules {
        using ForwardingRules::ForwardingRules;
        void OnProcess(platform::store::View&) override {
            throw std::runtime_error("Pending amounts are not available.");
        }
    };
    // A member rather than a local of AdjustRules, so that it lasts until TearDown has released
    // the views.
    platform::store::RuleRegistry kept_;
};

TEST_F(PendingFailureTest, IsReportedOnceAfterTheLoad) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"R2000\"");
    // The failure costs no rows: all four documents are loaded, with a pending amount of 0.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].document->cyPending, Currency());
    ASSERT_EQ(TextIds(), (std::vector<int>{applytext::kPendingFailed}));
    // The message carries the number of documents affected, here each of the four loaded.
    EXPECT_EQ(messages[0].values, (std::vector<std::string>{"4"}));
    ASSERT_EQ(errors.Count(), 1);  // why, once
    EXPECT_NE(errors.Text(0).find("Pending amounts are not available."), std::string::npos)
        << errors.Text(0);
    // Load has already reported once, and reporting uses up the count, so a second call stays
    // silent.
    reader->ReportPendingFailures();  // nothing new
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ApplyFromDocumentsTest, ASchedulesDocumentThatCannotBeReadEndsTheReadingWithAMessage) {
    // The document goes but its schedule stays, so the reader comes to a schedule with no document
    // to look up.
    Query("DELETE FROM AROBL WHERE IDINVC = 'INV-1005'");
    KeyedList<cDocument>* schedules = reader->LoadOpenSchedules("R2000");
    ASSERT_NE(schedules, nullptr);
    EXPECT_EQ(schedules->Count(), 3);  // INV-1004's three, read before
    EXPECT_EQ(TextIds(), (std::vector<int>{applytext::kSchedulesIncomplete}));
    // The incomplete list is kept like a complete one, which is why no second message follows.
    EXPECT_EQ(reader->LoadOpenSchedules("R2000"), schedules);  // not read again
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace applytest
