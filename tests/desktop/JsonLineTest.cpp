/*
 * Checks the text JsonLine builds: the escapes Quote applies, and the single object ended by a
 * newline that chained Add calls and WriteTo give.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/JsonLine.h"

namespace qz::desktop {
namespace {

TEST(JsonLineTest, EscapesWhatJsonNeeds) {
    EXPECT_EQ(JsonLine::Quote("a\"b\\c\n\t\r\b\f"), "\"a\\\"b\\\\c\\n\\t\\r\\b\\f\"");
    EXPECT_EQ(JsonLine::Quote(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
    EXPECT_EQ(JsonLine::Quote("caf\xC3\xA9 / <>"), "\"caf\xC3\xA9 / <>\"");
    EXPECT_EQ(JsonLine::Quote("a\xE9"
                              "b\xC3"),
              "\"a\\ufffdb\\ufffd\"");  // Latin-1 bytes
}

TEST(JsonLineTest, WritesOneObjectPerLine) {
    std::ostringstream out;
    JsonLine()
        .Add("type", "dump")
        .Add("line", std::int64_t{3})
        .Add("allowed", false)
        .Add("cells", std::vector<std::string>{"A1", ""})
        .AddJson("state", JsonLine().Add("Text", "x").Text())
        .WriteTo(out);
    EXPECT_EQ(out.str(),
              "{\"type\":\"dump\",\"line\":3,\"allowed\":false,\"cells\":[\"A1\",\"\"],"
              "\"state\":{\"Text\":\"x\"}}\n");
    EXPECT_EQ(JsonLine().Text(), "{}");
}

}  // namespace
}  // namespace qz::desktop
