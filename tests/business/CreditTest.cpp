/*
 * Runs shipments of ORD1, and one invoice, against a customer's credit limit and hold flag, and
 * checks when an approval by user and password lets them through. Each test changes the customer
 * with SQL, fills the document on a desk, approves it where the case needs that, and inserts last,
 * because the insert is where the credit refusal appears. A refusal is observed twice: as a
 * PlatformError and as text among the desk's errors.
 */
#include "OrderEntryFixture.h"

namespace businesstest {
namespace {

using CreditTest = OrderEntryTest;

// Shipping all of ORD1 adds 80 to the customer's exposure.
struct CreditCase {
    const char* name;
    const char* customerUpdate;
    const char* orderUpdate;
    bool ships;
    const char* message;
};

class CreditLimitTest : public OrderEntryTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditLimitTest, ShipmentWithoutApprovalFollowsTheCustomersCredit) {
    // Neither update has a WHERE clause, so the values reach every customer and order row. They
    // run before StartShipment so that the shipment is built on the changed rows.
    Exec(std::string("UPDATE ARCUS SET ") + GetParam().customerUpdate);
    Exec(std::string("UPDATE OEORDH SET ") + GetParam().orderUpdate);
    desk->StartShipment("ORD1");
    desk->ShipAll();
    if (GetParam().ships) {
        EXPECT_NO_THROW(desk->InsertShipment());
    } else {
        EXPECT_THROW(desk->InsertShipment(), PlatformError);
        EXPECT_TRUE(desk->ErrorsMention(GetParam().message));
    }
    // A refused insert must also leave no shipment header behind.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), GetParam().ships ? 1 : 0);
}

// With the 80 of ORD1, 20 + 80 = 100 just meets the limit and ships, while 21 + 80 = 101 is
// refused. PrepaidOrder reaches 100 + 80 = 180, and its prepayment of 80 brings that back to 100.
// A limit of 0 with 1000 owed still ships, so 0 means no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreditLimitTest,
    ::testing::Values(
        CreditCase{"NoLimit", "AMTCRLIMT = 0, AMTBALDUET = 1000", "PREPAYAMT = 0", true, ""},
        CreditCase{"WithinLimit", "AMTCRLIMT = 100, AMTBALDUET = 20", "PREPAYAMT = 0", true, ""},
        CreditCase{"OverLimit", "AMTCRLIMT = 100, AMTBALDUET = 21", "PREPAYAMT = 0", false,
                   "credit limit"},
        CreditCase{"PrepaidOrder", "AMTCRLIMT = 100, AMTBALDUET = 100", "PREPAYAMT = 80", true, ""},
        CreditCase{"CustomerOnHold", "SWHOLD = 1", "PREPAYAMT = 0", false, "on hold"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CreditTest, ApprovalLetsACustomerOnHoldShipAndClearsThePassword) {
    Exec("UPDATE ARCUS SET SWHOLD = 1");
    desk->StartShipment("ORD1");
    desk->ShipAll();
    desk->Approve("BOSS", "Secret1");
    EXPECT_EQ(Desk::Get(*desk->shipment, 453).ToText(), "");
    EXPECT_EQ(Desk::Get(*desk->shipment, 477).ToInt32(), 0);
    EXPECT_NO_THROW(desk->InsertShipment());
    EXPECT_EQ(Scalar("SELECT APPROVEBY || '/' || APPROVED FROM OESHIH").ToText(), "BOSS/1");
}

struct ApprovalCase {
    const char* name;
    const char* user;
    const char* password;
    // Whether the desk is given FakeApprover to check passwords; without it even the right
    // password is refused.
    bool withChecker;
    const char* message;
};

class RefusedApprovalTest : public OrderEntryTest,
                            public ::testing::WithParamInterface<ApprovalCase> {};

TEST_P(RefusedApprovalTest, RefusedApprovalLeavesTheShipmentUnapproved) {
    Exec("UPDATE ARCUS SET SWHOLD = 1");
    // The services are passed when a desk is constructed, so each case builds its own desk on the
    // same database.
    Desk desk2(path_,
               GetParam().withChecker ? BusinessServices{&FakeApprover} : BusinessServices{});
    desk2.StartShipment("ORD1");
    desk2.ShipAll();
    EXPECT_THROW(desk2.Approve(GetParam().user, GetParam().password), PlatformError);
    EXPECT_TRUE(desk2.ErrorsMention(GetParam().message));
    EXPECT_EQ(Desk::Get(*desk2.shipment, 453).ToText(), "");
    // The failed approval must not have lifted the hold, so the insert is still refused for it.
    EXPECT_THROW(desk2.InsertShipment(), PlatformError);
    EXPECT_TRUE(desk2.ErrorsMention("on hold"));
}

// WrongPassword differs from the accepted one only in the case of its first letter. NoChecker
// gives the pair that succeeds elsewhere, so only the absent checker can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedApprovalTest,
    ::testing::Values(ApprovalCase{"WrongPassword", "BOSS", "secret1", true, "not valid"},
                      ApprovalCase{"NoApprover", "", "Secret1", true,
                                   "user ID of the credit approver"},
                      ApprovalCase{"NoChecker", "BOSS", "Secret1", false, "cannot be checked"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CreditTest, ChangingTheApproverWithdrawsTheApproval) {
    Exec("UPDATE ARCUS SET SWHOLD = 1");
    desk->StartShipment("ORD1");
    desk->ShipAll();
    desk->Approve("BOSS", "Secret1");
    // The approval was given for BOSS and must not carry over to another user put in afterwards.
    Desk::Put(*desk->shipment, 61, "CLERK");
    EXPECT_THROW(desk->InsertShipment(), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("on hold"));
}

TEST_F(CreditTest, InvoiceApprovalIsCheckedToo) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    const std::string shipment = desk->InsertShipment();
    desk->invoice->RecordGenerate(false);
    Desk::Put(*desk->invoice, 188, shipment);
    Desk::Put(*desk->invoice, 230, 1);
    desk->invoice->Process();
    // The extra field numbers direct the approval at the invoice. A wrong password does not block
    // the correct attempt that follows.
    EXPECT_THROW(desk->Approve("BOSS", "wrong", 238, 239, 246), PlatformError);
    desk->Approve("BOSS", "Secret1", 238, 239, 246);
    desk->invoice->Insert();
    EXPECT_EQ(Scalar("SELECT APPROVEBY || '/' || APPROVED FROM OEINVH").ToText(), "BOSS/1");
}

}  // namespace
}  // namespace businesstest
