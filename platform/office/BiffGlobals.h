#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/office/BiffRecord.h"

namespace platform::office {

// A worksheet of the workbook: its name and where its records start in the stream.
struct BiffSheet {
    std::string name;
    std::size_t offset = 0;
};

// What the globals of a BIFF8 workbook stream tell the cells: the worksheets in tab order
// (chart and macro sheets left out), the shared strings, which cell formats show a date and
// the date system. Reading stops at a password (the records after it are encrypted).
// Throws BiffFault for a record that does not hold what its type needs.
class BiffGlobals {
  public:
    explicit BiffGlobals(const std::vector<BiffRecord>& records);

    // False for a stream of an older format (Excel 5.0/95 and before).
    bool IsBiff8() const { return biff8_; }
    bool Encrypted() const { return encrypted_; }
    bool Date1904() const { return date1904_; }
    const std::vector<BiffSheet>& Sheets() const { return sheets_; }
    // The shared string at index; BiffFault past the last one.
    const std::string& SharedString(std::uint32_t index) const;
    // Whether the cell format at index shows its number as a date or time.
    bool ShowsDate(std::uint16_t cellFormat) const;

  private:
    void Read(const std::vector<BiffRecord>& records, std::size_t index);
    void ReadSharedStrings(const std::vector<BiffRecord>& records, std::size_t index);

    bool biff8_ = false;
    bool encrypted_ = false;
    bool date1904_ = false;
    std::vector<BiffSheet> sheets_;
    std::vector<std::string> sharedStrings_;
    std::map<std::uint16_t, std::string> formatCodes_;
    std::vector<std::uint16_t> cellFormats_;  // number format of each cell format, in order
};

// The data of the record at index and of the CONTINUE records right after it.
std::vector<std::string_view> WithContinues(const std::vector<BiffRecord>& records,
                                            std::size_t index);

}  // namespace platform::office
