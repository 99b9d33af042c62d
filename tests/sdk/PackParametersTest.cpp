/*
 * Checks the packed text that carries named parameters between screens: one line per pair, key and
 * value split by an equals sign. PackParameters escapes the characters that have a meaning in this
 * format, and GetPackedParameter finds a key at the start of a line and undoes the escapes. The
 * tests pin down the exact packed text as well as the round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ACCPACSystemManager.h"

namespace {

using platform::VariantArray;
using platform::sdk::ACCPACSystemManager;

TEST(PackParametersTest, RoundTripsEveryEscapedCharacter) {
    struct Case {
        std::string key;
        std::string value;
        std::string packedLine;
    };
    // An equals sign becomes \eq, a line break becomes a backslash and a zero digit, and a
    // backslash is doubled. The MIX value already contains \eq and \0 as plain text; only the
    // doubled backslash tells them apart from real escapes when unpacking.
    const Case cases[] = {
        {"KEY", "ORD000123", "KEY=ORD000123\n"},
        {"KEY", "", "KEY=\n"},
        {"PATH", "C:\\Data\\x", "PATH=C:\\\\Data\\\\x\n"},
        {"FILTER", "A=B", "FILTER=A\\eqB\n"},
        {"TEXT", "line1\nline2", "TEXT=line1\\0line2\n"},
        {"MIX", "\\eq=\\0\n", "MIX=\\\\eq\\eq\\\\0\\0\n"},
        {"K=1", "v", "K\\eq1=v\n"},
    };
    for (const auto& c : cases) {
        const std::string packed = ACCPACSystemManager::PackParameters({c.key}, {c.value});
        EXPECT_EQ(packed, c.packedLine) << c.key;
        // A start value that no case uses, so the empty value in the second case must really have
        // been written.
        std::string value = "unchanged";
        ASSERT_TRUE(ACCPACSystemManager::GetPackedParameter(packed, c.key, value)) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

TEST(PackParametersTest, SeveralPairsAndKeysThatStartALineOnly) {
    const std::string packed =
        ACCPACSystemManager::PackParameters({"CUSTOMER", "KEY"}, {"1200", "XKEY=1"});
    EXPECT_EQ(packed, "CUSTOMER=1200\nKEY=XKEY\\eq1\n");
    std::string value;
    EXPECT_TRUE(ACCPACSystemManager::GetPackedParameter(packed, "KEY", value));
    EXPECT_EQ(value, "XKEY=1");
    // The tail of CUSTOMER is not a key, and neither is XKEY, which occurs only inside a value.
    EXPECT_FALSE(ACCPACSystemManager::GetPackedParameter(packed, "USTOMER", value));
    EXPECT_FALSE(ACCPACSystemManager::GetPackedParameter(packed, "XKEY", value));
    EXPECT_FALSE(ACCPACSystemManager::GetPackedParameter("", "KEY", value));
}

TEST(PackParametersTest, ArraysWithDifferentBoundsPackToNothing) {
    // Both arrays hold one element but count from 0 and from 1, so their bounds differ and nothing
    // is packed. Once the lower bounds agree, the pair is packed as usual.
    VariantArray keys{0, {platform::Variant("KEY")}};
    VariantArray values{1, {platform::Variant("1")}};
    EXPECT_EQ(ACCPACSystemManager::PackParameters(keys, values), "");
    values.lowerBound = 0;
    EXPECT_EQ(ACCPACSystemManager::PackParameters(keys, values), "KEY=1\n");
    EXPECT_EQ(ACCPACSystemManager::PackParameters({"A", "B"}, {"1"}), "");
}

}  // namespace
