#include <gtest/gtest.h>

#include "ShipOrdersFaultFixture.h"
#include "platform/erp/PasswordHash.h"

// How often a run checks the approver's password: a count kept by the platform's password hash,
// which no user sees, so the screen is opened in-process.
namespace shipordertest {
namespace {

class ShipOrdersApproverCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
        opened_ = std::make_unique<FaultyShipOrders>();
    }
    // Process with the approver and password entered; answers the shipments the run wrote.
    int ProcessWithApprover(const std::string& password) {
        const int before = opened_->Demo().Count("OESHIH");
        opened_->Screen().Surface().GetByKey("afecApprovedBy").Enter("APPR");
        opened_->Screen().Surface().GetByKey("txtPassword").Enter(password);
        opened_->Process();
        return opened_->Demo().Count("OESHIH") - before;
    }
    std::unique_ptr<FaultyShipOrders> opened_;
};

// The approver is refused with a wrong password; with the right one a run of several orders,
// shipped and invoiced, checks the password once, not again for each document.
TEST_F(ShipOrdersApproverCheckTest, ARunChecksTheApproversPasswordOnce) {
    opened_->LoadAndTickForInvoices(3);
    const std::uint64_t verified = platform::erp::PasswordHashVerifications();
    EXPECT_EQ(ProcessWithApprover("not-the-password"), 0);
    EXPECT_EQ(ProcessWithApprover(demo::DemoPassword()), 3);
    // At most the refused password and the run's one check.
    EXPECT_LE(platform::erp::PasswordHashVerifications() - verified, 2u);
}

}  // namespace
}  // namespace shipordertest
