// The two forms of an item number, as a Select-By row on the formatted number turns them into
// a range on the stored one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/ErrorStack.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/TableWriter.h"
#include "platform/store/View.h"
#include "range/ItemNumberSelection.h"
#include "testsupport/ScratchFolder.h"

namespace rangetest {
namespace {

using namespace platform;
using namespace platform::store;

// Items stored as shown and stored without the shown hyphen (XD10031, shown XD-10031).
class ItemNumberSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Open(folder_.File("company.db"), OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        for (const auto& [stored, shown] :
             {std::pair<const char*, const char*>{"A-1", "A-1"}, {"XD10031", "XD-10031"}}) {
            InsertRow(db_, *Catalogue::Instance().Find("IC0310"),
                      {{"ITEMNO", Variant(std::string(stored))},
                       {"FMTITEMNO", Variant(std::string(shown))}});
        }
        company_ = std::make_unique<CompanyDatabase>(db_, errors_);
        items_ = company_->OpenView("IC0310");
    }
    void TearDown() override {
        // The view was opened from the company and the company was built on the database, so they
        // are taken down in the reverse order, before Close ends the database they work on.
        items_.reset();
        company_.reset();
        db_.Close();
    }

    testsupport::ScratchFolder folder_;
    Database db_;
    ErrorStack errors_;
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> items_;
};

TEST_F(ItemNumberSelectionTest, TypedNumbersTurnIntoTheStoredFormAndBack) {
    struct Case {
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // Typing in lower case or without the hyphen finds the same item: xd-10031 and XD10031 both
    // give XD10031. XD-99999 matches neither inserted item and comes back as typed, hyphen
    // included, and an empty number stays empty both ways.
    for (const Case& c :
         {Case{"XD-10031", "XD10031", "XD-10031"}, Case{"xd-10031", "XD10031", "XD-10031"},
          Case{"XD10031", "XD10031", "XD-10031"}, Case{"A-1", "A-1", "A-1"},
          Case{"XD-99999", "XD-99999", "XD-99999"}, Case{"", "", ""}}) {
        EXPECT_EQ(qz::ItemNumberSelection::UnformatItemNumber(*items_, c.typed), c.stored)
            << c.typed;
        // The way back starts from the stored form and not from the typed text, so the xd-10031
        // case is expected to end in capitals, as XD-10031.
        EXPECT_EQ(qz::ItemNumberSelection::FormatItemNumber(*items_, c.stored), c.shown) << c.typed;
    }
    // One count after the loop covers the whole table: neither the unknown XD-99999 nor the empty
    // number may leave a message.
    EXPECT_EQ(errors_.Count(), 0);
}

}  // namespace
}  // namespace rangetest
