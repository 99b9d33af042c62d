/*
 * Checks a lenient JSON reader, the matching writer, and the string builder. Parse does not throw
 * on bad text: it returns what it could read and leaves its complaints in ParserErrors, which each
 * new Parse starts afresh, so they must be read before the next call. Objects arrive as
 * Dictionary, lists as Collection, and the writer turns both back into text. The tests cover
 * accepted loose forms, the partial results of broken texts, round trips and random input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RandomTexts.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "support/Collection.h"
#include "support/Dictionary.h"
#include "support/JSON.h"
#include "support/cStringBuilder.h"

namespace {

using platform::Decimal;
using platform::Variant;
using qz::Collection;
using qz::Dictionary;

// Gives null when the text did not yield an object, so callers assert on the pointer before using
// it.
std::shared_ptr<Dictionary> ParseObject(const std::string& text) {
    Variant parsed = qz::JSON::Parse(text);
    return parsed.IsObject() ? parsed.As<Dictionary>() : nullptr;
}

// Members as "key=value;" in enumeration order, values by their text.
std::string Members(const Dictionary& d) {
    // Null and empty values both print as nothing after the "=", and Booleans print as True or
    // False. The order of the members is part of what is compared.
    std::string out;
    for (int i = 0; i < d.Count(); ++i)
        out += d.KeyAt(i).ToText() + "=" + d.ItemAt(i).ToText() + ";";
    return out;
}

// One text with the members and complaints it must produce. Both are checked, since a broken text
// can still give members.
struct ReadCase {
    const char* name;
    std::string text;
    std::string members;
    std::string errors;  // "" for none
};

class JsonReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReads, GiveTheMembersReadAndTheirComplaints) {
    const ReadCase& c = GetParam();
    auto object = ParseObject(c.text);
    // The parser's complaints are added to the failure message, as they tell why no object came
    // back.
    ASSERT_NE(object, nullptr) << qz::JSON::ParserErrors();
    EXPECT_EQ(Members(*object), c.members);
    EXPECT_EQ(qz::JSON::ParserErrors(), c.errors);
}

// Reading stops at a missing value but keeps earlier members, so 'c' is absent after the bad 'b'.
// For a repeated key the first value stays. A number running into the end of the text is lost and
// leaves an empty value. Positions count from 1: in {'a':tru} the t is the sixth character; the
// unread tru} is then taken as a key of its own. Two surrogate escapes join into one four-byte
// UTF-8 character, while a lone one becomes the replacement character U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Records, JsonReads,
    ::testing::Values(
        ReadCase{"SingleQuoted", "{'viewid':'AP0006','ViewOrder':0}", "viewid=AP0006;ViewOrder=0;",
                 ""},
        ReadCase{"DoubleQuoted", "{\"viewid\":\"AP0006\",\"ViewOrder\":0}",
                 "viewid=AP0006;ViewOrder=0;", ""},
        ReadCase{"BareKeys", "{viewid:'AP0006',ViewOrder:0}", "viewid=AP0006;ViewOrder=0;", ""},
        ReadCase{"Parentheses", "( {'a':1} )", "a=1;", ""},
        ReadCase{"NoCommas", "{'a':1 'b':2}", "a=1;b=2;", ""},
        ReadCase{"Comments", "{/* c */ 'a':1 // x\n}", "a=1;", ""},
        ReadCase{"BlanksLeaveKeys", "{'my key':1}", "mykey=1;", ""},
        ReadCase{"EscapedQuote", "{'s':'it\\'s'}", "s=it's;", ""},
        ReadCase{"UnicodeEscape", "{'s':'\\u0041\\u00e9'}", "s=A\xC3\xA9;", ""},
        ReadCase{"SurrogatePair", "{'s':'\\ud83d\\ude00'}", "s=\xF0\x9F\x98\x80;", ""},
        ReadCase{"LoneSurrogate", "{'s':'\\ud83dx'}", "s=\xEF\xBF\xBDx;", ""},
        ReadCase{"UnknownEscape", "{'s':'\\q'}", "s=q;", ""},
        ReadCase{"OtherQuoteInside", "{'s':'say \"hi\"'}", "s=say \"hi\";", ""},
        ReadCase{"Exponent", "{'n':1.5E2,'m':-2e-1}", "n=150;m=-0.2;", ""},
        ReadCase{"RangeFieldRecord",
                 "{'Name':'Customer','IDX':1,'IDS':1011,'bFinder':true,'viewid':'AR0024','allowall'"
                 ":false,"
                 "'order':0,'sellist':null}",
                 "Name=Customer;IDX=1;IDS=1011;bFinder=True;viewid=AR0024;allowall=False;order=0;"
                 "sellist=;",
                 ""},
        ReadCase{"MissingValue", "{'a':1,'b':,'c':3}", "a=1;", "Type mismatch: b\r\n"},
        ReadCase{"DuplicateKey", "{'a':1,'a':2}", "a=1;",
                 "This key is already associated with an element of this collection: a\r\n"},
        ReadCase{"MissingBrace", "{'a':'x'", "a=x;", "Missing '}': {'a':'x'\r\n"},
        ReadCase{"NumberCutOff", "{'a':12", "a=;", "Missing '}': {'a':12\r\n"},
        ReadCase{"BadBoolean", "{'a':tru}", "a=False;tru}=;",
                 "Invalid Boolean at position 6 : tru}\r\nMissing '}': {'a':tru}\r\n"},
        ReadCase{"KeyWithoutColon", "{'a' 'b'}", "a=b;", "Invalid Key at position 6 : a\r\n"}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST(JsonReader, NumbersAreDecimals) {
    auto object = ParseObject("{'n':0,'d':12.25}");
    ASSERT_NE(object, nullptr);
    // Even a plain 0 is read as a Decimal, not as an integer, which matters to code that compares
    // Variants by kind.
    EXPECT_EQ(object->Item(Variant("n")), Variant(Decimal::FromInt(0)));
    EXPECT_EQ(object->Item(Variant("d")).ToDecimal(), Decimal::Parse("12.25").value());
    EXPECT_TRUE(object->Item(Variant("N")).IsEmpty());  // keys are case-sensitive
}

TEST(JsonReader, ReadsNestedObjectsAndLists) {
    auto object = ParseObject("{'f':{'viewid':'AP0006','cols':[1,2,'x']},'e':[]}");
    ASSERT_NE(object, nullptr);
    auto inner = object->Item(Variant("f")).As<Dictionary>();
    ASSERT_NE(inner, nullptr);
    auto cols = inner->Item(Variant("cols")).As<Collection>();
    ASSERT_NE(cols, nullptr);
    ASSERT_EQ(cols->Count(), 3);
    // Collection positions start at 1, so 3 is the last of three items.
    EXPECT_EQ(cols->Item(3).ToText(), "x");
    EXPECT_EQ(object->Item(Variant("e")).As<Collection>()->Count(), 0);
    EXPECT_EQ(qz::JSON::ParserErrors(), "");
}

TEST(JsonReader, ListCutOffKeepsAnEmptyItem) {
    auto list = qz::JSON::Parse("[1").As<Collection>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    // The list is kept although it was never closed, but the number cut off by the end of the text
    // is not: its item is there and empty.
    EXPECT_TRUE(list->Item(1).IsEmpty());
    EXPECT_EQ(qz::JSON::ParserErrors(), "Missing ']': [1\r\n");
}

TEST(JsonReader, MalformedTextsNeverThrow) {
    // A text must start with an object or a list. A bare number, though valid JSON elsewhere,
    // gives an empty value and the short complaint, just like blank text.
    for (std::string text : {"x", "", "   ", "]", "1"}) {
        EXPECT_TRUE(qz::JSON::Parse(text).IsEmpty()) << text;
        EXPECT_EQ(qz::JSON::ParserErrors(), "Invalid JSON") << text;
    }
    // For these only the absence of an exception is promised, not a result. The 10000 nested
    // brackets test depth, and the explicit length of 7 keeps the NUL inside the last text.
    const std::vector<std::string> broken = {
        "[tru, 1]",
        "[nul]",
        "{",
        "[",
        "{'a':[1,{'b':}]}",
        "{,,,}",
        "{'a'::1}",
        "[}]",
        "{'a':'\\u12",
        "{'a':1}}}}",
        "/*",
        "{'\\",
        std::string(5000, '[') + std::string(5000, '{'),
        std::string("{'a':\0}", 7),
    };
    for (const auto& text : broken) {
        // The cut to 20 characters keeps the failure message readable for the very long text.
        EXPECT_NO_THROW(qz::JSON::Parse(text)) << text.substr(0, 20);
    }
    qz::JSON::Parse("[tru, 1]");
    EXPECT_NE(qz::JSON::ParserErrors().find("Invalid Boolean at position 2"), std::string::npos);
    // ClearErrors empties the stored complaints without a new Parse.
    EXPECT_FALSE(qz::JSON::ClearErrors());
    EXPECT_EQ(qz::JSON::ParserErrors(), "");
}

TEST(JsonWriter, WritesCompactText) {
    auto d = std::make_shared<Dictionary>();
    d->Add(Variant("a"), Variant("x/y"));
    d->Add(Variant("b"), Variant(true));
    d->Add(Variant("c"), Variant(1.5));
    Variant value{std::shared_ptr<platform::Object>(d)};
    // The slash is written as \/, which JSON permits.
    EXPECT_EQ(qz::JSON::ToText(value), "{\"a\":\"x\\/y\",\"b\":true,\"c\":1.5}");
    EXPECT_EQ(qz::JSON::ToText(
                  Variant(std::shared_ptr<platform::Object>(std::make_shared<Dictionary>()))),
              "{}");
    EXPECT_EQ(qz::JSON::ToText(
                  Variant(std::shared_ptr<platform::Object>(std::make_shared<Collection>()))),
              "[]");
    EXPECT_EQ(qz::JSON::ToText(Variant("\xC3\xA9\t\"")), "\"\\u00E9\\t\\\"\"");
    EXPECT_EQ(qz::JSON::ToText(Variant::Null()), "null");
    Variant nested = Variant::NewArray(0, 2);
    // The row starts at 1 and the outer array at 0, yet both are written alike: lower bounds do
    // not show in the text.
    Variant row = Variant::NewArray(1, 2);
    row.ToArray()->items = {Variant(1), Variant(2)};
    nested.ToArray()->items = {row, Variant("z")};
    EXPECT_EQ(qz::JSON::ToText(nested), "[[1,2],\"z\"]");
}

TEST(JsonWriter, RoundTripsThroughTheReader) {
    auto parsed = qz::JSON::Parse("{'k':'a\\\\b\\u00e9','n':[1,2.5,true,null]}");
    std::string text = qz::JSON::ToText(parsed);
    EXPECT_EQ(text, "{\"k\":\"a\\\\b\\u00E9\",\"n\":[1,2.5,true,null]}");
    // The text is compared with itself after another trip, not with the source, because the writer
    // uses its own quotes and upper-case hex digits.
    EXPECT_EQ(qz::JSON::ToText(qz::JSON::Parse(text)), text);
}

TEST(JsonWriter, RecordsToText) {
    // In the input "|" separates records and "~" separates a name from its value. Apostrophes and
    // braces inside values are escaped in the output, and the count is written as a text. In
    // "ID~1~X" the X is a name without a value, which raises an error.
    EXPECT_EQ(qz::JSON::RecordsToText(""), "null");
    EXPECT_EQ(qz::JSON::RecordsToText("ID~A'1|ID~{x}"),
              "( {\"Records\": [\r\n{\"ID\":\"A\\'1\"},\r\n{\"ID\":\"\\u007Bx\\u007D\"}\r\n], "
              "\"RecordCount\":\"2\" } )");
    EXPECT_THROW(qz::JSON::RecordsToText("ID~1~X"), platform::PlatformError);
}

TEST(StringBuilder, GrowsByWholeChunks) {
    qz::cStringBuilder b;
    EXPECT_EQ(b.Capacity(), 0);
    // Capacity grows in steps of 8192, so one character more than that takes a second chunk, 16384
    // in all.
    b.Append(std::string(8193, 'a'));
    EXPECT_EQ(b.Length(), 8193);
    EXPECT_EQ(b.Capacity(), 16384);
    b.Remove(0, 8000);
    // Capacity shrinks to the fewest chunks that hold the text, one chunk for the 193 characters
    // left.
    b.HeapMinimize();
    EXPECT_EQ(b.Capacity(), 8192);
    EXPECT_EQ(b.Length(), 193);
    // Removing 10 characters from offset 190 would reach 200, past the length of 193. The refused
    // calls must leave the text as it was.
    EXPECT_THROW(b.Remove(190, 10), platform::PlatformError);
    EXPECT_THROW(b.Insert(194, "x"), platform::PlatformError);
    EXPECT_EQ(b.Length(), 193);
    b.Clear();
    EXPECT_EQ(b.Capacity(), 0);
}

TEST(StringBuilder, InsertsAndFinds) {
    qz::cStringBuilder b;
    b.SetTheString("Hello World");
    // Insert and Remove count from 0, but Find counts from 1 and answers 0 for no match. The "d"
    // of "Hello, World" is therefore found at 12, which equals the length.
    b.Insert(5, ",");
    EXPECT_EQ(b.toString(), "Hello, World");
    EXPECT_EQ(b.Find("d"), b.Length());
    EXPECT_EQ(b.Find("world", 0, qz::cStringBuilder::CompareMethod::Text), 8);
    EXPECT_EQ(b.Find("world"), 0);
    // The search starts at position 6, so it passes the "o" at 5 and finds the one at 9.
    EXPECT_EQ(b.Find("o", 6), 9);
    b.Remove(b.Length() - 1, 1);
    EXPECT_EQ(b.Find("d"), 0);  // the spare capacity is never matched
    b.AppendNL("!");
    EXPECT_EQ(b.toString(), "Hello, Worl!\r\n");
}

}  // namespace

namespace {

// Texts made of the reader's own characters in random order never make it throw or hang.
TEST(JsonReader, RandomTextsNeverThrow) {
    // Characters the reader reacts to lead it into its many branches far more often than arbitrary
    // letters would. A hang would show only as a test that does not finish.
    for (const std::string& text :
         RandomTexts("{}[]():,'\"\\/*tfnrue0123456789.+-Eu aZ\n", 12345, 2000, 40)) {
        EXPECT_NO_THROW(qz::JSON::Parse(text)) << text;
    }
}

}  // namespace
