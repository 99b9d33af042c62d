/*
 * Damages a sound .xls file in memory and expects ImportProvider to refuse the result as corrupt,
 * with a description that names the damage. Layout locates the structures in the unharmed bytes,
 * one entry of kDamages spoils them, and the parameterised test writes the outcome to a scratch
 * folder and opens it. The sound fixtures must pass RequireSoundXls, so a check that refuses
 * everything fails here too. The last test covers a path with a NUL inside.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "OfficeTestData.h"
#include "platform/office/CompoundFileCheck.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"
#include "testsupport/ScratchFolder.h"

// Crafted .xls files, made by damaging a sound one: the structural check refuses each before
// the reader reads it.
namespace platform::office {
namespace {

constexpr std::size_t kSector = 512;

// Lowest byte first. The casts to unsigned char matter where char is signed: 0xFF would widen to
// 0xFFFFFFFF and spoil the higher bytes.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
void Put32(std::string& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(value >> (8 * i));
}
void Put16(std::string& b, std::size_t at, std::uint16_t value) {
    b[at] = static_cast<char>(value);
    b[at + 1] = static_cast<char>(value >> 8);
}

// Where things lie in the sound fixture (a version 3 file whose workbook stream is kept, in
// one piece, in the mini stream).
struct Layout {
    // Sector n starts at (n + 1) * 512 because the header fills the first 512 bytes, so directory
    // sector 2 would start at byte 1536.
    explicit Layout(const std::string& b) {
        fat = (U32(b, 76) + 1) * kSector;
        directorySector = U32(b, 48);
        directory = (directorySector + 1) * kSector;
        miniFat = (U32(b, 60) + 1) * kSector;
        // The explicit length keeps the zero bytes, at the first of which the string would
        // otherwise end. These are a BOF record's type 0x0809 and length 16, then version 0x0600.
        const std::string bof("\x09\x08\x10\x00\x00\x06", 6);
        workbook = b.find(bof);
    }
    // Offset of the first BIFF record of a type in the workbook stream.
    std::size_t Record(const std::string& b, std::uint16_t type) const {
        // A record is a two-byte type, a two-byte data length and the data, hence the step of 4
        // plus the length. Needs a valid workbook offset, which the test asserts before any damage
        // is applied.
        for (std::size_t at = workbook; at + 4 <= b.size(); at += 4 + U16(b, at + 2))
            if (U16(b, at) == type) return at;
        return std::string::npos;
    }
    // Byte offsets into the file, except directorySector, a sector number that also indexes the
    // FAT.
    std::size_t fat, directorySector, directory, miniFat, workbook;
};

struct Damage {
    const char* name;
    std::function<void(std::string&, const Layout&)> apply;
    const char* detail;  // what the refusal must name
};

// Directory entries take 128 bytes, so directory + 128 is the second one. Within it the name
// length lies at 64, the left sibling at 68 and the stream size at 120. Names are UTF-16 in a
// 64-byte field, their length counted in bytes, so both 80 and the odd 7 are impossible.
const Damage kDamages[] = {
    {"SectorSizeOfTheOtherVersion", [](std::string& b, const Layout&) { Put16(b, 30, 12); },
     "sector size"},
    {"MiniSectorSize", [](std::string& b, const Layout&) { Put16(b, 32, 9); }, "mini sector size"},
    {"FatChainLoops",
     [](std::string& b, const Layout& at) {
         // A FAT entry holds the number of the next sector in four bytes; here the directory's
         // first sector follows itself.
         Put32(b, at.fat + 4 * at.directorySector, static_cast<std::uint32_t>(at.directorySector));
     },
     "chain loops"},
    {"FatChainPointsOutsideTheFile",
     [](std::string& b, const Layout& at) {
         Put32(b, at.fat + 4 * at.directorySector, 0x00FFFF00);
     },
     "outside the file"},
    {"FatSectorOutsideTheFile", [](std::string& b, const Layout&) { Put32(b, 76, 0x7FFFFF); },
     "outside the file"},
    {"MiniFatChainLoops", [](std::string& b, const Layout& at) { Put32(b, at.miniFat, 0); },
     "chain loops"},
    {"NameLongerThanItsField",
     [](std::string& b, const Layout& at) { Put16(b, at.directory + 128 + 64, 80); },
     "bad name length"},
    {"OddNameLength",
     [](std::string& b, const Layout& at) { Put16(b, at.directory + 128 + 64, 7); },
     "bad name length"},
    {"LinkToAMissingEntry",
     [](std::string& b, const Layout& at) { Put32(b, at.directory + 128 + 68, 4000); },
     "does not exist"},
    {"StreamLongerThanItsChain",
     [](std::string& b, const Layout& at) { Put32(b, at.directory + 128 + 120, 4000); },
     "longer than its chain"},
    {"RecordPastTheStreamEnd",
     [](std::string& b, const Layout& at) { Put16(b, at.workbook + 2, 4000); },
     "past the end of the workbook stream"},
    {"SheetNamePastItsRecord",
     [](std::string& b, const Layout& at) {
         // The record's data starts with a four-byte position and two bytes of options, so byte 6
         // is the name's character count, raised here to 255.
         b[at.Record(b, 0x0085) + 4 + 6] = static_cast<char>(0xFF);
     },
     "sheet name"},
    {"SharedStringsPastTheirRecords",
     [](std::string& b, const Layout& at) { Put32(b, at.Record(b, 0x00FC) + 4 + 4, 0x7FFFFFFF); },
     "shared string"},
    {"CutShort", [](std::string& b, const Layout&) { b.resize(1024); }, "outside the file"},
};

class CraftedXls : public ::testing::TestWithParam<Damage> {};

TEST_P(CraftedXls, RefusedAsDamagedBeforeTheLibraryReadsIt) {
    std::string bytes = os::ReadWholeFile(OfficeFixture("orders.xls")).value();
    // Must be built before the damage, which may overwrite the very header fields it reads.
    const Layout layout(bytes);
    ASSERT_NE(layout.workbook, std::string::npos);
    GetParam().apply(bytes, layout);
    testsupport::ScratchFolder folder;
    const auto path = (folder / "crafted.xls").string();
    std::ofstream(path, std::ios::binary) << bytes;
    try {
        ImportProvider::Open(path);
        // FAIL returns from the test, so a file that opens without an exception can't pass
        // unnoticed.
        FAIL() << "the crafted file was read";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.Problem(), WorkbookProblem::kCorrupt) << error.Description();
        EXPECT_NE(error.Description().find(GetParam().detail), std::string::npos)
            << error.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, CraftedXls, ::testing::ValuesIn(kDamages),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(XlsStructure, SoundFixturesPass) {
    for (const char* name : {"orders.xls", "dates1904.xls"}) {
        const std::string path = OfficeFixture(name);
        EXPECT_NO_THROW(RequireSoundXls(path, os::ReadWholeFile(path).value())) << name;
    }
}

// A path cut at a NUL would name another file than the one whose extension was checked.
TEST(XlsStructure, PathWithANulInsideIsRefused) {
    testsupport::ScratchFolder folder;
    const std::string real = (folder / "orders").string();
    std::filesystem::copy_file(OfficeFixture("orders.xlsx"), real);
    for (const char* extension : {".xlsx", ".xls"}) {
        // The NUL is added as a counted string, since a literal "\0" would append nothing. A C
        // call given this path would stop there and reach the existing file real.
        const std::string path = real + std::string(1, '\0') + extension;
        try {
            ImportProvider::Open(path);
            FAIL() << "opened " << real << " through a path with a NUL inside";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.Problem(), WorkbookProblem::kFileNotFound) << error.Description();
        }
        EXPECT_FALSE(os::FileExists(path));
    }
}

}  // namespace
}  // namespace platform::office
