/*
 * Exercises the file helpers against a real scratch folder, covering both success and the failures
 * a caller must be able to tell apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/FileSystem.h"
#include "testsupport/ScratchFolder.h"

namespace platform::os {
namespace {

TEST(FileSystemTest, CreatesNestedFoldersAndReportsAFileInTheWay) {
    testsupport::ScratchFolder folder;
    EXPECT_TRUE(CreateFolders(folder / "a/b/c"));
    EXPECT_TRUE(FolderExists(folder / "a/b/c"));
    EXPECT_TRUE(CreateFolders(folder / "a/b"));  // already there
    folder.Write("file", "x");
    std::string error;
    EXPECT_FALSE(CreateFolders(folder / "file/sub", &error));
    // The message has to name the path that couldn't be made.
    EXPECT_NE(error.find("file/sub"), std::string::npos);
}

TEST(FileSystemTest, AtomicWriteReplacesWholeAndKeepsPermissions) {
    testsupport::ScratchFolder folder;
    folder.Write("a.txt", "old");
    ::chmod((folder / "a.txt").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(folder / "a.txt", "new content"));
    EXPECT_EQ(folder.Read("a.txt"), "new content");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "a.txt").c_str(), &info), 0);
    // The mask strips the file type bits. Mode 0640 was set beforehand because a replacement file
    // created with the common default of 0644 would then show up.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "missing/a.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
    }
    // Counted after the failed write as well, so neither attempt may leave anything beside a.txt.
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST(FileSystemTest, TempFilesAreNewAndDistinct) {
    testsupport::ScratchFolder folder;
    auto first = CreateTempFile(folder.Path(), "log", ".txt");
    auto second = CreateTempFile(folder.Path(), "log", ".txt");
    // Both results are dereferenced below, so the test must stop if either is empty.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(FileExists(*first));
    EXPECT_EQ(first->extension(), ".txt");
    EXPECT_FALSE(CreateTempFile(folder / "missing", "log"));
    // An empty result, as opposed to an empty string, sets a missing file apart from one without
    // content.
    EXPECT_FALSE(ReadWholeFile(folder / "missing.txt"));
    EXPECT_FALSE(CanReadFile(folder.Path()));
}

}  // namespace
}  // namespace platform::os
