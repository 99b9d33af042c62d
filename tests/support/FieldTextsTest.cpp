/*
 * Checks the routines that turn field and control values into display texts and back. The
 * FieldTexts fixture opens a session, a database link and the OE0520 view for each test, then puts
 * five known values into a cleared record for the tests to read. The remaining tests do without
 * that fixture and feed edit controls from PlainField, which keeps its definition and value in
 * memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "erp/ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsFields.h"

namespace {

using namespace erptest;
namespace G = qz::Globals;

class FieldTexts : public ErpTest {
  protected:
    void SetUp() override {
        session_ = OpenSession("CLERK");
        link_ = session_->OpenDBLink(Session::kCompanyDatabase, 0);
        view_ = link_->OpenView("OE0520");
        view_->RecordClear();
        Put("ORDTOTAL", Variant(Decimal::Parse("1234567.5").value()));
        Put("TYPE", Variant(std::int16_t{2}));
        Put("ORDNUMBER", Variant("ORD1"));
        Put("ORDDATE", Variant::FromDate(20261217));
        Put("ONHOLD", Variant(true));
    }
    void Put(const std::string& name, const Variant& value) {
        F(name).PutWithoutVerification(value);
    }
    store::Field& F(const std::string& name) { return view_->GetFields().ByName(name); }

    // The three members are declared in the order they are opened. C++ destroys members in
    // reverse, so the view goes before the link that opened it, and the link before the session.
    // Keep this order when adding members.
    std::shared_ptr<Session> session_;
    std::unique_ptr<DatabaseLink> link_;
    std::unique_ptr<store::View> view_;
};

TEST_F(FieldTexts, DisplayTextsByPresentationAndType) {
    // The value was put as 1234567.5. The text still shows three decimals, so zeros are filled in
    // to the field's own precision.
    EXPECT_EQ(G::FormatFieldForDisplay(F("ORDTOTAL")), "1,234,567.500");
    EXPECT_EQ(G::FormatFieldForDisplay(F("ORDNUMBER")), "ORD1");
    EXPECT_EQ(G::FormatFieldForDisplay(F("TYPE")), "Future");
    // A field with a presentation list gives the list's text, so the stored 2 reads as Future.
    EXPECT_EQ(G::FieldValueText(F("TYPE")), "Future");
    EXPECT_EQ(G::FieldValueText(F("ONHOLD")), "True");
    EXPECT_EQ(G::FieldValueText(F("ORDDATE")), "12/17/2026");
}

TEST_F(FieldTexts, NumberFieldsAndAmounts) {
    EXPECT_EQ(G::FormatNumberField(F("ORDTOTAL")), "1,234,567.500");
    // The third argument replaces the field's number of decimals. In the next call, true as the
    // second argument drops the grouping commas.
    EXPECT_EQ(G::FormatNumberField(F("ORDTOTAL"), std::nullopt, 1), "1,234,567.5");
    EXPECT_EQ(G::FormatNumberField(F("ORDTOTAL"), true), "1234567.500");
    EXPECT_EQ(G::FormatAmount(F("ORDTOTAL"), *link_, "", true), "-1,234,567.500");
    // The minus sign requested above belongs to the text alone; the field must still hold the
    // positive amount.
    EXPECT_EQ(F("ORDTOTAL").Value().ToDecimal(), Decimal::Parse("1234567.5").value());
    EXPECT_THROW(G::FormatAmount(F("ORDTOTAL"), *link_, "ZZZ"), PlatformError);
}

TEST_F(FieldTexts, PresentationListsBothWays) {
    // Texts are matched without regard to case. A text that is not in the list gives 1 instead of
    // an error, so a caller cannot tell a miss from a real 1.
    EXPECT_EQ(G::PresentationStringToValue(F("TYPE"), "fUTURE"), Variant(std::int16_t{2}));
    EXPECT_EQ(G::PresentationStringToValue(F("TYPE"), "nothing"), Variant(std::int16_t{1}));
    EXPECT_EQ(G::ValueToPresentationString(F("TYPE"), "3"), "Standing");
    // A value outside the list comes back as it was given, and so does the text passed for
    // ORDNUMBER.
    EXPECT_EQ(G::ValueToPresentationString(F("TYPE"), "9"), "9");
    EXPECT_EQ(G::ValueToPresentationString(F("ORDNUMBER"), "x"), "x");
}

TEST_F(FieldTexts, FieldValuesByIDAndKeyMinimum) {
    // The result is keyed by field ID and keeps the order asked for, 155 before 39, not numeric
    // order. The second item is the 2 that SetUp put into TYPE.
    auto values = G::FieldValuesByID(*view_, {155, 39});
    ASSERT_EQ(values->Count(), 2);
    EXPECT_EQ(values->KeyAt(0), Variant(155));
    EXPECT_EQ(values->ItemAt(1), Variant(std::int16_t{2}));
    // The IDs become keys, so asking for the same ID twice raises an error.
    EXPECT_THROW(G::FieldValuesByID(*view_, {39, 39}), PlatformError);
    G::SetKeyFieldsToMin(*view_);
    EXPECT_LT(F("ORDUNIQ").Value().ToDecimal(), Decimal::FromInt(-99999));
}

TEST_F(FieldTexts, FieldFlagByFlagWordAndType) {
    struct Case {
        int flags;
        int typeCode;
        bool expected;
    };
    // The flag word needs the bit worth 2: flags 3 and 6 contain it and pass, flags 0 and 1 do
    // not. The type decides as well, since flags 2 passes with type 1 but fails with type 2.
    const Case cases[] = {
        {0, 1, false}, {2, 1, true}, {3, 8, true}, {1, 8, false}, {2, 2, false}, {6, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + "/" + std::to_string(c.typeCode));
        // Each case changes a copy of the definition, so the view's own field keeps its flags and
        // type.
        store::FieldDef def = F("ORDNUMBER").Def();
        def.flags = c.flags;
        def.type = static_cast<store::FieldType>(c.typeCode);
        EXPECT_EQ(G::TestFieldFlag(store::Field(*view_, def, 0)), c.expected);
    }
}

TEST(ReasonNames, KnownAndUnknown) {
    EXPECT_EQ(G::ReasonName(0), "RSN_INIT");
    EXPECT_EQ(G::ReasonName(17), "RSN_REFRESH_RECNOTFOUND");
    // A code without a name is returned as its digits.
    EXPECT_EQ(G::ReasonName(18), "18");
}

// A field without a view behind it. Put stores the value unchecked, which lets a control be tested
// on exactly the value given.
class PlainField : public ui::AccpacField {
  public:
    PlainField(store::FieldType type, Variant value) : value_(std::move(value)) {
        def_.type = type;
    }
    const store::FieldDef& Def() const override { return def_; }
    Variant Value() const override { return value_; }
    void Put(const Variant& value) override { value_ = value; }

  private:
    store::FieldDef def_;
    Variant value_;
};

TEST(ControlValues, BlankSwitchAndFilterTexts) {
    ui::AccpacFieldEditControl text("afeText", -1);
    text.SetField(std::make_shared<PlainField>(store::FieldType::Int32, Variant(0)));
    EXPECT_EQ(G::ControlValueText(text), "0");
    // With the flag set, a value equal to the blank value of its type gives an empty text, so 0 in
    // an Int32 field disappears.
    EXPECT_EQ(G::ControlValueText(text, true), "");  // equals the field's blank value

    ui::AccpacFieldEditControl date("afeDate", -1);
    date.SetField(std::make_shared<PlainField>(store::FieldType::Date, Variant::FromDate(0)));
    EXPECT_EQ(G::DateControlToYYYYMMDD(date), "00000000");
    date.SetValue(Variant::FromDate(20260105));
    EXPECT_EQ(G::DateControlToYYYYMMDD(date), "20260105");

    ui::AccpacFieldEditControl time("afeTime", -1);
    // A control that was given neither field nor value still yields six zeros.
    EXPECT_EQ(G::TimeControlToHHMMSS(time), "000000");
    // 93005 means 9:30:05 and has five digits, so the text needs a leading zero to reach six.
    time.SetValue(Variant::FromTime(93005));
    EXPECT_EQ(G::TimeControlToHHMMSS(time), "093005");
}

TEST(ControlRoutines, RemoveFinderFieldsKeepsOrder) {
    ui::AccpacFieldEditControl control("afeItem", 2);
    control.Finder().DisplayFieldIDs = {1, 2, 3, 4};
    control.Finder().SearchFieldIDs = {3};
    // The IDs are taken out of both the display and the search list, whatever order they are
    // passed in. Those left keep their order: 1, 2, 3, 4 becomes 2, 4.
    G::RemoveFinderFields(control, {3, 1});
    EXPECT_EQ(control.Finder().DisplayFieldIDs, (std::vector<int>{2, 4}));
    EXPECT_TRUE(control.Finder().SearchFieldIDs.empty());
    G::RemoveFinderFields(control, {});
    EXPECT_EQ(control.Finder().DisplayFieldIDs, (std::vector<int>{2, 4}));
    EXPECT_EQ(G::IndexedControlName(control, 2), "afeItem(2)");
}

}  // namespace
