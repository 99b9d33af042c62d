/*
 * Exercises the registry class against a registry kept in a scratch file, so the machine's own
 * settings play no part. Tests seed keys directly through the underlying registry, aim the class
 * at a key and value by setting its public fields, then call it and look at both the result and
 * the fields it changed. ValueType works in both directions: a read sets it, and a write takes the
 * type from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryTypes.h"
#include "platform/os/RegistryValue.h"
#include "support/cRegistry.h"
#include "testsupport/ScratchFolder.h"

namespace {

namespace os = platform::os;
using platform::Variant;

class cRegistryTest : public ::testing::Test {
  protected:
    // Declaration order matters: the registry file lies in dir and reg works on registry, so each
    // must be built after the one it uses and destroyed before it.
    testsupport::ScratchFolder dir;
    os::Registry registry{dir.Path() / "registry.dat"};
    qz::cRegistry reg{registry};

    // Writes past the class under test, so a read is not checked against the class's own writing.
    void Put(const std::string& key, const std::string& name, const os::RegistryValue& value) {
        ASSERT_EQ(registry.CreateKey(os::HKEY_LOCAL_MACHINE, key), os::ERROR_SUCCESS);
        ASSERT_EQ(registry.SetValue(os::HKEY_LOCAL_MACHINE, key, name, value), os::ERROR_SUCCESS);
    }
    // Only sets fields; nothing is looked up until a method is called.
    void Point(const std::string& key, const std::string& name) {
        reg.ClassKey = os::HKEY_LOCAL_MACHINE;
        reg.SectionKey = key;
        reg.ValueKey = name;
    }
};

TEST_F(cRegistryTest, ReadsValuesByType) {
    // Needed for the Expand value: a variable that is set is replaced, while one that is not set
    // stays in the text with its percent signs.
    setenv("QZ_SUPPORT_TEST_ROOT", "/opt/qz", 1);
    Put("SOFTWARE\\Vendor", "Path", os::RegistryValue::FromText("C:\\Programs"));
    Put("SOFTWARE\\Vendor", "Expand",
        os::RegistryValue::FromText("%QZ_SUPPORT_TEST_ROOT%\\x %NOSUCHVAR%", os::REG_EXPAND_SZ));
    Put("SOFTWARE\\Vendor", "Count", os::RegistryValue::FromDword(42));
    Put("SOFTWARE\\Vendor", "Big", os::RegistryValue::FromDwordBigEndian(0x01020304));
    // The length is given because the text holds zero characters; without it the string would end
    // after "a".
    Put("SOFTWARE\\Vendor", "Multi",
        os::RegistryValue::FromText(std::string("a\0b\0", 4), os::REG_MULTI_SZ));
    Put("SOFTWARE\\Vendor", "Raw", os::RegistryValue::FromBinary({1, 2, 3}));
    struct ReadCase {
        const char* name;
        Variant expected;
        std::int32_t type;
    };
    const std::vector<ReadCase> cases = {
        {"Path", Variant("C:\\Programs"), 1},
        {"Expand", Variant("/opt/qz\\x %NOSUCHVAR%"), 2},
        {"Count", Variant(42), 4},
        {"Big", Variant(0x01020304), 5},
        {"Multi", Variant(std::string("a\0b\0", 4)), 7},
        {"Raw", Variant(platform::Bytes{1, 2, 3}), 3},
    };
    for (const auto& c : cases) {
        Point("SOFTWARE\\Vendor", c.name);
        // Value must be read before ValueType is checked, since the read is what sets the type.
        EXPECT_EQ(reg.Value(), c.expected) << c.name;
        EXPECT_EQ(reg.ValueType, c.type) << c.name;
    }
}

TEST_F(cRegistryTest, MissingKeysAndValuesAnswerDefault) {
    Put("SOFTWARE\\Vendor", "Path", os::RegistryValue::FromText("x"));
    Point("SOFTWARE\\Vendor", "Missing");
    reg.Default = Variant("dflt");
    // A failed read must leave the type alone, so it is set to a known number first.
    reg.ValueType = 4;
    EXPECT_EQ(reg.Value(), Variant("dflt"));
    EXPECT_EQ(reg.ValueType, 4);
    EXPECT_TRUE(reg.KeyExists());
    reg.SectionKey = "SOFTWARE\\Nobody";
    EXPECT_FALSE(reg.KeyExists());
    // Starts with stale contents to show that enumerating a missing key counts as success and
    // still clears the list and the count.
    std::vector<std::string> names = {"stale"};
    int count = -1;
    EXPECT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.empty());
}

TEST_F(cRegistryTest, EnumeratesSubkeysAndValues) {
    Put("SOFTWARE\\Microsoft\\Office\\14.0", "v", os::RegistryValue::FromText("x"));
    Put("SOFTWARE\\Microsoft\\Office\\16.0", "v", os::RegistryValue::FromText("x"));
    Point("SOFTWARE\\Microsoft\\Office", "");
    std::vector<std::string> names;
    int count = 0;
    ASSERT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"14.0", "16.0"}));
    reg.SectionKey = "SOFTWARE\\Microsoft\\Office\\14.0";
    ASSERT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(names, std::vector<std::string>{"v"});
}

TEST_F(cRegistryTest, WritesByValueType) {
    // Nothing has created this key, so the first SetValue has to make it.
    Point("SOFTWARE\\Written", "Text");
    reg.ValueType = static_cast<std::int32_t>(os::REG_SZ);
    reg.SetValue(Variant("%A%x"));  // the second "%" stands two characters further on
    EXPECT_EQ(reg.Value(), Variant("%A%x"));
    EXPECT_EQ(reg.ValueType, static_cast<std::int32_t>(os::REG_EXPAND_SZ));
    reg.ValueKey = "Plain";
    reg.ValueType = static_cast<std::int32_t>(os::REG_SZ);
    // The two percent signs stand next to each other with no name between them, so the value stays
    // plain text.
    reg.SetValue(Variant("100%%"));
    // Called only to refresh ValueType from what was stored.
    reg.Value();
    EXPECT_EQ(reg.ValueType, static_cast<std::int32_t>(os::REG_SZ));
    reg.ValueKey = "Number";
    reg.ValueType = static_cast<std::int32_t>(os::REG_DWORD);
    reg.SetValue(Variant(7));
    EXPECT_EQ(reg.Value(), Variant(7));
    reg.ValueKey = "Bytes";
    reg.ValueType = static_cast<std::int32_t>(os::REG_BINARY);
    // The binary type takes bytes only; text is refused, not converted.
    EXPECT_THROW(reg.SetValue(Variant("text")), platform::PlatformError);
    reg.SetValue(Variant(platform::Bytes{9, 8}));
    EXPECT_EQ(reg.Value(), Variant(platform::Bytes{9, 8}));
    reg.ValueKey = "Number";
    EXPECT_TRUE(reg.DeleteValue());
    // The value is already gone, and deleting a missing value throws where reading one would
    // answer the default.
    EXPECT_THROW(reg.DeleteValue(), platform::PlatformError);
}

TEST_F(cRegistryTest, CreatesAndDeletesKeys) {
    Point("SOFTWARE\\A\\B", "");
    EXPECT_TRUE(reg.CreateKey());
    EXPECT_TRUE(reg.KeyExists());
    reg.SectionKey = "SOFTWARE\\A";
    try {
        reg.DeleteKey();  // it still has a subkey
        FAIL();
    } catch (const platform::PlatformError& e) {
        EXPECT_EQ(e.Number(), qz::cRegistry::kErrorRegistry);
        EXPECT_EQ(e.Source(), "QZ.cRegistry");
    }
    // Once the subkey is named itself, it has no children and can go.
    reg.SectionKey = "SOFTWARE\\A\\B";
    EXPECT_TRUE(reg.DeleteKey());
    EXPECT_FALSE(reg.KeyExists());
}

TEST_F(cRegistryTest, RegistersAFileAssociation) {
    // The path comes with blanks around it; the command below must hold it trimmed and in quotes,
    // followed by the quoted "%1" for the file being opened.
    reg.CreateEXEAssociation(" C:\\qz\\viewer.exe ", "QZ.Log", "QZ log", "qzl", "", true, "", false,
                             "", false, "", 0);
    // An empty value name addresses the key's default value, where the command, the menu text and
    // the icon are kept.
    Point("SOFTWARE\\Classes\\QZ.Log\\shell\\open\\command", "");
    EXPECT_EQ(reg.Value(), Variant("\"C:\\qz\\viewer.exe\" \"%1\""));
    reg.SectionKey = "SOFTWARE\\Classes\\QZ.Log\\shell\\print";
    EXPECT_EQ(reg.Value(), Variant("&Print"));
    reg.SectionKey = "SOFTWARE\\Classes\\.qzl";
    EXPECT_EQ(reg.Value(), Variant("QZ.Log"));
    reg.SectionKey = "SOFTWARE\\Classes\\QZ.Log\\DefaultIcon";
    EXPECT_EQ(reg.Value(), Variant("\"C:\\qz\\viewer.exe\",0"));
}

// The bytes change places end for end: 01 02 03 04 becomes 04 03 02 01.
TEST(cRegistryHelpers, SwapEndian) { EXPECT_EQ(qz::cRegistry::SwapEndian(0x01020304), 0x04030201); }

}  // namespace
