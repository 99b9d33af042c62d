/*
 * Checks trimming, ASCII-only case folding and the UTF-8 helpers, with characters outside ASCII
 * mostly written as bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Text.h"

namespace {

TEST(Text, TrimsRemoveOnlyTheirSet) {
    EXPECT_EQ(platform::Trim(" \tA B\t "), "A B");
    // The default set has space and tab but no line ends; those need kWhiteSpace.
    EXPECT_EQ(platform::Trim("\r\nA\r\n"), "\r\nA\r\n");
    EXPECT_EQ(platform::Trim("\r\n A \r\n", platform::kWhiteSpace), "A");
    EXPECT_EQ(platform::TrimRight("  A  ", platform::kSpaces), "  A");
    EXPECT_EQ(platform::TrimLeft("  A  ", platform::kSpaces), "A  ");
    EXPECT_EQ(platform::Trim("   "), "");
    EXPECT_TRUE(platform::IsBlank(" \t"));
    EXPECT_FALSE(platform::IsBlank(" \t", platform::kSpaces));
}

TEST(Text, OnlyAsciiLettersFold) {
    EXPECT_EQ(platform::AsciiUpper("abc-z\xC3\xA9"), "ABC-Z\xC3\xA9");
    EXPECT_EQ(platform::AsciiLower("ABC-Z\xC3\x89"), "abc-z\xC3\x89");
    EXPECT_TRUE(platform::EqualsNoCase("Ship", "sHIP"));
    EXPECT_FALSE(platform::EqualsNoCase("\xC3\xA9", "\xC3\x89"));
    EXPECT_FALSE(platform::EqualsNoCase("ab", "abc"));
    EXPECT_LT(platform::CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(platform::CompareNoCase("b", "A"), 0);
    EXPECT_LT(platform::CompareNoCase("ab", "ABC"), 0);
    // Z and z fold together, then the second bytes of the two umlauts decide: 0xBC is above 0x9C.
    EXPECT_EQ(platform::CompareNoCase("Zürich", "zÜRICH"), 1) << "non-ASCII compares as it is";
}

TEST(Text, Utf8CountsAndCutsCharacters) {
    EXPECT_EQ(platform::Utf8Length("Z\xC3\xBCrich"), 6u);
    // The second character takes two bytes, so a prefix of 2 is three bytes long.
    EXPECT_EQ(platform::Utf8Prefix("Z\xC3\xBCrich", 2), "Z\xC3\xBC");
    EXPECT_EQ(platform::Utf8Prefix("ab", 5), "ab");
    EXPECT_EQ(platform::Utf8Prefix("ab", 0), "");
}

TEST(Text, DecodingRoundTripsAndReplacesBrokenBytes) {
    const std::string text = "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";
    std::vector<std::uint32_t> codes;
    // DecodeUtf8 moves `at` on itself, so the loop has no step of its own.
    for (std::size_t at = 0; at < text.size();) codes.push_back(platform::DecodeUtf8(text, at));
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x41, 0xFC, 0x20AC, 0x1F600}));
    std::string again;
    for (auto code : codes) platform::AppendUtf8(again, code);
    EXPECT_EQ(again, text);

    // A lone lead byte, a lone continuation byte, an overlong zero and a cut-off sequence. Each
    // moves on by one byte, so a decoding loop still comes to its end.
    for (const std::string broken : {"\xC3", "\x80", "\xC0\x80", "\xE2\x82"}) {
        std::size_t at = 0;
        EXPECT_EQ(platform::DecodeUtf8(broken, at), 0xFFFDu);
        EXPECT_EQ(at, 1u);
        EXPECT_EQ(platform::Utf8SequenceLength(broken, 0), 0u);
    }
}

}  // namespace
