/*
 * Checks how the customer search turns typed text into a parameterized SELECT. The text is split
 * into words, each word becomes a LIKE pattern for the text and phone columns, and the statement
 * carries the patterns apart from its SQL. The record limit is parsed from a setting and tested by
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shiptolocations/CustomerFinderSearch.h"

namespace {

using qz::CustomerFinderSearch;
using Words = std::vector<std::string>;

// One text column and one phone column, so both halves of the condition appear; there is no extra
// filter, and the limit is 100.
CustomerFinderSearch::Statement Search(const std::string& text) {
    return CustomerFinderSearch::Select({"[IDCUST]"}, "ARCUS", {"[NAMECUST]"}, {"[TEXTPHON1]"},
                                        text, "", "1", 100);
}

TEST(CustomerFinderSearchTest, SplitsQuotedWordsOnceEachUpperCased) {
    EXPECT_EQ(CustomerFinderSearch::Words("acme  \"west coast\""), (Words{"ACME", "WEST COAST"}));
    // Duplicates are found after upper-casing: "a" and "A" count as one word, kept at its first
    // place.
    EXPECT_EQ(CustomerFinderSearch::Words(" a b  A "), (Words{"A", "B"}));
    EXPECT_EQ(CustomerFinderSearch::Words("o'neil"), (Words{"O'NEIL"}));
    EXPECT_TRUE(CustomerFinderSearch::Words(" \"\" \" \" ").empty());
}

// Text without a word ran "... WHERE  ORDER BY": now no statement runs at all.
TEST(CustomerFinderSearchTest, TextWithoutWordsGivesNoStatement) {
    for (const std::string text : {"", "   ", "\"\"", "\" \"  \"\""})
        EXPECT_TRUE(Search(text).sql.empty()) << text;
}

// The typed words were pasted into the statement; now each is a bound LIKE pattern.
TEST(CustomerFinderSearchTest, WordsAreBoundNeverPasted) {
    // Two words in two column groups need four placeholders, so the values repeat in group order.
    // The typed "%" is escaped with "!", which makes "50%" the pattern "%50!%%" and matches a real
    // percent sign.
    const auto statement = Search("o'neil 50%");
    EXPECT_EQ(statement.sql,
              "SELECT [IDCUST] FROM [ARCUS] WHERE "
              "((UPPER([NAMECUST]) LIKE ? ESCAPE '!') AND (UPPER([NAMECUST]) LIKE ? ESCAPE '!'))"
              " OR ((REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE([TEXTPHON1],' ',''),'-',''),"
              "'(',''),')',''),'.',''),'+','') LIKE ? ESCAPE '!') AND "
              "(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE([TEXTPHON1],' ',''),'-',''),"
              "'(',''),')',''),'.',''),'+','') LIKE ? ESCAPE '!')) ORDER BY 1 LIMIT 100");
    EXPECT_EQ(statement.sql.find("NEIL"), std::string::npos);
    EXPECT_EQ(statement.values, (Words{"%O'NEIL%", "%50!%%", "%O'NEIL%", "%50!%%"}));
}

TEST(CustomerFinderSearchTest, OneWordHasNoParenthesesAroundItsGroup) {
    // Without phone columns there is no OR part, and the extra filter is joined with AND in its
    // own parentheses.
    const auto statement = CustomerFinderSearch::Select({"[IDCUST]"}, "ARCUS", {"[NAMECUST]"}, {},
                                                        "acme", "[SWACTV]!=0", "1", 7);
    EXPECT_EQ(statement.sql,
              "SELECT [IDCUST] FROM [ARCUS] WHERE ((UPPER([NAMECUST]) LIKE ? ESCAPE '!')) AND "
              "([SWACTV]!=0) ORDER BY 1 LIMIT 7");
}

TEST(CustomerFinderSearchTest, MaximumRecordsOutsideOneTo32767IsOneHundred) {
    // Blanks around a number are ignored and fractions are rounded before the range check: "2.6"
    // gives 3, but "0.4" becomes 0 and falls back to 100.
    const std::vector<std::pair<std::string, int>> cases{
        {"", 100},      {"0", 100}, {"40000", 100},   {"abc", 100}, {"250", 250},
        {" 250 ", 250}, {"2.6", 3}, {"32767", 32767}, {"-5", 100},  {"0.4", 100}};
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(CustomerFinderSearch::MaximumRecords(setting), expected) << setting;
}

}  // namespace
