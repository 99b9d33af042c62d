#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class DBLink;
class RangeModule;
struct PriceListColumns;

// Prices the price list's rows through a scratch Order Entry order line that is never inserted:
// the header takes the customer, price date and price list, the line the item, its kit and the
// unit, and the row shows the line's price with its decimals, the customer's item number and
// the contract that applies at the price date.
class PriceListPricing {
  public:
    // What the pricing reads and writes.
    struct Context {
        platform::ui::AccpacDataSource& order;          // the scratch order header
        platform::ui::AccpacDataSource& line;           // its line
        platform::ui::AccpacDataSource& items;          // the items
        platform::ui::AccpacDataSource& customerItems;  // the customers' item numbers
        DBLink& queryLink;
        platform::store::View& itemView;  // stored and formatted item numbers
        platform::ui::AccpacFieldEditControl& customer;
        platform::ui::AccpacFieldEditControl& priceList;
        platform::ui::AccpacFieldEditControl& priceDate;
        AccpacConnection& connection;
        RangeModule& range;
        const PriceListColumns& columns;
        std::string className;
    };
    // The contract column's Yes and No, and the not-priced text (one value: why).
    struct Texts {
        std::string yes;
        std::string no;
        std::string notPriced;
    };

    PriceListPricing(Context context, Texts texts)
        : c_(std::move(context)), texts_(std::move(texts)) {}

    // The scratch order header takes the header's customer, price date and price list; false
    // when the order refused one (its errors are shown).
    bool SetOrderHeader();
    // The item is the items source's current record, read when it is not.
    bool ReadItem(const std::string& item);
    // The item's default kit, else the highest kit number its kit headers hold; blank for an
    // item that is no kit or has none.
    std::string FindKitNumber(const std::string& item);
    // Prices the item in the unit; -1 asks for a new row, added only when it is priced. The
    // answer says whether the line priced it; a refusal's reason is left in `why`.
    bool PriceRow(int& row, const std::string& item, const std::string& kit,
                  const std::string& unit, bool showErrors, std::string* why = nullptr);
    // The line's unit price with the line's price decimals.
    std::string PriceText();
    // The first message of the session's error stack; empty when there is none.
    std::string FirstErrorText();
    // No contract: No and empty dates.
    void ClearContract(int row);
    std::string StoredItemNumber(const std::string& text);

  private:
    void ShowPricedLine(int row, const std::string& unit);
    void MarkNotPriced(int row, const std::string& item, const std::string& unit,
                       const std::string& why);
    void SetCustomerItem(int row, const std::string& item);
    void SetContractDates(int row, const std::string& item);
    bool FindContract(const std::string& query, const std::vector<std::string>& values, int row);
    void SetContract(int row, const std::string& start, const std::string& expire);
    void SetCell(int column, int row, const std::string& text);

    Context c_;
    Texts texts_;
};

}  // namespace qz
