#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderRow.h"
#include "screens/stockreorder/ReorderRowCheck.h"

namespace platform::office {
class Worksheet;
}
namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

class MSXL;
class StockReorderScreen;
struct DisplayField;

// The reorder worksheet kept as a workbook: File > Save writes the selection and options to the
// sheet "Options" and every grid row to the sheet "Items" in front of it; File > Open reads such
// a workbook back. Open checks the whole workbook first (the "Items" sheet, its columns, every
// row and the criteria, as if typed) and changes the screen only when all of it is usable.
class ReorderWorksheet {
  public:
    explicit ReorderWorksheet(StockReorderScreen& screen) : screen_(screen) {}

    // True when the workbook was saved (the worksheet then counts as unchanged).
    bool Save();
    void Open();

  private:
    // One labelled row of the Options sheet: column 1 to 3.
    struct OptionRow {
        int row = 0;
        std::string label;
        std::string from;
        std::string to;
        platform::Variant value;  // column 2 as a value
    };
    // What an opened workbook holds, checked before the screen changes.
    struct Opened {
        std::string path;
        std::vector<ReorderRow> rows;
        std::vector<OptionRow> ranges;
        std::vector<OptionRow> options;
        bool rowLimit = false;
    };

    // Saving.
    int WriteCriteriaSheet(platform::office::Worksheet& sheet, int row);
    int WriteOptionsSheet(platform::office::Worksheet& sheet, int row);
    void WriteItemsSheet(platform::office::Worksheet& sheet);
    static void WriteRangeValue(platform::office::Worksheet& sheet, int row, int column,
                                const platform::ui::AccpacFieldEditControl& control);
    static void WriteCell(platform::office::Worksheet& sheet, int row, int column,
                          const DisplayField& field, const std::string& text);

    // Opening.
    bool ReadWorkbook(MSXL& msxl, Opened& opened);
    std::map<int, int> ColumnMap(const platform::office::Worksheet& sheet) const;
    bool ReadRows(const platform::office::Worksheet& sheet, const std::map<int, int>& columns,
                  Opened& opened);
    static std::vector<OptionRow> Block(const platform::office::Worksheet& sheet,
                                        const std::string& caption);
    bool OptionsUsable(Opened& opened);
    bool CriteriaUsable(Opened& opened);
    ReorderOptions OptionsOf(const Opened& opened);
    TypedReorderRow TypedRow(const platform::office::Worksheet& sheet,
                             const std::map<int, int>& columns, int row) const;
    void RefuseRow(const std::string& sheet, int row, const std::string& reason);
    void Apply(const Opened& opened);
    void ApplyRanges(const Opened& opened);
    void ApplyOptions(const Opened& opened);
    void QueueError(const std::string& text);

    StockReorderScreen& screen_;
};

}  // namespace qz
