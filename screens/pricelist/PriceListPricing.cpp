/*
 * Fills an order line for one item, reads the resulting price back and writes it to a grid row
 * with the customer's item number and contract dates. SetOrderHeader has to succeed first, because
 * the customer and price list used by the later lookups come from the order header, not from the
 * screen. PriceRow then drives the rest and ends in either a priced row or one marked as not
 * priced. The data sources are shared and keep their current record between calls. The session's
 * error stack is shared too, and a message left in it counts as a refusal.
 */
#include "screens/pricelist/PriceListPricing.h"

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/DisplayField.h"
#include "range/ItemNumberSelection.h"
#include "range/RangeModule.h"
#include "screens/pricelist/ContractPeriod.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFields.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

// Order header fields.
constexpr int kOrderCustomer = 3;
constexpr int kOrderPriceList = 31;
constexpr int kOrderDate = 40;
// Order line fields.
constexpr int kLineType = 3;
constexpr int kLineItem = 4;
constexpr int kLineDescription = 6;
constexpr int kLineUnit = 21;
constexpr int kLinePrice = 23;
constexpr int kLinePriceDecimals = 30;
constexpr int kLineKit = 144;
// The type is put into the line before the item number.
constexpr std::int16_t kItemLine = 1;
// Item fields.
constexpr int kItemNumber = 1;
constexpr int kItemCategory = 8;
constexpr int kItemIsKit = 41;
constexpr int kItemDefaultKit = 43;
// Customer item fields.
constexpr int kCustomerItemItem = 1;
constexpr int kCustomerItemCustomer = 2;
constexpr int kCustomerItemNumber = 4;
constexpr int kCustomerItemDescription = 5;
// The order the order line takes contracts in, so that the row shows the one that priced it.
constexpr const char* kContractOrder =
    "ORDER BY [STARTDATE] DESC,[EXPIRE] DESC,[ITEMNO],[CATEGORY],[PRICELIST]";

bool SameText(const std::string& a, const std::string& b) { return platform::EqualsNoCase(a, b); }

}  // namespace

bool PriceListPricing::SetOrderHeader() {
    try {
        c_.order.RecordClear();
        auto& fields = c_.order.Fields();
        fields.ByNumber(kOrderCustomer).Put(c_.customer.Value());
        fields.ByNumber(kOrderDate).Put(c_.priceDate.Value());
        fields.ByNumber(kOrderPriceList).Put(c_.priceList.Value());
        // Accepted values may still leave messages behind. PriceRow takes any message in the stack
        // as a refusal, so the stack has to be empty before the first row is priced.
        c_.connection.ClearErrors();
        return true;
    } catch (...) {
        c_.connection.ShowErrors();
        return false;
    }
}

std::string PriceListPricing::StoredItemNumber(const std::string& text) {
    return ItemNumberSelection::UnformatItemNumber(c_.itemView, text);
}

bool PriceListPricing::ReadItem(const std::string& item) {
    auto& number = c_.items.Fields().ByNumber(kItemNumber);
    // Callers may pass a formatted number while the field holds the stored form, so both the
    // comparison and the key use the converted text.
    const std::string stored = StoredItemNumber(item);
    // FindKitNumber and SetContractDates both come through here for the same item, and this test
    // spares the second read while the record is still current.
    if (SameText(number.Value().ToText(), stored)) return true;
    number.PutWithoutVerification(Variant(stored));
    return c_.items.Read();
}

std::string PriceListPricing::FindKitNumber(const std::string& item) {
    try {
        if (!ReadItem(item)) return {};
        auto& fields = c_.items.Fields();
        if (!fields.ByNumber(kItemIsKit).Value().ToBool()) return {};
        const std::string kit = fields.ByNumber(kItemDefaultKit).Value().ToText();
        if (!kit.empty()) return kit;
        std::int32_t handle = 0;
        // The number is taken from the record just read, so the query is bound to the stored form
        // whatever form the caller passed.
        const std::vector<std::string> values = {fields.ByNumber(kItemNumber).Value().ToText()};
        if (!c_.queryLink.QueryRun(
                "SELECT [KITNO] FROM [ICKITH] WHERE [ITEMNO]=? ORDER BY [KITNO] DESC", values,
                handle)) {
            // A failed query counts as no kit. Its message must go, or the pricing that follows
            // would be refused because of it.
            c_.connection.ClearErrors();
            return {};
        }
        std::string found;
        // Only the first row is fetched, and the descending order makes it the highest: with kits
        // A, B and C the answer is C.
        if (c_.queryLink.QueryFields(handle) > 0 && c_.queryLink.QueryFetch(handle))
            found = c_.queryLink.QueryFieldValue(handle, 0);
        c_.queryLink.QueryFree(handle);
        return found;
    } catch (...) {
        c_.connection.ClearErrors();
        return {};
    }
}

std::string PriceListPricing::FirstErrorText() {
    // Without a session or its platform object the answer is empty, which callers cannot tell
    // apart from an empty stack.
    auto session = c_.connection.Session();
    if (!session || session->Platform() == nullptr) return {};
    const platform::ErrorStack& errors = session->Platform()->Errors();
    return errors.Count() > 0 ? errors.Text(0) : std::string();
}

// Expects an empty error stack on entry, because the stack is not cleared before the line is
// filled. A row number below the grid's first row asks for a new row, and `row` then returns the
// number of the row that was inserted.
bool PriceListPricing::PriceRow(int& row, const std::string& item, const std::string& kit,
                                const std::string& unit, bool showErrors, std::string* why) {
    auto& fields = c_.line.Fields();
    bool accepted = true;
    try {
        c_.line.RecordClear();
        fields.ByNumber(kLineType).Put(Variant(kItemLine));
        fields.ByNumber(kLineItem).Put(Variant(item));
        // A blank kit number is not put at all, so the line keeps whatever kit it chose for the
        // item itself.
        if (!kit.empty()) fields.ByNumber(kLineKit).Put(Variant(kit));
        fields.ByNumber(kLineUnit).Put(Variant(unit));
    } catch (...) {
        accepted = false;
    }
    // A refusal can show in two ways: a put throws, or it returns and leaves a message in the
    // stack. Both are tested before the price is believed.
    if (accepted && FirstErrorText().empty()) {
        // The row is inserted only after the line has been accepted, so a refused item adds
        // nothing to the grid.
        if (row < RangeModule::FirstRow()) row = c_.range.InsertRow();
        ShowPricedLine(row, unit);
        SetCustomerItem(row, item);
        SetContractDates(row, item);
        // The customer item and contract lookups may leave messages of their own, which would
        // otherwise refuse the next row.
        c_.connection.ClearErrors();
        return true;
    }
    // Refused: the row says so and why, never keeping a price of an earlier pricing.
    const std::string reason = FirstErrorText();
    // The reason was copied before the steps below, since they use the same session and the stack
    // is shown or cleared before returning.
    if (why != nullptr) *why = reason;
    if (row >= RangeModule::FirstRow()) {
        MarkNotPriced(row, item, unit, reason);
        // The customer's item number does not depend on the price, so a refused row shows it too.
        // The contract is not looked up, as MarkNotPriced has already cleared it.
        SetCustomerItem(row, item);
    }
    if (showErrors)
        c_.connection.ShowErrors();
    else
        c_.connection.ClearErrors();
    return false;
}

std::string PriceListPricing::PriceText() {
    auto& fields = c_.line.Fields();
    const int decimals = fields.ByNumber(kLinePriceDecimals).Value().ToInt32();
    return Globals::FormatNumberField(fields.ByNumber(kLinePrice), std::nullopt, decimals);
}

void PriceListPricing::ShowPricedLine(int row, const std::string& unit) {
    auto& fields = c_.line.Fields();
    // Reads the item back from the line instead of using the caller's text, so the cell shows the
    // formatted number however it was typed.
    const std::string item = fields.ByNumber(kLineItem).Value().ToText();
    SetCell(c_.columns.item, row, ItemNumberSelection::FormatItemNumber(c_.itemView, item));
    SetCell(c_.columns.description, row, fields.ByNumber(kLineDescription).Value().ToText());
    SetCell(c_.columns.unit, row, unit);
    SetCell(c_.columns.price, row, PriceText());
}

void PriceListPricing::MarkNotPriced(int row, const std::string& item, const std::string& unit,
                                     const std::string& why) {
    auto& fields = c_.line.Fields();
    // Shows the caller's text as given, because the line may have refused the item and then has no
    // number to format.
    SetCell(c_.columns.item, row, item);
    SetCell(c_.columns.description, row, fields.ByNumber(kLineDescription).Value().ToText());
    SetCell(c_.columns.unit, row, unit);
    // The price column is made as a text field, so it can hold this message in place of a number.
    SetCell(c_.columns.price, row, Globals::FormatStringEscaped(texts_.notPriced, why));
    ClearContract(row);
}

void PriceListPricing::SetCustomerItem(int row, const std::string& item) {
    // Both texts start empty and are written whatever the lookup does, so a missing record blanks
    // the cells instead of leaving those of an earlier item.
    std::string number;
    std::string description;
    platform::GuardedStep(c_.className, [&] {
        c_.customerItems.RecordClear();
        auto& fields = c_.customerItems.Fields();
        fields.ByNumber(kCustomerItemItem).PutWithoutVerification(Variant(StoredItemNumber(item)));
        // Taken from the order header so that the lookup uses the customer the line was priced
        // for, even if the control has changed since.
        fields.ByNumber(kCustomerItemCustomer)
            .PutWithoutVerification(c_.order.Fields().ByNumber(kOrderCustomer).Value());
        // Leaves only the lambda; the two cells below are still written.
        if (!c_.customerItems.Read()) return;
        number = fields.ByNumber(kCustomerItemNumber).Value().ToText();
        description = fields.ByNumber(kCustomerItemDescription).Value().ToText();
    });
    SetCell(c_.columns.customerItem, row, number);
    SetCell(c_.columns.customerItemDescription, row, description);
}

// An item contract of the customer for the price list, else a contract on the item's category
// whatever its price list; every row each query returns is looked at, in the order the line
// takes them, and the first one valid at the price date applies. The values are bound, never
// pasted.
void PriceListPricing::SetContractDates(int row, const std::string& item) {
    auto& header = c_.order.Fields();
    const std::string customer = header.ByNumber(kOrderCustomer).Value().ToText();
    const std::string priceList = header.ByNumber(kOrderPriceList).Value().ToText();
    const std::string stored = StoredItemNumber(item);
    // A valid item contract ends the search, even when a category contract started later. If all
    // item contracts are outside their period, FindContract answers false and the category is
    // tried.
    if (FindContract("SELECT [STARTDATE],[EXPIRE] FROM [ICCUPR] WHERE [CUSTNO]=? AND [ITEMNO]=? "
                     "AND [PRICEBY]=2 AND [PRICELIST]=? " +
                         std::string(kContractOrder),
                     {customer, stored, priceList}, row))
        return;
    bool found = false;
    platform::GuardedStep(c_.className, [&] {
        if (!ReadItem(item)) return;
        const std::string category = c_.items.Fields().ByNumber(kItemCategory).Value().ToText();
        found = FindContract(
            "SELECT [STARTDATE],[EXPIRE] FROM [ICCUPR] WHERE [CUSTNO]=? AND [CATEGORY]=? "
            "AND [PRICEBY]=1 " +
                std::string(kContractOrder),
            {customer, category}, row);
    });
    // Also reached when the item could not be read, so the row does not keep the contract of an
    // earlier pricing.
    if (!found) ClearContract(row);
}

// Writes the contract cells only when it answers true; on false they are untouched and clearing
// them is left to the caller. The values fill the question marks in order, so their number and
// order must match the query.
bool PriceListPricing::FindContract(const std::string& query,
                                    const std::vector<std::string>& values, int row) {
    std::int32_t handle = 0;
    if (!c_.queryLink.QueryRun(query, values, handle)) {
        c_.connection.ClearErrors();
        return false;
    }
    const std::int64_t date =
        ContractPeriod::DateNumber(Globals::DateControlToYYYYMMDD(c_.priceDate));
    bool found = false;
    if (c_.queryLink.QueryFields(handle) >= 2) {
        while (!found && c_.queryLink.QueryFetch(handle)) {
            const std::string start = c_.queryLink.QueryFieldValue(handle, 0);
            const std::string expire = c_.queryLink.QueryFieldValue(handle, 1);
            // With a price date in June, a contract running from January to March is passed over,
            // and an older one covering the whole year is taken if it comes next. Among valid
            // contracts the latest start therefore wins.
            if (!ContractPeriod::IsValid(start, expire, date)) continue;
            SetContract(row, start, expire);
            found = true;
        }
    }
    // The loop ends through the flag and not by a return, so the handle is released after a hit as
    // well as after the last row.
    c_.queryLink.QueryFree(handle);
    return found;
}

void PriceListPricing::SetContract(int row, const std::string& start, const std::string& expire) {
    SetCell(c_.columns.contract, row, texts_.yes);
    const auto show = [&](int column, const std::string& text) {
        // The column's display field serves as a scratch value: the text is parsed into it as a
        // date and then formatted for the cell. It keeps the date of the last row written, so it
        // says nothing about other rows.
        const auto display = c_.range.DisplayField(column);
        display->dsField.SetValue(Globals::ParseYYYYMMDD(text));
        c_.range.FormatCellData(column, row, display->dsField.Value());
    };
    show(c_.columns.startDate, start);
    show(c_.columns.expiryDate, expire);
}

void PriceListPricing::ClearContract(int row) {
    SetCell(c_.columns.contract, row, texts_.no);
    SetCell(c_.columns.startDate, row, "");
    SetCell(c_.columns.expiryDate, row, "");
}

void PriceListPricing::SetCell(int column, int row, const std::string& text) {
    c_.range.SetCellData(column, row, text);
}

}  // namespace qz
