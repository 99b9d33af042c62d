/*
 * Turns the records of one sheet into cell values. Read follows the BOF and EOF nesting and passes
 * the records of the outer level to ReadCell, which decodes by type; values then go through Put,
 * the one place that writes to the worksheet and calls cellSet_. Numbers pass through Number or
 * Rk, which consult the globals for date formats. A formula with a text result takes two steps:
 * ReadFormula notes the cell in formulaText_ and the following STRING record fills it. dimensions_
 * is not cleared between reads, so each sheet needs its own reader.
 */
#include "platform/office/BiffSheetReader.h"

#include <bit>

#include "platform/office/BiffFault.h"
#include "platform/office/BiffText.h"
#include "platform/office/DateFormats.h"

namespace platform::office {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRichLabel = 0x00D6;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint32_t kSheetRows = 65536;
constexpr std::uint16_t kSheetColumns = 256;
constexpr std::uint16_t kSpecialResult = 0xFFFF;

enum FormulaResult : std::uint8_t {
    kTextResult = 0,
    kBoolResult = 1,
    kErrorResult = 2,
    kEmptyText = 3
};

}  // namespace

void BiffSheetReader::Read(std::size_t index, Worksheet& sheet, std::function<void()> cellSet) {
    sheet_ = &sheet;
    cellSet_ = std::move(cellSet);
    if (index >= records_.size() || records_[index].Type() != kBof)
        throw BiffFault{"a sheet does not start at a BOF record"};
    int depth = 0;
    for (std::size_t i = index; i < records_.size(); ++i) {
        const std::uint16_t type = records_[i].Type();
        // The sheet's own BOF makes the depth 1 and an embedded chart's makes it 2, so the chart's
        // records are skipped. The chart's EOF brings it back to 1; only the sheet's own EOF
        // reaches 0 and ends the read.
        if (type == kBof) ++depth;
        if (type == kEof && --depth == 0) return;
        if (depth == 1) ReadCell(i);
    }
    throw BiffFault{"a sheet has no EOF record"};
}

void BiffSheetReader::ReadCell(std::size_t index) {
    const BiffRecord& record = records_[index];
    switch (record.Type()) {
        case kDimensions:
            ReadDimensions(record);
            break;
        case kNumber:
            record.RequireSize(14, "NUMBER");
            // Cell records share their start: row at 0, column at 2, cell format at 4.
            Put(record.U16(0), record.U16(2), Number(record.F64(6), record.U16(4)));
            break;
        case kRk:
            record.RequireSize(10, "RK");
            Put(record.U16(0), record.U16(2), Rk(record.U32(6), record.U16(4)));
            break;
        case kMulRk:
            ReadMulRk(record);
            break;
        case kLabelSst:
            record.RequireSize(10, "LABELSST");
            Put(record.U16(0), record.U16(2),
                CellValue::FromText(globals_.SharedString(record.U32(6))));
            break;
        case kLabel:
        case kRichLabel:
            record.RequireAtLeast(9, "LABEL");
            Put(record.U16(0), record.U16(2),
                CellValue::FromText(BiffText({record.Data()}, 6).Read()));
            break;
        case kBoolErr:
            record.RequireSize(8, "BOOLERR");
            // A nonzero byte 7 says that byte 6 is an error code, not a boolean; the empty value
            // is then dropped by Put.
            Put(record.U16(0), record.U16(2),
                record.U8(7) == 0 ? CellValue::FromBool(record.U8(6) != 0) : CellValue());
            break;
        case kFormula:
            ReadFormula(record);
            break;
        case kString:
            if (formulaText_) {
                // Copied and cleared first, so the text is used once; a STRING with no formula
                // waiting is ignored.
                const Cell cell = *formulaText_;
                formulaText_.reset();
                Put(cell.row, cell.column,
                    CellValue::FromText(BiffText(WithContinues(records_, index)).Read()));
            }
            break;
        default:
            break;
    }
}

// The sheet's one used range: first and last row and column, the last ones past the range.
void BiffSheetReader::ReadDimensions(const BiffRecord& record) {
    record.RequireSize(14, "DIMENSIONS");
    if (dimensions_) throw BiffFault{"a sheet has two DIMENSIONS records"};
    dimensions_ = true;
    // The range is checked but not kept. The ends are exclusive, so 65536 rows and 256 columns are
    // still allowed, as is an empty range.
    const std::uint32_t firstRow = record.U32(0), pastRow = record.U32(4);
    const std::uint16_t firstColumn = record.U16(8), pastColumn = record.U16(10);
    if (firstRow > pastRow || pastRow > kSheetRows || firstColumn > pastColumn ||
        pastColumn > kSheetColumns)
        throw BiffFault{"a DIMENSIONS record names a range outside the sheet"};
}

void BiffSheetReader::ReadMulRk(const BiffRecord& record) {
    record.RequireAtLeast(12, "MULRK");
    const std::size_t size = record.Data().size();
    // The data is row and first column (4 bytes), 6 bytes a cell and the last column (2 bytes).
    // Three cells from column 2 take 24 bytes: (24 - 6) / 6 = 3, and the last column must be 4, as
    // 4 + 1 = 2 + 3.
    const std::size_t count = (size - 6) / 6;
    const std::uint16_t first = record.U16(2);
    if ((size - 6) % 6 != 0 || record.U16(size - 2) + 1u != first + count)
        throw BiffFault{"a MULRK record has a wrong length"};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + 6 * i;
        Put(record.U16(0), static_cast<std::uint16_t>(first + i),
            Rk(record.U32(at + 2), record.U16(at)));
    }
}

// The value the formula had when the workbook was saved.
void BiffSheetReader::ReadFormula(const BiffRecord& record) {
    record.RequireAtLeast(20, "FORMULA");
    const std::uint16_t row = record.U16(0), column = record.U16(2);
    // Drops a formula still waiting for its text, so that a later STRING cannot land in the wrong
    // cell.
    formulaText_.reset();
    // These are the top two bytes of the result at 6. 0xFFFF there would make the double a NaN, so
    // it can mark a result that is not a number.
    if (record.U16(12) != kSpecialResult) {
        Put(row, column, Number(record.F64(6), record.U16(4)));
        return;
    }
    switch (record.U8(6)) {
        case kTextResult:
            // Put would check the column only when the STRING arrives, which may not happen.
            RequireColumn(column);
            formulaText_ = Cell{row, column};
            break;
        case kBoolResult:
            Put(row, column, CellValue::FromBool(record.U8(8) != 0));
            break;
        case kEmptyText:
            Put(row, column, CellValue::FromText(""));
            break;
        default:
            break;  // an error value: no value
    }
}

void BiffSheetReader::RequireColumn(std::uint16_t column) {
    if (column >= kSheetColumns) throw BiffFault{"a cell lies past the sheet's last column"};
}

// The column is checked before the empty test, so even a cell without a value must lie inside the
// sheet. A 16-bit row cannot pass the 65536 rows. Record positions count from 0 and the
// worksheet's from 1, so 0, 0 is set as 1, 1.
void BiffSheetReader::Put(std::uint16_t row, std::uint16_t column, CellValue value) {
    RequireColumn(column);
    if (value.IsEmpty()) return;
    sheet_->SetValue(row + 1, column + 1, std::move(value));
    cellSet_();
}

CellValue BiffSheetReader::Number(double number, std::uint16_t cellFormat) const {
    if (globals_.ShowsDate(cellFormat)) {
        // A number that gives no date stays a plain number, even under a date format.
        if (auto date = SerialToCellDate(number, globals_.Date1904()))
            return CellValue::FromDate(date->date, date->time);
    }
    auto value = CellValue::NumberFromDouble(number);
    if (!value) throw BiffFault{"a cell holds no number"};
    return *value;
}

// An RK number: a 30-bit integer or the high 30 bits of a double, either perhaps in hundredths.
CellValue BiffSheetReader::Rk(std::uint32_t rk, std::uint16_t cellFormat) const {
    const bool hundredths = (rk & 1) != 0;
    if ((rk & 2) != 0) {
        // The signed shift drops the two flag bits and keeps the sign. For example 49383 has both
        // flags set: 49383 >> 2 is 12345, in hundredths 123.45.
        const std::int32_t whole = static_cast<std::int32_t>(rk) >> 2;
        // A plain integer becomes a decimal directly, without passing through a double.
        if (!hundredths && !globals_.ShowsDate(cellFormat))
            return CellValue::FromDecimal(Decimal::FromInt(whole));
        return Number(hundredths ? whole / 100.0 : whole, cellFormat);
    }
    // With the flags cleared, the value forms the upper half of the double and the lower half is
    // zero: 0x3FF00000 gives 1.0, and 0x3FF00001 gives 0.01.
    const double number = std::bit_cast<double>(static_cast<std::uint64_t>(rk & ~3u) << 32);
    return Number(hundredths ? number / 100 : number, cellFormat);
}

}  // namespace platform::office
