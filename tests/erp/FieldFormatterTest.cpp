/*
 * Checks both directions between stored values and screen text. Locale turns dates, times and
 * numbers into text and reads typed dates and numbers back, refusing what does not fit its format.
 * FieldFormatter builds on a field's type, decimals and presentation, and FreeField supplies such
 * fields without a database table. No installation or sign-on is needed here.
 */
#include <gtest/gtest.h>

#include "platform/base/PlatformError.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Locale.h"

namespace erptest {
namespace {

using namespace platform;
using namespace platform::erp;
using store::FieldType;

TEST(LocaleTest, FixedDefaultForms) {
    const Locale& locale = Locale::Default();
    EXPECT_EQ(locale.FormatDate(20261217), "12/17/2026");
    // 0 stands for "no date" and shows as empty text. In the other direction a blank entry parses
    // to 0, which is a valid result and differs from the missing value returned for a bad date.
    EXPECT_EQ(locale.FormatDate(0), "");
    EXPECT_EQ(locale.FormatTime(130509), "13:05:09");
    EXPECT_EQ(locale.ParseDate("02/29/2024"), 20240229);
    EXPECT_EQ(locale.ParseDate(" "), 0);
    // 2024 is a leap year, so 29 February passes above while 30 February is refused: the day is
    // checked against the month, not just against 31.
    EXPECT_FALSE(locale.ParseDate("02/30/2024").has_value());
    EXPECT_FALSE(locale.ParseDate("2024-02-01").has_value());
    // Halves round away from zero: 0.5 without decimals gives 1, and 0.25 with one decimal gives
    // 0.3, where rounding to even would give 0 and 0.2. A negative value that rounds to zero loses
    // its sign, so -0.001 shows as 0.00.
    struct Case {
        const char* value;
        int decimals;
        bool grouping;
        const char* text;
    } cases[] = {{"1234567.891", 2, true, "1,234,567.89"},
                 {"-1234.5", 2, true, "-1,234.50"},
                 {"0.5", 0, true, "1"},
                 {"-0.001", 2, true, "0.00"},
                 {"999", 3, true, "999.000"},
                 {"1234567", 0, false, "1234567"},
                 {"0.25", 1, true, "0.3"}};
    for (const Case& c : cases)
        EXPECT_EQ(locale.FormatNumber(*Decimal::Parse(c.value), c.decimals, c.grouping), c.text)
            << c.value;
}

// Typed numbers: group separators only before groups of three, one decimal point.
TEST(LocaleTest, ParsesOnlyNumbersInItsFormat) {
    // The decimals are counted as typed, so "25.500" has the value 25.5 but reports 3. Blanks
    // around a number are accepted, blanks inside it are not. "1000,000" fails because four digits
    // stand before the first separator, and the last entry fails although its form is right,
    // having twenty digits.
    struct Case {
        const char* text;
        const char* value;  // nullptr: refused
        int decimals;
    } cases[] = {{"25", "25", 0},
                 {" 1,234.5 ", "1234.5", 1},
                 {"1,234,567.891", "1234567.891", 3},
                 {"-1,000", "-1000", 0},
                 {"1000", "1000", 0},
                 {".5", "0.5", 1},
                 {"0.00001", "0.00001", 5},
                 {"25.500", "25.5", 3},
                 {"1,0", nullptr, 0},
                 {"1,0,0", nullptr, 0},
                 {"1,00", nullptr, 0},
                 {"1,0000", nullptr, 0},
                 {",100", nullptr, 0},
                 {"1000,000", nullptr, 0},
                 {"1,000,00", nullptr, 0},
                 {"1.000,5", nullptr, 0},
                 {"1.2.3", nullptr, 0},
                 {"1 000", nullptr, 0},
                 {"+5", nullptr, 0},
                 {"--5", nullptr, 0},
                 {"1e3", nullptr, 0},
                 {"abc", nullptr, 0},
                 {"-", nullptr, 0},
                 {".", nullptr, 0},
                 {"", nullptr, 0},
                 {"12345678901234567890", nullptr, 0}};
    for (const Case& c : cases) {
        const std::optional<TypedNumber> number = Locale::Default().ParseNumber(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(number.has_value()) << c.text;
            // Refused texts have no number to look at, so the checks below are skipped.
            continue;
        }
        // An ASSERT, because the next lines dereference the result.
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(number->value, *Decimal::Parse(c.value)) << c.text;
        EXPECT_EQ(number->decimals, c.decimals) << c.text;
    }
}

TEST(FieldFormatterTest, FormatsByTypeAndPresentation) {
    FieldFormatter formatter(Locale::Default());
    // Nothing is attached yet, and asking for text then is an error and not an empty string.
    EXPECT_THROW(formatter.FormattedText(), PlatformError);
    FreeField amount;
    amount.Create(FieldType::Decimal, 6);
    amount.SetSize(19);
    amount.SetDecimals(3);
    amount.SetValue(*Decimal::Parse("-12345.5"));
    formatter.Attach(amount);
    EXPECT_EQ(formatter.FormattedText(), "-12,345.500");
    // The formatter's own setting wins over the 3 decimals of the field. With the plain option the
    // separator goes too, so -12,345.500 becomes -12345.50.
    formatter.SetDecimals(2);
    formatter.SetOption(FieldFormatter::kPlainNumber, true);
    EXPECT_EQ(formatter.FormattedText(), "-12345.50");
    amount.SetValue(0);
    formatter.Attach(amount);
    // With this option a zero amount gives empty text instead of 0.00.
    formatter.SetOption(FieldFormatter::kBlankWhenZero, true);
    EXPECT_EQ(formatter.FormattedText(), "");

    FreeField date;
    date.Create(FieldType::Date, 6);
    date.SetValue(Variant::FromDate(20260102));
    formatter.Attach(date);
    EXPECT_EQ(formatter.FormattedText(), "01/02/2026");

    FreeField include;
    include.Create(FieldType::Bool, 6);
    include.SetPresentation(store::kPresentList);
    include.AppendListEntry(0, "No");
    // The arguments are position, value and text, so "Yes" goes in front and "No" moves to index
    // 1. The formatter looks up by value and not by position: the value 1 gives "Yes" although
    // index 1 holds "No".
    include.InsertListEntry(0, 1, "Yes");
    include.SetValue(1);
    formatter.Attach(include);
    EXPECT_EQ(formatter.FormattedText(), "Yes");
    EXPECT_EQ(include.Def().list[1].text, "No");
}

// A minus sign aligns left and its absence aligns right, with blanks filling up to the width.
// Successive places use up the text in turn: 5551234567 is split into 555, 123 and 4567 while
// brackets, blank and dash are copied from the mask. In "%-2C%%" the C of ABC has no place and is
// dropped, and the doubled percent sign gives a single one.
TEST(FieldFormatterTest, MaskApplication) {
    struct Case {
        const char* mask;
        const char* text;
        const char* result;
    } cases[] = {{"%-12C", "ORD1", "ORD1        "},
                 {"%6N", "42", "    42"},
                 {"(%3N) %3N-%4N", "5551234567", "(555) 123-4567"},
                 {"%-2C%%", "ABC", "AB%"},
                 {"%-4C", "", "    "}};
    for (const Case& c : cases) EXPECT_EQ(FieldFormatter::ApplyMask(c.mask, c.text), c.result);
}

TEST(FreeFieldTest, PutsAreCheckedAndDefinitionsCopied) {
    FreeField field;
    field.Create(FieldType::Text, 6);
    field.SetName("OELINECOMP");
    field.SetSize(4);
    field.SetValue("ABCD");
    // Five characters do not fit size 4. The refused put must leave the earlier value in place, as
    // the next line checks.
    EXPECT_THROW(field.SetValue("ABCDE"), PlatformError);
    EXPECT_EQ(field.Value().ToText(), "ABCD");
    FreeField number;
    number.Create(FieldType::Int16, 6);
    EXPECT_THROW(number.SetValue("twelve"), PlatformError);

    store::FieldDef salesperson;
    salesperson.name = "SALESPER1";
    salesperson.description = "Salesperson 1";
    salesperson.type = FieldType::Text;
    salesperson.size = 8;
    salesperson.presentation = store::kPresentMask;
    salesperson.mask = "%-8C";
    FreeField copy;
    // The name is set before the copy to show that CopyDefinition keeps the field's own name while
    // it takes over description, size and presentation.
    copy.SetName("SALESPEOPL");
    copy.CopyDefinition(salesperson);
    EXPECT_EQ(copy.Name(), "SALESPEOPL");
    EXPECT_EQ(copy.Description(), "Salesperson 1");
    EXPECT_EQ(copy.Size(), 8);
    EXPECT_EQ(copy.Presentation(), store::kPresentMask);
}

}  // namespace
}  // namespace erptest
