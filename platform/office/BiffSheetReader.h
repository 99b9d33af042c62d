#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/office/BiffGlobals.h"
#include "platform/office/BiffRecord.h"
#include "platform/office/CellValue.h"
#include "platform/office/Worksheet.h"

namespace platform::office {

// Reads the cells of one worksheet's records (from its BOF to its EOF; the records of a chart
// inside it are passed over) into a Worksheet: numbers (NUMBER, RK, MULRK), texts (LABELSST,
// LABEL, RSTRING), booleans (BOOLERR; error values stay empty) and the cached values of
// formulas (a text result from the STRING record after it); a number whose cell format shows a
// date reads as a date. Throws BiffFault for a record that does not hold what its type needs,
// a cell outside the sheet's 256 columns, or a DIMENSIONS record that is not the sheet's one
// sound range.
class BiffSheetReader {
  public:
    BiffSheetReader(const std::vector<BiffRecord>& records, const BiffGlobals& globals)
        : records_(records), globals_(globals) {}

    // Reads the records from the sheet's BOF at index on; calls cellSet after each value set
    // (which may throw to stop the read).
    void Read(std::size_t index, Worksheet& sheet, std::function<void()> cellSet);

  private:
    void ReadCell(std::size_t index);
    void ReadDimensions(const BiffRecord& record);
    void ReadMulRk(const BiffRecord& record);
    void ReadFormula(const BiffRecord& record);
    static void RequireColumn(std::uint16_t column);
    void Put(std::uint16_t row, std::uint16_t column, CellValue value);
    CellValue Number(double number, std::uint16_t cellFormat) const;
    CellValue Rk(std::uint32_t rk, std::uint16_t cellFormat) const;

    const std::vector<BiffRecord>& records_;
    const BiffGlobals& globals_;
    Worksheet* sheet_ = nullptr;
    std::function<void()> cellSet_;
    bool dimensions_ = false;
    struct Cell {
        std::uint16_t row;
        std::uint16_t column;
    };
    std::optional<Cell> formulaText_;  // a formula cell whose text is in the next STRING
};

}  // namespace platform::office
