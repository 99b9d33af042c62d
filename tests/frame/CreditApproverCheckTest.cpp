#include <gtest/gtest.h>

#include "demo/SystemSeed.h"
#include "frame/CreditApproverCheck.h"
#include "platform/erp/Installation.h"
#include "platform/store/Database.h"
#include "testsupport/DemoTemplate.h"

namespace {

void RunOnSystemDatabase(const testsupport::DemoCopy& demo, const std::string& sql) {
    platform::store::Database system(platform::erp::Installation(demo.Root()).SystemDatabasePath(),
                                     platform::store::OpenMode::ReadWrite);
    system.Run(sql);
}

// The check remembers a user's right between calls (a run checks every order); a change
// another connection commits meanwhile is seen at the next call.
TEST(CreditApproverCheckTest, ARightChangedBetweenChecksIsSeen) {
    testsupport::DemoCopy demo;
    const auto check =
        qz::MakeCreditApproverCheck(platform::erp::Installation(demo.Root()), "SAMLTD");
    ASSERT_TRUE(check("APPR", demo::DemoPassword()).approved);
    ASSERT_TRUE(check("APPR", demo::DemoPassword()).approved);
    RunOnSystemDatabase(demo, "DELETE FROM CSAUTH WHERE USERID = 'APPR'");
    const auto refused = check("APPR", demo::DemoPassword());
    EXPECT_FALSE(refused.approved);
    EXPECT_EQ(refused.message, "User APPR cannot approve credit.");
    EXPECT_FALSE(check("APPR", "not-the-password").approved);
}

}  // namespace
