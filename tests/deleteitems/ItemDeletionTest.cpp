// One item of a deletion run: the probe is asked again just before the item goes, and what
// became of the item is answered without throwing.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/base/ErrorStack.h"
#include "platform/base/PlatformError.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/TableWriter.h"
#include "platform/store/View.h"
#include "screens/deleteitems/ItemDeletion.h"
#include "testsupport/ScratchFolder.h"

namespace deleteitemsdeletion {
namespace {

using namespace platform;
using namespace platform::store;
using Kind = qz::ItemDeletionOutcome::Kind;

// A company database with items A1 and A'2 and their unit of measure.
class ItemDeletionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Open(folder_.File("company.db"), OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        business::RegisterBusinessRules(rules_);
        company_ = std::make_unique<CompanyDatabase>(db_, errors_, &rules_);
        for (const char* item : {"A1", "A'2"}) {
            InsertRow(db_, *Catalogue::Instance().Find("IC0310"),
                      {{"ITEMNO", Variant(std::string(item))},
                       {"FMTITEMNO", Variant(std::string(item))},
                       {"STOCKUNIT", Variant(std::string("EA"))}});
        }
        items_ = company_->OpenView("IC0310");
    }
    void TearDown() override {
        items_.reset();
        company_.reset();
        db_.Close();
    }

    int Items(const std::string& item) {
        Statement query = db_.Prepare("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = ?");
        query.Bind(1, Variant(item));
        return query.Step() ? query.Column(0).ToInt32() : -1;
    }

    // A deletion whose probe answers `answer` and remembers what it was asked.
    qz::ItemDeletion Deletion(qz::ProbeOutcome answer) {
        return qz::ItemDeletion(*items_, [this, answer](const qz::ProbeItem& item) {
            asked_ = item.item;
            qz::ProbeResult result;
            result.outcome = answer;
            return result;
        });
    }

    testsupport::ScratchFolder folder_;
    Database db_;
    ErrorStack errors_;
    RuleRegistry rules_;
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> items_;
    std::string asked_;
};

TEST_F(ItemDeletionTest, AnItemNothingRefersToGoes) {
    qz::ItemDeletion deletion = Deletion(qz::ProbeOutcome::kNotReferenced);
    EXPECT_EQ(deletion.Delete("A'2").kind, Kind::Deleted);
    EXPECT_EQ(asked_, "A'2");
    EXPECT_EQ(Items("A'2"), 0);
    EXPECT_EQ(Items("A1"), 1);
}

// An item that became referenced since Load, or whose tables could not all be searched, or
// whose probe was cancelled, stays.
TEST_F(ItemDeletionTest, AnItemTheProbeHoldsStays) {
    for (qz::ProbeOutcome answer : {qz::ProbeOutcome::kReferenced, qz::ProbeOutcome::kRefused,
                                    qz::ProbeOutcome::kCancelled}) {
        qz::ItemDeletion deletion = Deletion(answer);
        const qz::ItemDeletionOutcome outcome = deletion.Delete("A1");
        EXPECT_EQ(outcome.kind, Kind::InUse);
        EXPECT_EQ(outcome.probe.outcome, answer);
        EXPECT_EQ(Items("A1"), 1);
    }
}

TEST_F(ItemDeletionTest, AnItemThatIsGoneIsNotProbed) {
    qz::ItemDeletion deletion = Deletion(qz::ProbeOutcome::kNotReferenced);
    EXPECT_EQ(deletion.Delete("NO-SUCH").kind, Kind::NotFound);
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(deletion.Delete("A1").kind, Kind::Deleted);
    EXPECT_EQ(deletion.Delete("A1").kind, Kind::NotFound);
}

TEST_F(ItemDeletionTest, AFailureOnTheWayIsAnsweredNotThrown) {
    qz::ItemDeletion deletion(*items_, [](const qz::ProbeItem&) -> qz::ProbeResult {
        throw PlatformError(1, "probe", "the probe failed");
    });
    EXPECT_EQ(deletion.Delete("A1").kind, Kind::Refused);
    EXPECT_EQ(Items("A1"), 1);
}

}  // namespace
}  // namespace deleteitemsdeletion
