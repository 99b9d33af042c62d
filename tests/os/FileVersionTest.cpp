/*
 * Checks how GetFileVersion reads the text file beside a library, named after it with .version
 * appended, and what it returns when that text is missing or unusable.
 */
#include <gtest/gtest.h>

#include "platform/os/FileVersion.h"
#include "testsupport/ScratchFolder.h"

namespace platform::os {
namespace {

TEST(FileVersionTest, ReadsTheSideFile) {
    testsupport::ScratchFolder folder;
    folder.Write("a4wapi.so", "");
    folder.Write("a4wapi.so.version",
                 "[Version]\nFileVersion=6.1.0.12\nProductVersion=6.1\nFileFlags=PreRelease\n");
    FileVersion version = GetFileVersion(folder / "a4wapi.so");
    EXPECT_EQ(version.structureVersion, "1.0");
    EXPECT_EQ(version.fileVersion, "6.1.0.12");
    // Missing numbers are filled with zeros: 6.1 becomes 6.1.0.0. The structure version and file
    // type expected here don't come from the side file.
    EXPECT_EQ(version.productVersion, "6.1.0.0");
    EXPECT_EQ(version.flags, "PreRelease");
    EXPECT_EQ(version.fileType, "Application");
}

TEST(FileVersionTest, WithoutUsableVersionGivesTheEmptyRecord) {
    testsupport::ScratchFolder folder;
    // The null entry must stay first: it tests the absence of a side file, and later rounds
    // overwrite the one left by the round before.
    const char* sideFiles[] = {
        nullptr,
        "[Version]\nFileVersion=6.1.0.12\n",                    // no product version
        "[Version]\nFileVersion=6.1\nProductVersion=6.x\n",     // not a number
        "[Version]\nFileVersion=1\nProductVersion=70000.1\n",   // above 65535
        "[Version]\nFileVersion=1\nProductVersion=1.2.3.4.5\n"  // five numbers
    };
    for (const char* side : sideFiles) {
        if (side != nullptr) folder.Write("x.so.version", side);
        FileVersion version = GetFileVersion(folder / "x.so");
        EXPECT_EQ(version.structureVersion, "0.0") << (side ? side : "none");
        EXPECT_EQ(version.productVersion, "0.0.0.0");
        // One bad field voids the whole record, even where FileVersion alone is valid, as in the
        // first text.
        EXPECT_EQ(version.fileVersion, "0.0.0.0");
    }
}

}  // namespace
}  // namespace platform::os
