/*
 * Puts one unreadable, oversized, encrypted or absent workbook at a time in front of the import
 * and checks that opening it is refused. BadCases() pairs a function that makes the file with the
 * error expected; the files' bytes are mostly prepared while the tests are listed and written only
 * when a test calls make. Most cases start from the one-cell workbook kGood and spoil a single
 * thing, so the refusal can be traced to that one change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "OfficeTestData.h"
#include "XlsxBuilder.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"
#include "testsupport/ScratchFolder.h"

namespace platform::office {
namespace {

const XlsxParts kGood = OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");

// A file that cannot be read gives an empty string, and one shorter than the wanted length comes
// back whole, so a missing fixture shows up as a failing case and not here.
std::string Prefix(const std::string& path, std::size_t bytes) {
    return platform::os::ReadWholeFile(path).value_or("").substr(0, bytes);
}

// A compound file header followed by the directory names of a password-protected package.
std::string EncryptedPackageFile() {
    // The header fills the first 512 bytes and each directory entry 128, so the finished file has
    // 512 + 2 * 128 = 768 bytes.
    std::string file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.resize(512, '\0');
    for (std::string name : {"EncryptionInfo", "EncryptedPackage"}) {
        // Names are stored two bytes a character, low byte first. The braces matter: with
        // parentheses the string would be c copies of the zero byte.
        for (char c : name) file += std::string{c, '\0'};
        // Pads the entry to 128 bytes after its name is in: EncryptionInfo takes 2 * 14 = 28
        // bytes, which leaves 100 zeros.
        file.resize(file.size() + 128 - 2 * name.size(), '\0');
    }
    return file;
}

// The count is the total including the parts of kGood, which stay in front so that the file is
// still a real workbook. A count below the number of those parts adds nothing.
std::vector<ZipEntry> ManyEntries(std::size_t count) {
    std::vector<ZipEntry> entries = kGood.Entries();
    for (std::size_t i = entries.size(); i < count; ++i)
        entries.push_back({"filler/" + std::to_string(i), "", true});
    return entries;
}

struct BadCase {
    std::string name;
    std::string fileName;
    // Runs inside the test with the full path of fileName; it may leave the path without a file,
    // as the Missing case does.
    std::function<void(const std::filesystem::path&)> make;
    WorkbookProblem problem;
    std::string detail;  // a text the error must name
    // Cases that leave this out run under the default limits.
    WorkbookLimits limits = {};
};

std::vector<BadCase> BadCases() {
    auto text = [](std::string content) {
        // Captures the content by value because the function runs long after this call has
        // returned.
        return [content](const std::filesystem::path& path) {
            std::ofstream(path, std::ios::binary) << content;
        };
    };
    auto zip = [](std::vector<ZipEntry> entries) {
        return [entries](const std::filesystem::path& path) { WriteZip(path, entries); };
    };
    // Low limits let ordinary small workbooks cross them: kGood is expected to pass 600 bytes in
    // total, and the third cell, C1, is one more than the two allowed.
    WorkbookLimits smallTotal;
    smallTotal.maxTotalBytes = 600;
    WorkbookLimits fewCells;
    fewCells.maxCells = 2;
    return {
        {"Missing", "none.xlsx", [](const auto&) {}, WorkbookProblem::kFileNotFound, "none.xlsx"},
        {"OtherExtension", "orders.csv", text("ORDNUMBER\n1\n"), WorkbookProblem::kNotAWorkbook,
         ".xlsx and .xls"},
        {"TextAsXlsx", "text.xlsx", text("ORDNUMBER;CUSTOMER\n"), WorkbookProblem::kNotAWorkbook,
         "text.xlsx"},
        {"EmptyFile", "empty.xls", text(""), WorkbookProblem::kNotAWorkbook, "empty.xls"},
        {"ZipWithoutWorkbook", "other.xlsx", zip({{"readme.txt", "hello"}}),
         WorkbookProblem::kNotAWorkbook, "other.xlsx"},
        {"TruncatedZip", "cut.xlsx",
         [](const auto& path) {
             WriteZip(path, kGood.Entries());
             // The half has to be in memory before the next line opens the same path, since
             // opening with trunc empties the file. A zip keeps its directory at the end, so the
             // cut loses it while the start still looks like a zip.
             std::string half = Prefix(path.string(), std::filesystem::file_size(path) / 2);
             std::ofstream(path, std::ios::binary | std::ios::trunc) << half;
         },
         WorkbookProblem::kCorrupt, "damaged"},
        {"TruncatedXls", "cut.xls", text(Prefix(OfficeFixture("orders.xls"), 1536)),
         WorkbookProblem::kCorrupt, "damaged"},
        {"ZipBombByEntries", "many.xlsx", zip(ManyEntries(10001)), WorkbookProblem::kTooLarge,
         "10001 entries"},
        {"ZipBombByRatio", "bomb.xlsx",
         zip(kGood.EntriesWith("xl/worksheets/sheet1.xml", std::string(5u << 20, ' '))),
         WorkbookProblem::kTooLarge, "compressed beyond"},
        {"PastTotalSize", "big.xlsx", zip(kGood.Entries()), WorkbookProblem::kTooLarge,
         "too many bytes", smallTotal},
        {"PastCellCount", "cells.xlsx",
         zip(OneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c "
                      "r=\"C1\"><v>3</v></c></row>")
                 .Entries()),
         WorkbookProblem::kTooLarge, "more than 2 cells", fewCells},
        {"EncryptedZipEntry", "locked.xlsx",
         [](const auto& path) {
             auto entries = kGood.Entries();
             // One locked part is enough for the whole workbook to count as encrypted; the other
             // entries stay readable.
             entries.back().encrypt = true;
             WriteZip(path, entries);
         },
         WorkbookProblem::kEncrypted, "password"},
        {"EncryptedPackageAsXlsx", "secret.xlsx", text(EncryptedPackageFile()),
         WorkbookProblem::kEncrypted, "password"},
        {"EncryptedPackageAsXls", "secret.xls", text(EncryptedPackageFile()),
         WorkbookProblem::kEncrypted, "password"},
        {"BrokenSheetXml", "xml.xlsx",
         zip(kGood.EntriesWith("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>")),
         WorkbookProblem::kCorrupt, "xl/worksheets/sheet1.xml"},
        {"MissingSheetPart", "part.xlsx", zip(kGood.EntriesWith("xl/worksheets/sheet1.xml", "")),
         WorkbookProblem::kCorrupt, "xl/worksheets/sheet1.xml is missing"},
        {"MissingSharedString", "sst.xlsx",
         zip(OneSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>").Entries()),
         WorkbookProblem::kCorrupt, "shared string"},
        {"BadCellReference", "ref.xlsx",
         zip(OneSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>").Entries()),
         WorkbookProblem::kCorrupt, "XFE1"},
        {"NotANumber", "nan.xlsx",
         zip(OneSheet("<row r=\"1\"><c r=\"A1\"><v>twelve</v></c></row>").Entries()),
         WorkbookProblem::kCorrupt, "holds no number"},
    };
}

class BadWorkbooks : public ::testing::TestWithParam<BadCase> {};

// Open alone has to throw, before a table is asked for. Another type of exception is not caught
// here and fails the test too.
TEST_P(BadWorkbooks, RefuseWithAClearErrorAndNothingRead) {
    const BadCase& test = GetParam();
    testsupport::ScratchFolder folder;
    const auto path = folder / test.fileName;
    test.make(path);
    try {
        ImportProvider::Open(path.string(), test.limits);
        // FAIL records the failure and returns, so it does not end up in the catch below.
        FAIL() << "the workbook was read";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.Problem(), test.problem) << error.Description();
        EXPECT_NE(error.Description().find(test.detail), std::string::npos) << error.Description();
        EXPECT_EQ(error.Source(), "Workbook");
    }
}

// The name field becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadWorkbooks, ::testing::ValuesIn(BadCases()),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace platform::office
