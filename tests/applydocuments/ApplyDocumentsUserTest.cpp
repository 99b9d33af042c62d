#include <gtest/gtest.h>

#include "ApplyDocumentsDeskRun.h"

namespace applydesk {
namespace {

class ApplyDocumentsUserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DeskProgram::Available()) GTEST_SKIP() << "qzdesk or the resources are missing";
    }
    DeskProgram desk_;
};

TEST_F(ApplyDocumentsUserTest, OpensWithTheDocumentTypesTicked) {
    ASSERT_EQ(desk_.Run("dump chkReceipts\ndump chkCreditNotes\ndump lblNumApplyFrom\n"), 0)
        << desk_.Out();
    EXPECT_TRUE(desk_.Printed("Documents: 0")) << desk_.Out();
}

}  // namespace
}  // namespace applydesk
