#pragma once

#include <functional>
#include <string>
#include <utility>

namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class PriceListPricing;
class RangeModule;
struct PriceListColumns;

// The editor the price grid puts over a cell. The item and unit cells offer their finders (the
// unit finder lists the row's item's units only); an edited item or unit prices the row again,
// a typed price goes through the order line's unit price. An edit that is refused keeps the
// editor open with the cell's earlier text.
class PriceListCellEditor {
  public:
    struct Context {
        PriceListPricing& pricing;
        RangeModule& range;
        const PriceListColumns& columns;
        platform::ui::AccpacDataSource& order;  // the scratch order header
        platform::ui::AccpacDataSource& line;   // its line
        platform::ui::AccpacDataSource& items;
        platform::ui::AccpacDataSource& units;  // the items' units of measure
        AccpacConnection& connection;
        std::string className;
    };
    // What an accepted edit asks of the screen.
    struct Steps {
        std::function<void()> changed;  // the list differs from its workbook
        std::function<void()> showItemNotes;
    };
    // The messages of a missing, unknown and inactive item (column, item), and of a kit item
    // without a kit number (item); the contract column's Yes.
    struct Texts {
        std::string required;
        std::string notFound;
        std::string inactive;
        std::string noKit;
        std::string yes;
    };

    PriceListCellEditor(Context context, Steps steps, Texts texts)
        : c_(std::move(context)), steps_(std::move(steps)), texts_(std::move(texts)) {}

    // Whether the cell may be edited now; remembers its text.
    bool MayEdit(int column, int row);
    void SetUp(int column, int row, platform::ui::AccpacFieldEditControl& editor);
    void SetUpFinder(int column, int row, platform::ui::AccpacFieldEditControl& editor);
    void EditEnded(int column, int row, platform::ui::AccpacFieldEditControl& editor,
                   bool committed);

    bool RowItemBlank(int row) const;
    bool RowHasContract(int row) const;

  private:
    bool PreparePriceEdit(int row);
    void EnsureOrderHeader();
    bool ItemEdited(int row, const std::string& text);
    bool PriceEdited(int row, const std::string& text);
    void UnitEdited(int row, const std::string& text);
    bool ValidateItem(const std::string& text);
    std::string Cell(int column, int row) const;
    void ShowError(const std::string& text);

    Context c_;
    Steps steps_;
    Texts texts_;
    // The cell's text when its edit was allowed.
    std::string textBeforeEdit_;
};

}  // namespace qz
