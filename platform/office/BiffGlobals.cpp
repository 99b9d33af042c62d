/*
 * Gathers what the cells of a workbook need from the records ahead of the first sheet. The
 * constructor walks the records up to the EOF and hands each to Read, which files it by type into
 * the members; the lookups afterwards only consult these. Cells refer to shared strings and cell
 * formats by position, so both lists keep the order of the stream.
 */
#include "platform/office/BiffGlobals.h"

#include "platform/office/BiffFault.h"
#include "platform/office/BiffText.h"
#include "platform/office/DateFormats.h"

namespace platform::office {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kCellFormat = 0x00E0;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSharedStrings = 0x00FC;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint8_t kWorksheet = 0;

}  // namespace

std::vector<std::string_view> WithContinues(const std::vector<BiffRecord>& records,
                                            std::size_t index) {
    std::vector<std::string_view> parts{records.at(index).Data()};
    for (std::size_t i = index + 1; i < records.size() && records[i].Type() == kContinue; ++i)
        parts.push_back(records[i].Data());
    return parts;
}

BiffGlobals::BiffGlobals(const std::vector<BiffRecord>& records) {
    if (records.empty() || records.front().Type() != kBof)
        throw BiffFault{"the workbook stream does not start with a BOF record"};
    // For an older format nothing more is read, and the other members keep their defaults.
    biff8_ = records.front().U16(0) == kBiff8;
    if (!biff8_) return;
    // Starts after the BOF. A FILEPASS record sets encrypted_, which ends the loop without an EOF
    // having been seen; otherwise running out of records is a fault.
    for (std::size_t i = 1; i < records.size() && !encrypted_; ++i) {
        if (records[i].Type() == kEof) return;
        Read(records, i);
    }
    if (!encrypted_) throw BiffFault{"the workbook globals have no EOF record"};
}

void BiffGlobals::Read(const std::vector<BiffRecord>& records, std::size_t index) {
    const BiffRecord& record = records[index];
    switch (record.Type()) {
        case kFilePass:
            encrypted_ = true;
            break;
        case kDateMode:
            record.RequireSize(2, "DATEMODE");
            date1904_ = record.U16(0) == 1;
            break;
        case kFormat:
            formatCodes_[record.U16(0)] = BiffText({record.Data()}, 2).Read();
            break;
        case kCellFormat:
            record.RequireSize(20, "XF");
            // Every XF record is added, whatever its format, because skipping one would shift the
            // index of those after it.
            cellFormats_.push_back(record.U16(2));
            break;
        case kBoundSheet:
            // Byte 5 is the sheet type; the name starts at 6 and bytes 0 to 3 hold the stream
            // offset of the sheet's BOF.
            if (record.U8(5) == kWorksheet)
                sheets_.push_back({BiffText({record.Data()}, 6).ReadShort(), record.U32(0)});
            break;
        case kSharedStrings:
            ReadSharedStrings(records, index);
            break;
        default:
            break;
    }
}

void BiffGlobals::ReadSharedStrings(const std::vector<BiffRecord>& records, std::size_t index) {
    BiffText text(WithContinues(records, index), 4);
    const std::uint32_t unique = text.Dword();
    sharedStrings_.clear();
    // The count comes from the stream, so no space is reserved for it. Each text takes at least
    // three bytes, so a count that is too high ends in a BiffFault once the parts are used up.
    for (std::uint32_t i = 0; i < unique; ++i) sharedStrings_.push_back(text.Read());
}

const std::string& BiffGlobals::SharedString(std::uint32_t index) const {
    if (index >= sharedStrings_.size())
        throw BiffFault{"a cell names a shared string that does not exist"};
    return sharedStrings_[index];
}

// A format code given in the workbook takes precedence over the built-in meaning of the same
// number. An unknown cell format counts as no date instead of a fault.
bool BiffGlobals::ShowsDate(std::uint16_t cellFormat) const {
    if (cellFormat >= cellFormats_.size()) return false;
    const std::uint16_t format = cellFormats_[cellFormat];
    const auto code = formatCodes_.find(format);
    return code != formatCodes_.end() ? IsDateFormatCode(code->second)
                                      : IsBuiltInDateFormat(format);
}

}  // namespace platform::office
