/*
 * Checks the model's own rules on data built in memory: how schedules sort, how keys are looked up
 * and how totals follow each application. Sorting compares one text key per schedule, so numbers
 * in it order as text. An application is stored once, on the schedule, yet moves the totals of
 * both the schedule and the apply-from document, with opposite signs.
 */
#include "ApplyEngineFixture.h"

namespace applytest {
namespace {

struct SortKeyCase {
    DocumentOrder order;
    const char* key;
};

// The parts are joined with "+++" and the payment number is not padded, which is what puts payment
// 10 before payment 2.
TEST(DocumentSortKeyTest, DateOfTheOrderThenCustomerDocumentAndPaymentAsPlainText) {
    cDocument schedule;
    schedule.idcust = "R2000";
    schedule.idinvc = "INV-1004";
    schedule.cntpaym = 10;
    schedule.docdate = 20260915;
    schedule.duedate = 20261015;
    const SortKeyCase cases[] = {
        {DocumentOrder::DocumentNumber, "R2000+++INV-1004+++10"},
        {DocumentOrder::DocumentDate, "20260915+++R2000+++INV-1004+++10"},
        {DocumentOrder::DueDate, "20261015+++R2000+++INV-1004+++10"},
    };
    for (const SortKeyCase& c : cases)
        EXPECT_EQ(DocumentSortKey(schedule, c.order), c.key) << static_cast<int>(c.order);
    EXPECT_EQ(DocumentOrderOf(0), DocumentOrder::DocumentNumber);
    // A number that stands for no order falls back to the document number, the same as 0.
    EXPECT_EQ(DocumentOrderOf(7), DocumentOrder::DocumentNumber);
    EXPECT_EQ(DocumentOrderOf(2), DocumentOrder::DueDate);
}

TEST_F(ApplyModelTest, PaymentNumbersSortAsTextAndCustomersDecideFirst) {
    cCustomer& b = Customer("b100");
    cCustomer& a = Customer("A200");
    // Customers and payments are added and passed out of order, so the expected sequence can come
    // only from the sort.
    Schedule(b, "INV-1", 2, "1");
    for (int payment : {1, 10, 11}) Schedule(a, "INV-9", payment, "1");
    Schedule(b, "INV-1", 10, "1");
    std::vector<std::string> order;
    for (const cDocument* s : SortedSchedules({&b, &a}, DocumentOrder::DocumentNumber))
        order.push_back(s->idcust + "/" + std::to_string(s->cntpaym));
    EXPECT_EQ(order,
              (std::vector<std::string>{"A200/1", "A200/10", "A200/11", "b100/10", "b100/2"}));
    // The same due date: payments by text too.
    order.clear();
    for (const cDocument* s : SortedSchedules({&a}, DocumentOrder::DueDate))
        order.push_back(std::to_string(s->cntpaym));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "10", "11"}));
}

TEST_F(ApplyModelTest, KeysOfCustomersDocumentsAndSchedulesIgnoreCase) {
    cCustomer& customer = Customer("R2000");
    From(customer, "CRN-1", "-10");
    Schedule(customer, "INV-1", 1, "10");
    EXPECT_EQ(model.FindCustomer("r2000"), &customer);
    EXPECT_NE(model.FindApplyFromDocument("r2000", "crn-1"), nullptr);
    EXPECT_NE(model.FindSchedule("R2000", "inv-1", 1), nullptr);
    // The payment number is part of the key: the right document with another payment is not a
    // match.
    EXPECT_EQ(model.FindSchedule("R2000", "INV-1", 2), nullptr);
    EXPECT_TRUE(customer.dctDocuments->Exists("INV-1+1"));
}

TEST_F(ApplyModelTest, FindApplyTransactionCreatesNothing) {
    cCustomer& customer = Customer("R2000");
    cDocument& schedule = Schedule(customer, "INV-1", 1, "10");
    // The schedule has no transaction list yet. The lookup has to accept null and leave it null,
    // because a list made by merely asking would look like an application.
    EXPECT_EQ(FindApplyTransaction("R2000", "CRN-1", schedule.dctApplyTransactions.get()), nullptr);
    EXPECT_EQ(schedule.dctApplyTransactions, nullptr);
}

TEST_F(ApplyModelTest, NationalAccountWhenItsNumberIsTheCustomersIgnoringCase) {
    // The flag comes from the comparison in the fixture's Customer, and an empty account number
    // matches no customer.
    EXPECT_FALSE(Customer("R2000").isNatAcct);
    EXPECT_FALSE(Customer("R3000", "").isNatAcct);
    EXPECT_TRUE(Customer("NA1000", "na1000").isNatAcct);
}

TEST_F(ApplyModelTest, TotalsFollowEveryApplicationAndUnapplyKeepsOthers) {
    cCustomer& customer = Customer("R2000");
    cDocument& first = From(customer, "CRN-1", "-100");
    cDocument& second = From(customer, "CRN-2", "-100");
    cDocument& schedule = Schedule(customer, "INV-1", 1, "200");
    model.SetApplied(schedule, first, Amt("30"));
    model.SetApplied(schedule, second, Amt("50"));
    // Setting an amount replaces the earlier one for the same pair: 30 + 50 becomes 20 + 50 = 70,
    // not 100.
    model.SetApplied(schedule, first, Amt("20"));
    EXPECT_EQ(schedule.cyTotalApplied, Amt("70"));
    EXPECT_EQ(first.cyTotalApplied, Amt("-20"));
    EXPECT_TRUE(model.AnythingApplied());
    // Takes back this document's 50 wherever it was applied, leaving the 20 of the other.
    model.Unapply(second);
    EXPECT_EQ(schedule.cyTotalApplied, Amt("20"));
    EXPECT_EQ(second.cyTotalApplied, Currency());
    EXPECT_EQ(schedule.dctApplyTransactions->Count(), 2);  // the taken-back one stays at 0
    model.Unapply(first);
    // Transactions left at 0 do not count as something applied.
    EXPECT_FALSE(model.AnythingApplied());
}

}  // namespace
}  // namespace applytest
