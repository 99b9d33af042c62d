/*
 * Checks how a value is fitted to a field before it is stored, from the plain functions up to a
 * put through a view. Two tables of cases drive the first two tests: one tells which values
 * IsFieldValue accepts unchanged, the other what CoerceFieldValue turns a value into or why it
 * throws. The last test needs a database, since it reads a row with bad values through one view
 * and puts them into a second view of the same definition.
 */
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

// Text that is no decimal makes value() throw, so a mistyped case fails loudly instead of testing
// some other number.
Decimal Number(const char* text) { return Decimal::Parse(text).value(); }

// False in asItStands does not mean refused: a whole number put into a date is converted, while a
// date that does not exist has no valid conversion.
struct HeldCase {
    const char* what;
    FieldDef field;
    Variant value;
    bool asItStands;  // IsFieldValue: the put stores it without converting it
};

std::vector<HeldCase> HeldCases() {
    // Size 8 is the limit tested from both sides: "ABCDEFGH" stands as it is, the nine characters
    // of "ABCDEFGHI" do not.
    const FieldDef text = MakeField(1, "NAME", FieldType::Text, 8);
    // Size 0 sets no limit, so 300 characters stand as they are.
    const FieldDef anyText = MakeField(1, "NOTE", FieldType::Text, 0);
    const FieldDef date = MakeField(1, "DAY", FieldType::Date, 4);
    const FieldDef time = MakeField(1, "AT", FieldType::Time, 4);
    const FieldDef small = MakeField(1, "TYPE", FieldType::Int16, 2);
    const FieldDef whole = MakeField(1, "COUNT", FieldType::Int32, 4);
    // A flag is held as a small whole number: 1 stands, but neither 2 nor a Variant holding true
    // does.
    const FieldDef flag = MakeField(1, "ONHOLD", FieldType::Bool, 2);
    // Ten digits with two decimals leave eight before the point: -99999999.99 just fits, 123456789
    // has nine.
    const FieldDef amount = MakeField(1, "TOTAL", FieldType::Decimal, 10, 2);
    const FieldDef real = MakeField(1, "RATE", FieldType::Real, 8);
    // Two limits meet here. 12345678901.1234 has 11 + 4 = 15 digits and stands, one digit more
    // does not. 9999999999999 in millionths is about 9.99e18, past the 64-bit maximum of about
    // 9.22e18, so it does not stand either, though the conversion still accepts it.
    const FieldDef wide = MakeField(1, "BALANCE", FieldType::Decimal, 19, 4);
    return {
        {"text of the field's size", text, Variant("ABCDEFGH"), true},
        {"empty text", text, Variant(""), true},
        {"text with trailing blanks", text, Variant("ABC  "), false},
        {"text longer than the field", text, Variant("ABCDEFGHI"), false},
        {"a number into text", text, Variant(std::int32_t{5}), false},
        {"long text into text of no size", anyText, Variant(std::string(300, 'x')), true},
        {"a date", date, Variant::FromDate(20240229), true},
        {"the blank date", date, Variant::FromDate(0), true},
        {"a date that does not exist", date, Variant::FromDate(20230229), false},
        {"a number into a date", date, Variant(std::int32_t{20240101}), false},
        {"a time", time, Variant::FromTime(235959), true},
        {"a time that does not exist", time, Variant::FromTime(246000), false},
        {"a small whole number", small, Variant(std::int16_t{-5}), true},
        {"a whole number into a small one", small, Variant(std::int32_t{5}), false},
        {"a whole number", whole, Variant(std::int32_t{70000}), true},
        {"a small whole number into a whole one", whole, Variant(std::int16_t{5}), false},
        {"a flag", flag, Variant(std::int16_t{1}), true},
        {"a flag of another number", flag, Variant(std::int16_t{2}), false},
        {"a true flag", flag, Variant(true), false},
        {"a decimal of the field's scale", amount, Variant(Decimal::FromInt(12)), true},
        {"a negative decimal as large as the field", amount, Variant(Number("-99999999.99")), true},
        {"a decimal with more decimals than the field", amount, Variant(Number("1.125")), false},
        {"a decimal too large for the field", amount, Variant(Number("123456789")), false},
        {"a whole decimal of 13 digits", wide, Variant(Number("1234567890123")), true},
        {"a fraction of 15 digits", wide, Variant(Number("12345678901.1234")), true},
        {"a fraction of 16 digits", wide, Variant(Number("123456789012.1234")), false},
        {"a decimal past 64 bits of millionths", wide, Variant(Number("9999999999999")), false},
        {"a number into a decimal", amount, Variant(std::int32_t{12}), false},
        {"a real", real, Variant(1.5), false},
        {"nothing", text, Variant(), false},
    };
}

// A value the put stores as it stands is the value the conversion gives; any other is converted
// (or refused) as before.
TEST(FieldValueTest, AValueHeldAsTheFieldHoldsItIsWhatTheConversionGives) {
    for (const HeldCase& held : HeldCases()) {
        SCOPED_TRACE(held.what);
        EXPECT_EQ(IsFieldValue(held.field, held.value), held.asItStands);
        // The conversion may throw for the remaining values, which would end the test early; the
        // next test covers their results.
        if (!held.asItStands) continue;
        const Variant coerced = CoerceFieldValue(held.field, held.value);
        // Compared apart from the value, so the test does not rest on how Variant compares values
        // of different types.
        EXPECT_EQ(coerced.Type(), held.value.Type());
        EXPECT_EQ(coerced, held.value);
    }
}

// An empty coerced value marks a refusal, so this table cannot express a conversion that succeeds
// with an empty result.
struct CoercedCase {
    const char* what;
    FieldDef field;
    Variant value;
    Variant coerced;     // what the field holds; empty when refused
    const char* reason;  // why the field refuses it
};

std::vector<CoercedCase> CoercedCases() {
    // The range is -32768 to 32767, so -32769 misses it by one. The largest 64-bit number shows
    // that the range is checked before narrowing, which could otherwise wrap into it.
    const FieldDef small = MakeField(1, "TYPE", FieldType::Int16, 2);
    const FieldDef whole = MakeField(1, "COUNT", FieldType::Int32, 4);
    const FieldDef date = MakeField(1, "DAY", FieldType::Date, 4);
    const FieldDef time = MakeField(1, "AT", FieldType::Time, 4);
    const FieldDef amount = MakeField(1, "TOTAL", FieldType::Decimal, 10, 2);
    const FieldDef wide = MakeField(1, "BALANCE", FieldType::Decimal, 19, 4);
    const Variant refused;
    return {
        {"a whole number into a small one", small, Variant(std::int32_t{-5}),
         Variant(std::int16_t{-5}), ""},
        {"a whole number too large for a small one", small, Variant(std::int32_t{40000}), refused,
         "40000 is out of range."},
        {"a long whole number too small", small, Variant(std::int64_t{-32769}), refused,
         "-32769 is out of range."},
        {"the largest long whole number", small, Variant(std::int64_t{9223372036854775807}),
         refused, "9223372036854775807 is out of range."},
        {"a small whole number into a whole one", whole, Variant(std::int16_t{5}),
         Variant(std::int32_t{5}), ""},
        {"a long whole number too large for a whole one", whole, Variant(std::int64_t{2147483648}),
         refused, "2147483648 is out of range."},
        {"a whole number into a date", date, Variant(std::int32_t{20240101}),
         Variant::FromDate(20240101), ""},
        {"a negative number into a date", date, Variant(std::int64_t{-1}), refused,
         "-1 is out of range."},
        {"a whole number into a time", time, Variant(std::int32_t{120000}),
         Variant::FromTime(120000), ""},
        {"a decimal rounded to the field's decimals", amount, Variant(Number("1.126")),
         Variant(Number("1.13")), ""},
        {"a decimal of the field's decimals", amount, Variant(Number("-99999999.99")),
         Variant(Number("-99999999.99")), ""},
        {"a decimal too large for the field", amount, Variant(Number("123456789")), refused,
         "123456789 does not fit the field."},
        {"a fraction of 16 digits", wide, Variant(Number("123456789012.1234")), refused,
         "123456789012.1234 has more than 15 significant digits."},
        {"a decimal past 64 bits of millionths", wide, Variant(Number("9999999999999")),
         Variant(Number("9999999999999")), ""},
        {"a whole number into a decimal", amount, Variant(std::int32_t{12}),
         Variant(Decimal::FromInt(12)), ""},
    };
}

// Whole numbers and decimals are converted, or refused with the reason, whatever type holds
// them.
TEST(FieldValueTest, NumbersAreConvertedOrRefusedWithTheirReason) {
    for (const CoercedCase& number : CoercedCases()) {
        SCOPED_TRACE(number.what);
        // Chooses between the two kinds of case: a refusal must throw with the right reason,
        // anything else must return the value.
        if (number.coerced.IsEmpty()) {
            try {
                CoerceFieldValue(number.field, number.value);
                // Records the failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "not refused";
            } catch (const PlatformError& e) {
                // The exception's description is reduced to its reason for this field, which is
                // the part the table holds.
                EXPECT_EQ(RefusalReason(number.field, e.Description()), number.reason);
            }
            continue;
        }
        const Variant coerced = CoerceFieldValue(number.field, number.value);
        EXPECT_EQ(coerced.Type(), number.coerced.Type());
        EXPECT_EQ(coerced, number.coerced);
    }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name.
class FieldValuePutTest : public StoreTest {};

// A row another program wrote may hold what its fields refuse: a value read from it is still
// refused when put into a field of the same shape.
TEST_F(FieldValuePutTest, AValueTheFieldRefusesIsRefusedFromAFieldOfTheSameShape) {
    // Plain SQL bypasses the field checks. The number has 34 characters, 2023 has no 29 February
    // and the total has 16 significant digits; only TYPE holds a value its field takes.
    db_.Exec(
        "INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER, ORDDATE, TYPE, TOTAL) "
        "VALUES (1, 'A NUMBER LONGER THAN 22 CHARACTERS', 20230229, 2, 1234567890123.125)");
    CompanyDatabase company(db_, errors_);
    // Both views share one definition, so source and target fields have the same shape. A put that
    // relied on matching shapes alone would let the bad values through.
    std::unique_ptr<View> read = company.OpenView(OrderHeader());
    std::unique_ptr<View> written = company.OpenView(OrderHeader());
    read->GetFields().ByName("ORDUNIQ").Put(1);
    ASSERT_TRUE(read->Read());
    // The loop expects default values after each refused put, so the record is cleared first.
    written->RecordClear();
    for (const char* name : {"ORDNUMBER", "ORDDATE", "TOTAL"}) {
        SCOPED_TRACE(name);
        const Variant value = read->GetFields().ByName(name).Value();
        Field& into = written->GetFields().ByName(name);
        // Leaving out verification does not leave out the conversion, which must still refuse the
        // value.
        EXPECT_THROW(into.PutWithoutVerification(value), PlatformError);
        // A refused put leaves the field as it was, with no part of the bad value in it.
        EXPECT_EQ(into.Value(), DefaultFieldValue(into.Def()));
    }
    // A good value from the same row goes through, which shows that the refusals above come from
    // the values and not from the way they were read.
    const Variant type = read->GetFields().ByName("TYPE").Value();
    written->GetFields().ByName("TYPE").PutWithoutVerification(type);
    EXPECT_EQ(written->GetFields().ByName("TYPE").Value(), Variant(std::int16_t{2}));
}

}  // namespace
}  // namespace storetest
