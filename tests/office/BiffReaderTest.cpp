/*
 * Builds a small BIFF8 workbook stream in memory and reads one cell of it back, so a test can
 * state a cell record byte by byte. Le, Record and Cell make the pieces, Stream puts the globals
 * before a single sheet, and ReadA1 runs the splitter, the globals and the sheet reader in the
 * order the import data needs. One table of records lists the values expected, a second one the
 * faults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "OfficeTestData.h"
#include "platform/office/BiffFault.h"
#include "platform/office/BiffGlobals.h"
#include "platform/office/BiffRecord.h"
#include "platform/office/BiffSheetReader.h"

// The BIFF8 reader on workbook streams built record by record: every cell record the import
// reads, and the faults it refuses.
namespace platform::office {
namespace {

using officetest::Number;

// Writes the low bytes of the value, lowest first: Le(0x20AC, 2) gives AC 20. Higher bytes are
// dropped without notice, and bytes may be 8 at most because a wider shift is undefined.
std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// The length field has two bytes and counts the data only, so the end record with no data is 0A 00
// 00 00. Data over 65535 bytes would get a wrong length.
std::string Record(std::uint16_t type, const std::string& data) {
    return Le(type, 2) + Le(data.size(), 2) + data;
}

// Row and column count from 0 here, while Worksheet counts from 1: Cell(0, 0, 0) is read back as
// row 1, column 1. The format is an index into the XF records of Globals.
std::string Cell(int row, int column, int format) {
    return Le(row, 2) + Le(column, 2) + Le(format, 2);
}

// XF 0 shows General, XF 1 the built-in date format 14.
std::string Globals(std::size_t sheetOffset) {
    const std::string xf(16, '\0');
    // Strings with zero bytes inside are given their length, as with the 7 bytes of the sheet's
    // name: length 5, a flag byte and five letters. Without it the text would end at the first
    // zero.
    return Record(0x0809, Le(0x0600, 2) + Le(0x0005, 2) + std::string(12, '\0')) +
           Record(0x00E0, Le(0, 2) + Le(0, 2) + xf) + Record(0x00E0, Le(0, 2) + Le(14, 2) + xf) +
           Record(0x0085, Le(sheetOffset, 4) + Le(0, 2) + std::string("\x05\x00Sheet", 7)) +
           // SST: "ab" whole, then "cd" whose second character goes on, two bytes wide, in a
           // CONTINUE record.
           Record(0x00FC, Le(2, 4) + Le(2, 4) + Le(2, 2) + '\0' + "ab" + Le(2, 2) + '\0' + "c") +
           Record(0x003C, std::string("\x01", 1) + Le(0x20AC, 2)) + Record(0x000A, "");
}

// A workbook stream of one sheet holding the records.
std::string Stream(const std::string& sheetRecords) {
    // The globals must hold the offset of the sheet that follows them. That offset takes four
    // bytes whatever its value, so a first build with 0 already has the final length.
    const std::size_t size = Globals(0).size();
    return Globals(size) + Record(0x0809, Le(0x0600, 2) + Le(0x0010, 2) + std::string(12, '\0')) +
           sheetRecords + Record(0x000A, "");
}

// Row and column count from 1 and name the cell to return; the default is A1. Faults of the
// readers pass through to the caller.
CellValue ReadA1(const std::string& sheetRecords, int row = 1, int column = 1) {
    const std::string stream = Stream(sheetRecords);
    const auto records = SplitBiffRecords(stream);
    const BiffGlobals globals(records);
    // An ASSERT cannot be used in a function that returns a value, so at(0) below is what stops a
    // stream without sheets.
    EXPECT_EQ(globals.Sheets().size(), 1u);
    // The globals give a byte offset but the sheet reader wants a record index. The search has no
    // end check: it relies on Stream placing a record exactly at that offset.
    std::size_t first = 0;
    while (records[first].Offset() != globals.Sheets().at(0).offset) ++first;
    Worksheet sheet("Sheet");
    BiffSheetReader(records, globals).Read(first, sheet, [] {});
    return sheet.Value(row, column);
}

struct CellCase {
    const char* name;
    std::string records;
    CellValue value;
};

const std::string kXf0 = Cell(0, 0, 0);

// Built when the tests are listed: a Decimal is not made during static initialization.
const std::vector<CellCase>& CellCases() {
    // The low two bits of an RK value say how to read it: 2 marks an integer, 1 a division by 100.
    // So (1999 << 2) | 3 is 1999 / 100 = 19.99, and with both bits clear 0x3FE00000 is the upper
    // half of the double 0.5. A formula result whose top two bytes are FF FF is no number: its
    // lowest byte is 0 for a text, which follows in the next record, and 1 for a boolean, held in
    // the third byte.
    static const std::vector<CellCase> cases = {
        {"Number", Record(0x0203, kXf0 + Le(0x4029000000000000, 8)), Number("12.5")},
        {"RkInteger", Record(0x027E, kXf0 + Le((1236u << 2) | 2, 4)), Number("1236")},
        {"RkHundredths", Record(0x027E, kXf0 + Le((1999u << 2) | 3, 4)), Number("19.99")},
        {"RkDouble", Record(0x027E, kXf0 + Le(0x3FE00000, 4)), Number("0.5")},
        {"RkDate", Record(0x027E, Cell(0, 0, 1) + Le((46373u << 2) | 2, 4)),
         CellValue::FromDate(20261217)},
        {"SharedString", Record(0x00FD, kXf0 + Le(0, 4)), CellValue::FromText("ab")},
        {"SharedStringAcrossContinue", Record(0x00FD, kXf0 + Le(1, 4)),
         CellValue::FromText("c\xE2\x82\xAC")},
        {"LabelTwoBytesWide",
         Record(0x0204, kXf0 + Le(2, 2) + "\x01" + Le(0xC4, 2) + Le(0x20AC, 2)),
         CellValue::FromText("\xC3\x84\xE2\x82\xAC")},
        {"BoolTrue", Record(0x0205, kXf0 + "\x01" + std::string(1, '\0')),
         CellValue::FromBool(true)},
        {"ErrorValueIsEmpty", Record(0x0205, kXf0 + "\x07\x01"), CellValue()},
        {"FormulaNumber",
         Record(0x0006, kXf0 + Le(0x4004000000000000, 8) + Le(0, 2) + Le(0, 4) + Le(0, 2)),
         Number("2.5")},
        {"FormulaText",
         Record(0x0006, kXf0 + Le(0xFFFF000000000000, 8) + Le(0, 2) + Le(0, 4) + Le(0, 2)) +
             Record(0x0207, Le(3, 2) + '\0' + "abc"),
         CellValue::FromText("abc")},
        {"FormulaBool",
         Record(0x0006, kXf0 + Le(0xFFFF000000010001, 8) + Le(0, 2) + Le(0, 4) + Le(0, 2)),
         CellValue::FromBool(true)},
    };
    return cases;
}

class BiffCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(BiffCells, ReadAsTheImportNeedsThem) {
    const CellValue value = ReadA1(GetParam().records);
    EXPECT_EQ(value, GetParam().value)
        << static_cast<int>(value.GetKind()) << " " << value.ToVariant().ToText();
}

INSTANTIATE_TEST_SUITE_P(Records, BiffCells, ::testing::ValuesIn(CellCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BiffCellsMulRk, SetsOneCellAColumn) {
    // Row 0, first column 1, then a format and an RK value for each cell, and last column 2.
    // Counted from 1 the cells are in columns 2 and 3.
    const std::string mulrk = Record(0x00BD, Le(0, 2) + Le(1, 2) + Le(0, 2) + Le((7u << 2) | 2, 4) +
                                                 Le(0, 2) + Le((8u << 2) | 2, 4) + Le(2, 2));
    EXPECT_EQ(ReadA1(mulrk, 1, 2), Number("7"));
    EXPECT_EQ(ReadA1(mulrk, 1, 3), Number("8"));
}

struct FaultCase {
    const char* name;
    std::string records;
    const char* detail;
};

// The bounds are the first row and the row after the last, then the same for columns, so this one
// describes A1 alone in 14 bytes.
const std::string kDimensions =
    Record(0x0200, Le(0, 4) + Le(1, 4) + Le(0, 2) + Le(1, 2) + Le(0, 2));

// Must stay below kXf0 and kDimensions, which are initialized in the order they are written here.
// The stream has shared strings 0 and 1, so index 2 is missing; columns run from 0 to 255, so 256
// is the first one outside; and the MULRK case names columns 1 to 9 but carries one cell.
const FaultCase kFaultCases[] = {
    {"DimensionsOfAWrongLength", Record(0x0200, Le(0, 4) + Le(1, 4) + Le(0, 2)), "DIMENSIONS"},
    {"DimensionsPastTheSheet",
     Record(0x0200, Le(1, 4) + Le(0xAAAA0016, 4) + Le(0xAAAA, 2) + Le(0xAAAA, 2) + Le(0, 2)),
     "outside the sheet"},
    {"TwoDimensions", kDimensions + kDimensions, "two DIMENSIONS"},
    {"RkOfAWrongLength", Record(0x027E, kXf0 + Le(2, 2)), "RK"},
    {"MissingSharedString", Record(0x00FD, kXf0 + Le(2, 4)), "shared string"},
    {"PastTheLastColumn", Record(0x027E, Cell(0, 256, 0) + Le(2, 4)), "last column"},
    {"MulRkColumnsNotItsLength",
     Record(0x00BD, Le(0, 2) + Le(1, 2) + Le(0, 2) + Le(2, 4) + Le(9, 2)), "MULRK"},
    {"LabelPastItsRecord", Record(0x0204, kXf0 + Le(40, 2) + '\0' + "ab"), "past the end"},
};

class BiffFaults : public ::testing::TestWithParam<FaultCase> {};

// A fault may come from any step of ReadA1; the test asks only that its text holds the detail.
TEST_P(BiffFaults, AreRefusedNamingTheFault) {
    try {
        ReadA1(GetParam().records);
        FAIL() << "read";
    } catch (const BiffFault& fault) {
        EXPECT_NE(fault.what.find(GetParam().detail), std::string::npos) << fault.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BiffFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace platform::office
