#include <gtest/gtest.h>

#include <string>

#include "OfficeTestData.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/WorkbookError.h"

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
