/*
 * Exercises a registry that is kept in one text file: keys and values by root, enumeration, the
 * joined classes root, and what happens when the file cannot be saved or read. A change is written
 * to the file as part of the call that makes it, so a second Registry on the same path sees it,
 * and the tests use such a second object to tell saved state from state in memory. Calls answer
 * with the platform's error codes, while LastError holds the text that explains a failed save or a
 * corrupt file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/os/Registry.h"
#include "testsupport/ScratchFolder.h"

namespace platform::os {
namespace {

// Only the backslash separates keys; the blanks, comma and dots belong to the second key's name.
constexpr const char* kConfig = "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";

// The file does not exist until a test writes it or a change is saved. Registry objects made from
// File() within one test share it.
class RegistryTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder_ / "registry.qzr"; }
    testsupport::ScratchFolder folder_;
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveTheFile) {
    Registry registry(File());
    ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, kConfig), ERROR_SUCCESS);
    // The names and contents include what a line-based text format has to escape: quotes,
    // backslashes, line breaks, tabs and zero bytes. The explicit length 8 for "List" is needed
    // because a plain C string would stop after "one". The order matters too, as the last check
    // asks for a value by its position.
    const std::vector<std::pair<std::string, RegistryValue>> values = {
        {"Programs", RegistryValue::FromText("/opt/qz/Programs")},
        {"", RegistryValue::FromText("default \"quoted\" \\ back")},
        {"Path", RegistryValue::FromText("%HOME%/x", REG_EXPAND_SZ)},
        {"List", RegistryValue::FromText(std::string("one\0two\0", 8), REG_MULTI_SZ)},
        {"Count", RegistryValue::FromDword(10)},
        {"Order", RegistryValue::FromDwordBigEndian(0x01020304)},
        {"Blob", RegistryValue::FromBinary({0x00, 0xff, 0x0a})},
        {"Empty blob", RegistryValue::FromBinary({})},
        {"Line\nbreak", RegistryValue::FromText("tab\there\r\n")},
        {"Odd", RegistryValue::FromBinary({1, 2, 3}, REG_SZ)},  // text without its zero byte
        {"Qword", RegistryValue::FromBinary({1, 0, 0, 0, 0, 0, 0, 0}, REG_QWORD)},
    };
    for (const auto& [name, value] : values) {
        ASSERT_EQ(registry.SetValue(HKEY_LOCAL_MACHINE, kConfig, name, value), ERROR_SUCCESS);
    }
    // Made after the writes, so what it returns has come from the file and not from the first
    // object's memory.
    Registry reopened(File());
    for (const auto& [name, value] : values) {
        RegistryValue read;
        ASSERT_EQ(reopened.QueryValue(HKEY_LOCAL_MACHINE, kConfig, name, &read), ERROR_SUCCESS)
            << name;
        EXPECT_EQ(read, value) << name;
    }
    std::string name;
    // Positions count from 0: "Programs", the unnamed default value, then "Path".
    ASSERT_EQ(reopened.EnumValue(HKEY_LOCAL_MACHINE, kConfig, 2, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Path");  // values keep their creation order
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    Registry registry(File());
    ASSERT_EQ(registry.CreateKey(HKEY_CURRENT_USER, "Software\\Vantrell"), ERROR_SUCCESS);
    ASSERT_EQ(registry.SetValue(HKEY_CURRENT_USER, "SOFTWARE\\vantrell", "Mode",
                                RegistryValue::FromDword(1)),
              ERROR_SUCCESS);
    RegistryValue value;
    EXPECT_EQ(registry.QueryValue(HKEY_CURRENT_USER, "software\\VANTRELL", "MODE", &value),
              ERROR_SUCCESS);
    EXPECT_EQ(value.Dword(), 1u);
    std::string name;
    // The key is listed as CreateKey spelled it, although SetValue reached it in another case.
    ASSERT_EQ(registry.EnumKey(HKEY_CURRENT_USER, "software", 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Vantrell");
    // The roots are separate trees: the same path under another root is not found.
    EXPECT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, "Software\\Vantrell"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, MissingKeysAndValuesAnswerNotFound) {
    Registry registry(File());
    RegistryValue value;
    EXPECT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, kConfig), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.QueryValue(HKEY_LOCAL_MACHINE, kConfig, "Programs", &value),
              ERROR_FILE_NOT_FOUND);
    // SetValue does not create the key it is given; CreateKey has to come first.
    EXPECT_EQ(registry.SetValue(HKEY_LOCAL_MACHINE, kConfig, "x", RegistryValue::FromDword(1)),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.DeleteValue(HKEY_LOCAL_MACHINE, kConfig, "x"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.EnumKey(HKEY_LOCAL_MACHINE, kConfig, 0, nullptr), ERROR_FILE_NOT_FOUND);
    // A number that is no root key is told apart from a key that is merely missing.
    EXPECT_EQ(registry.OpenKey(1234, "x"), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(std::filesystem::exists(File()));  // reading creates nothing
}

TEST_F(RegistryTest, DeleteKeyNeedsAKeyWithoutSubkeys) {
    Registry registry(File());
    // One call creates the missing parents A and A\B as well.
    ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, "A\\B\\C"), ERROR_SUCCESS);
    EXPECT_EQ(registry.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B\\C"), ERROR_SUCCESS);
    EXPECT_EQ(registry.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), ERROR_SUCCESS);
    EXPECT_EQ(registry.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.DeleteKey(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
    // Deleting the last subkey leaves its parent A in place, as a fresh read of the file shows.
    EXPECT_EQ(Registry(File()).OpenKey(HKEY_LOCAL_MACHINE, "A"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EnumerationEndsWithNoMoreItemsInNameOrder) {
    Registry registry(File());
    // Created out of order on purpose: keys are listed by name, unlike values, which keep their
    // creation order.
    for (const char* key : {"Office\\16.0", "Office\\12.0", "Office\\beta"}) {
        ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS);
    }
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0;
         registry.EnumKey(HKEY_LOCAL_MACHINE, "Office", i, &name) == ERROR_SUCCESS; ++i) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"12.0", "16.0", "beta"}));
    // The loop above ends on any error; asking again at position 3, one past the last of three
    // keys, shows that it ended for the right reason.
    EXPECT_EQ(registry.EnumKey(HKEY_LOCAL_MACHINE, "Office", 3, &name), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, ClassesRootJoinsUserAndMachineClasses) {
    Registry registry(File());
    // A class that exists in neither branch is created in the machine's.
    ASSERT_EQ(registry.CreateKey(HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command"), ERROR_SUCCESS);
    EXPECT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\mailto\\shell\\open"),
              ERROR_SUCCESS);
    ASSERT_EQ(registry.CreateKey(HKEY_CURRENT_USER, "Software\\Classes\\QZ.Host"), ERROR_SUCCESS);
    ASSERT_EQ(registry.SetValue(HKEY_CLASSES_ROOT, "QZ.Host", "", RegistryValue::FromText("u")),
              ERROR_SUCCESS);
    RegistryValue value;
    ASSERT_EQ(registry.QueryValue(HKEY_CURRENT_USER, "Software\\Classes\\QZ.Host", "", &value),
              ERROR_SUCCESS);  // written where the key already was
    EXPECT_EQ(value.Text(), "u");
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; registry.EnumKey(HKEY_CLASSES_ROOT, "", i, &name) == ERROR_SUCCESS;
         ++i) {
        names.push_back(name);
    }
    // One list covers both branches. It is not in byte order, which would put the capital Q before
    // the small m.
    EXPECT_EQ(names, (std::vector<std::string>{"mailto", "QZ.Host"}));
    // Deleting through the joined root removes the key from the user's branch, where it lives.
    EXPECT_EQ(registry.DeleteKey(HKEY_CLASSES_ROOT, "QZ.Host"), ERROR_SUCCESS);
    EXPECT_EQ(registry.OpenKey(HKEY_CURRENT_USER, "Software\\Classes\\QZ.Host"),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ChangesByAnotherWriterAreSeen) {
    Registry reader(File());
    // Makes the reader look at the registry before the writer changes it, so the last check fails
    // if the reader goes on answering from what it saw here.
    EXPECT_EQ(reader.OpenKey(HKEY_USERS, "S-1"), ERROR_FILE_NOT_FOUND);
    Registry writer(File());
    ASSERT_EQ(writer.CreateKey(HKEY_USERS, "S-1"), ERROR_SUCCESS);
    EXPECT_EQ(reader.OpenKey(HKEY_USERS, "S-1"), ERROR_SUCCESS);
}

// Writes past `bytes` fail (EFBIG) while it lives, for root as well: a save that cannot be
// written, without changing permissions.
class FileSizeLimit {
  public:
    // SIGXFSZ ends the process by default, so it is ignored before the limit drops; only then does
    // an oversized write return an error instead.
    explicit FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit is lowered. The hard limit stays as it was, since a process without
        // privileges could not raise it again.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes back first, so that no write meets the low limit
    // with the signal's default action restored.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int);
};

TEST_F(RegistryTest, AFailedSaveKeepsTheFileAndForgetsTheChange) {
    Registry registry(File());
    ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, "Kept"), ERROR_SUCCESS);
    std::string before = folder_.Read("registry.qzr");
    {
        // The limit holds for the whole process, so the block keeps it to the one call that has to
        // fail.
        FileSizeLimit noRoomForTheFile(1);
        EXPECT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, "Lost"), ERROR_CANTWRITE);
    }
    EXPECT_NE(registry.LastError().find("was not saved"), std::string::npos);
    // The refused key must be gone from memory as well, or a later successful save would write it
    // after all.
    EXPECT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, "Lost"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(folder_.Read("registry.qzr"), before);
}

TEST_F(RegistryTest, AChangeThatCannotBeSavedIsForgotten) {
    Registry registry("/proc/self/qz-registry.qzr");  // no file can be made there
    EXPECT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, "Lost"), ERROR_CANTWRITE);
    EXPECT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, "Lost"), ERROR_FILE_NOT_FOUND);
}

struct CorruptCase {
    const char* text;
    const char* expected;  // part of the message
};

TEST_F(RegistryTest, ACorruptFileNamesItsLine) {
    const CorruptCase cases[] = {
        {"not a registry\n", "line 1: the file does not begin with 'QZ registry 1'"},
        {"QZ registry 1\n\"x\"=sz:\"a\"\n", "line 2: a value before the first key line"},
        {"QZ registry 1\n[HKEY_NOWHERE\\A]\n", "line 2: unknown root key 'HKEY_NOWHERE'"},
        {"QZ registry 1\n[HKEY_USERS\\A\n", "line 2: a key line must end with ']'"},
        {"QZ registry 1\n[HKEY_USERS\\A\\\\B]\n", "line 2: empty key name"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=dword:12\n", "line 3: a dword needs exactly"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=float:1\n", "line 3: unknown value type 'float'"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=sz:\"open\n", "line 3: text has no closing"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=sz:\"a\\q\"\n", "line 3: unknown escape \\q"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=binary:0g\n", "line 3: 'g' is not a hexadec"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"sz:\"a\"\n", "line 3: expected '='"},
        {"QZ registry 1\n[HKEY_USERS\\A]\n\"x\"=sz:\"a\" b\n", "line 3: unexpected text"},
    };
    for (const CorruptCase& c : cases) {
        folder_.Write("registry.qzr", c.text);
        // The constructor reports nothing about a bad file; the error comes from the first call
        // that needs its contents.
        Registry registry(File());
        EXPECT_EQ(registry.OpenKey(HKEY_USERS, "A"), ERROR_BADDB) << c.text;
        EXPECT_NE(registry.LastError().find(c.expected), std::string::npos)
            << c.text << " gave: " << registry.LastError();
        EXPECT_NE(registry.LastError().find("registry.qzr"), std::string::npos);
        EXPECT_EQ(registry.CreateKey(HKEY_USERS, "B"), ERROR_BADDB);
        EXPECT_EQ(folder_.Read("registry.qzr"), c.text);  // a corrupt file is never overwritten
    }
}

TEST_F(RegistryTest, AHandWrittenFileIsRead) {
    // Covers what a person's editor may leave: CRLF line ends, a comment, a blank line and a root
    // key in small letters.
    folder_.Write("registry.qzr",
                  "QZ registry 1\r\n; written by hand\r\n\r\n"
                  "[hkey_local_machine\\SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\"
                  "Configuration]\r\n\"SharedData\"=sz:\"/srv/qz/Shared\"\r\n");
    Registry registry(File());
    RegistryValue value;
    ASSERT_EQ(registry.QueryValue(HKEY_LOCAL_MACHINE, kConfig, "shareddata", &value),
              ERROR_SUCCESS);
    EXPECT_EQ(value.type, REG_SZ);
    EXPECT_EQ(value.Text(), "/srv/qz/Shared");
}

}  // namespace
}  // namespace platform::os
