#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/office/CellValue.h"

namespace platform::office {

enum class HorizontalAlign { kGeneral, kLeft, kCenter, kRight };

// How a cell is shown: its number format code ("@", "0.00", "hh:mm:ss"; empty for none)
// and its horizontal alignment.
struct CellFormat {
    std::string numberFormat;
    HorizontalAlign align = HorizontalAlign::kGeneral;
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

struct Cell {
    CellValue value;
    CellFormat format;
};

// One sheet of a workbook: cells addressed by row and column, both counted from 1, kept
// sparse. A cell exists once a value or a format was set on it.
class Worksheet {
  public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    // The cells of one row, in column order.
    using Row = std::vector<std::pair<int, Cell>>;

    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Row and column must lie within the sheet's limits (PlatformError 9 otherwise).
    void SetValue(int row, int column, CellValue value);
    void SetFormat(int row, int column, CellFormat format);
    // The cell, or nullptr when none was set.
    const Cell* Find(int row, int column) const;
    // The cell's value; empty when none was set.
    const CellValue& Value(int row, int column) const;

    // Row and column of the last used cell's row and column (as a spreadsheet's last cell);
    // 0 for an empty sheet. FirstRow/FirstColumn are the smallest used ones.
    int LastRow() const;
    int LastColumn() const;
    int FirstRow() const;
    int FirstColumn() const;
    std::size_t CellCount() const { return cellCount_; }
    // Every row that holds a cell, by row number.
    const std::map<int, Row>& Rows() const { return rows_; }

  private:
    friend class Workbook;  // renames sheets
    Cell& At(int row, int column);

    std::string name_;
    std::map<int, Row> rows_;
    std::size_t cellCount_ = 0;
};

}  // namespace platform::office
