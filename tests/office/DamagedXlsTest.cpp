#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "OfficeTestData.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"
#include "testsupport/ScratchFolder.h"

// .xls files that differ from orders.xls in one to three bytes, each of which once crashed the
// desktop's import although the structural check accepted it: each is refused as damaged.
namespace platform::office {
namespace {

const char* const kDamagedFiles[] = {
    "one_byte.xls", "crash01.xls", "crash03.xls", "crash05.xls", "crash07.xls",
    "crash09.xls",  "crash11.xls", "crash13.xls", "crash15.xls", "crash17.xls",
};

class DamagedXls : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedXls, IsRefusedAsDamaged) {
    const std::string path = OfficeFixture(std::string("damaged-xls/") + GetParam());
    try {
        ImportProvider::Open(path).FirstTable();
        FAIL() << path << " was read";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.Problem(), WorkbookProblem::kCorrupt) << error.Description();
        EXPECT_EQ(error.Number(), errors::kWorkbookCorrupt);
        EXPECT_NE(
            error.Description().find("The workbook '" + path + "' is damaged and cannot be read ("),
            std::string::npos)
            << error.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedXls, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& testCase) {
                             std::string name = testCase.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace platform::office

namespace platform::office {
namespace {

// Every byte of the sheets' records of orders.xls (where each of the files above was changed)
// set to 0x00 and to 0xFF in turn: each file is read or refused with the reader's own error,
// never anything worse (under the sanitizers: no bad access).
TEST(DamagedXlsOneByte, EveryOneByteChangeOfTheSheetRecordsIsReadOrRefused) {
    const std::string sound = os::ReadWholeFile(OfficeFixture("orders.xls")).value();
    const std::size_t firstSheet = sound.find(std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8));
    const std::size_t lastEof = sound.rfind(std::string("\x0A\x00\x00\x00", 4));
    ASSERT_NE(firstSheet, std::string::npos);
    ASSERT_NE(lastEof, std::string::npos);
    testsupport::ScratchFolder folder;
    const std::string path = (folder / "changed.xls").string();
    std::size_t refused = 0;
    for (std::size_t at = firstSheet; at < lastEof + 4; ++at) {
        for (char value : {'\x00', '\xFF'}) {
            if (sound[at] == value) continue;
            std::string bytes = sound;
            bytes[at] = value;
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            try {
                ImportProvider::Open(path).FirstTable();
            } catch (const WorkbookError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace platform::office
