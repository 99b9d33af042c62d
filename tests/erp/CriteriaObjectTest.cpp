/*
 * Edits filter criteria through a scripted editor and checks what reaches the property store. Each
 * test sets the editor's next answer, calls one of the two edit methods, then looks at the result,
 * the text the editor was offered and the saved property. View criteria and shared criteria are
 * kept under different keywords.
 */
#include <gtest/gtest.h>

#include "ErpFixture.h"
#include "platform/erp/CriteriaEditor.h"
#include "platform/erp/CriteriaObject.h"
#include "platform/erp/PropertyStore.h"

namespace erptest {
namespace {

class ScriptedEditor : public CriteriaEditor {
  public:
    // Records the criteria it is offered and returns the test's answer; nullopt plays the user who
    // cancels.
    std::optional<std::string> Edit(const std::string&, const std::string& criteria) override {
        seen = criteria;
        return answer;
    }
    std::optional<std::string> answer;
    std::string seen;
};

class CriteriaObjectTest : public ErpTest {
  protected:
    void SetUp() override {
        session_ = OpenSession("CLERK");
        session_->SetServices({nullptr, nullptr, &editor_});
        criteria_.SetSession(session_);
        criteria_.SetViewID("OE0520");
    }

    // The result of Get is ignored: a property that was never saved reads as empty text.
    std::string Saved(const std::string& keyword) {
        Variant value;
        session_->GetPropertyStore("QZ6101", "QZ6101", keyword)->Get(value, PropertyStore::kText);
        return value.ToText();
    }

    ScriptedEditor editor_;
    std::shared_ptr<Session> session_;
    CriteriaObject criteria_;
};

TEST_F(CriteriaObjectTest, ViewCriteriaAreSavedUnderTheViewKey) {
    editor_.answer = "CUSTOMER = \"1200\"";
    EXPECT_EQ(criteria_.EditViewCriteria(), CriteriaObject::kSaved);
    EXPECT_EQ(Saved("OE0520.0_FILTER"), "CUSTOMER = \"1200\"");
    editor_.answer = "ORDNUMBER > \"ORD5\"";
    criteria_.EditViewCriteria();
    EXPECT_EQ(editor_.seen, "CUSTOMER = \"1200\"");
    // An empty answer removes the saved property instead of storing an empty one.
    editor_.answer = "";
    criteria_.EditViewCriteria();
    Variant value;
    EXPECT_EQ(session_->GetPropertyStore("QZ6101", "QZ6101", "OE0520.0_FILTER")->Get(value, 2),
              PropertyStore::kNotFound);
}

TEST_F(CriteriaObjectTest, SharedCriteriaBecomeTheTextAndTheViewFilter) {
    criteria_.SetCriteriaText("CUSTOMER = \"1\"");
    editor_.answer = "CUSTOMER = \"2\"";
    EXPECT_EQ(criteria_.EditCriteria(), CriteriaObject::kSaved);
    EXPECT_EQ(editor_.seen, "CUSTOMER = \"1\"");
    EXPECT_EQ(criteria_.CriteriaText(), "CUSTOMER = \"2\"");
    EXPECT_EQ(Saved("OE0520_FILTER"), "CUSTOMER = \"2\"");
}

TEST_F(CriteriaObjectTest, CancelledOrMalformedCriteriaChangeNothing) {
    criteria_.SetCriteriaText("CUSTOMER = \"1\"");
    editor_.answer.reset();
    EXPECT_EQ(criteria_.EditCriteria(), CriteriaObject::kCancelled);
    // Put between brackets this would read as a valid expression, so it has to be refused on its
    // own unbalanced form.
    editor_.answer = "CUSTOMER = \"2\") OR (1 = 1";
    EXPECT_EQ(criteria_.EditCriteria(), CriteriaObject::kFailed);
    editor_.answer = "NOSUCHFIELD = 1";
    EXPECT_EQ(criteria_.EditViewCriteria(), CriteriaObject::kFailed);
    EXPECT_EQ(criteria_.CriteriaText(), "CUSTOMER = \"1\"");
    EXPECT_EQ(Saved("OE0520_FILTER"), "");
    // The two failures each left an error; the cancel left none.
    EXPECT_EQ(session_->Errors().Count(), 2);
}

}  // namespace
}  // namespace erptest
