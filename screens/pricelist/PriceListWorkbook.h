#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "frame/ScreenServices.h"

namespace platform::office {
class Worksheet;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class Control;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class RangeModule;
class RangeSelectByControls;
struct PriceListColumns;

// The price list as a workbook: "Items" holds the grid (row 1 the column names), "Customer",
// after it, the header and the selection that made the list. Open checks the workbook before
// the screen is reset, then reads the rows, the header and the selection back.
class PriceListWorkbook {
  public:
    // The header controls written to and read from "Customer".
    struct Header {
        platform::ui::AccpacFieldEditControl& customer;
        platform::ui::AccpacFieldEditControl& customerName;
        platform::ui::AccpacFieldEditControl& currency;
        platform::ui::AccpacFieldEditControl& priceList;
        platform::ui::AccpacFieldEditControl& priceDate;
        platform::ui::AccpacFieldEditControl& includeUnits;
    };
    // What the workbook reads and writes.
    struct Context {
        const ScreenServices& services;
        AccpacConnection& connection;
        RangeModule& range;
        const RangeSelectByControls& selectBy;
        const PriceListColumns& columns;
        platform::ui::AccpacDataSource& order;  // the scratch order header (its price date)
        Header header;
        // The captions that label the rows of "Customer".
        const platform::ui::Control& customerFrame;
        const platform::ui::Control& rangeFrame;
        const platform::ui::Control& criteriaButton;
        std::string className;
    };
    // What opening asks of the screen.
    struct Steps {
        std::function<bool()> currencyShown;
        // The Reset Defaults command; false when the container or the user stopped it.
        std::function<bool()> reset;
        // Empties the grid and keeps it from edits.
        std::function<void()> clearGrid;
        std::function<void()> clearHeader;
        std::function<void()> refreshHeaderNames;
    };
    // Price date caption, "(None)", and the messages of a workbook without "Items" or without
    // a known column (path, sheet).
    struct Texts {
        std::string priceDate;
        std::string none;
        std::string noItemsSheet;
        std::string noItemsColumn;
    };

    PriceListWorkbook(Context context, Steps steps, Texts texts)
        : c_(std::move(context)), steps_(std::move(steps)), texts_(std::move(texts)) {}

    // True once the workbook is written; false when the user cancelled or it failed (shown).
    bool Save();
    // True once a workbook was read into the screen; false when the user cancelled, the
    // workbook cannot be read or the reset was stopped: the screen is as it was.
    bool Open();

  private:
    void WriteItemsSheet(platform::office::Worksheet& sheet);
    int WriteHeaderSheet(platform::office::Worksheet& sheet);
    void WriteCriteriaSheet(platform::office::Worksheet& sheet, int row);
    std::map<int, int> MapItemsColumns(platform::office::Worksheet& sheet);
    void ReadItemsSheet(platform::office::Worksheet& sheet, const std::map<int, int>& mapped);
    void ReadHeaderSheet(platform::office::Worksheet& sheet);
    void ReadCriteriaSheet(platform::office::Worksheet& sheet);
    int FindCaptionRow(platform::office::Worksheet& sheet, const std::string& caption);
    void ShowError(const std::string& text);

    Context c_;
    Steps steps_;
    Texts texts_;
    std::string lastPath_;
};

}  // namespace qz
