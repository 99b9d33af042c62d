#include "frame/AccpacConnection.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/DisplayField.h"
#include "range/ItemNumberSelection.h"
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
constexpr long kNotPriced = 1016;  // screen text
// The order the order line takes contracts in, so that the row shows the one that priced it.
constexpr const char* kContractOrder =
    "ORDER BY [STARTDATE] DESC,[EXPIRE] DESC,[ITEMNO],[CATEGORY],[PRICELIST]";

bool SameText(const std::string& a, const std::string& b) { return platform::EqualsNoCase(a, b); }

}  // namespace

// The scratch order header takes the customer, the price date and the price list; each value
// is checked by the order view.
bool PriceListScreen::SetOrderHeader() {
    try {
        ui::AccpacDataSource& order = *Source("adxOEORDH");
        order.RecordClear();
        auto& fields = order.Fields();
        fields.ByNumber(kOrderCustomer).Put(afecCustomer_->Value());
        fields.ByNumber(kOrderDate).Put(afecStartDate_->Value());
        fields.ByNumber(kOrderPriceList).Put(afecPriceListCode_->Value());
        Connection().ClearErrors();
        priceListChanged_ = false;
        return true;
    } catch (...) {
        Connection().ShowErrors();
        return false;
    }
}

bool PriceListScreen::ReadItem(const std::string& item) {
    ui::AccpacDataSource& items = RangeSource();
    auto& number = items.Fields().ByNumber(kItemNumber);
    const std::string stored = UnformatItemNumber(item);
    if (SameText(number.Value().ToText(), stored)) return true;
    number.PutWithoutVerification(Variant(stored));
    return items.Read();
}

// The item's default kit, else the highest kit number its kit headers hold; blank for an item
// that is no kit or has none.
std::string PriceListScreen::FindKitNumber(const std::string& item) {
    try {
        if (!ReadItem(item)) return {};
        auto& fields = RangeSource().Fields();
        if (!fields.ByNumber(kItemIsKit).Value().ToBool()) return {};
        const std::string kit = fields.ByNumber(kItemDefaultKit).Value().ToText();
        if (!kit.empty()) return kit;
        std::int32_t handle = 0;
        const std::vector<std::string> values = {fields.ByNumber(kItemNumber).Value().ToText()};
        if (!mQueryLink_ ||
            !mQueryLink_->QueryRun(
                "SELECT [KITNO] FROM [ICKITH] WHERE [ITEMNO]=? ORDER BY [KITNO] DESC", values,
                handle)) {
            Connection().ClearErrors();
            return {};
        }
        std::string found;
        if (mQueryLink_->QueryFields(handle) > 0 && mQueryLink_->QueryFetch(handle))
            found = mQueryLink_->QueryFieldValue(handle, 0);
        mQueryLink_->QueryFree(handle);
        return found;
    } catch (...) {
        Connection().ClearErrors();
        return {};
    }
}

std::string PriceListScreen::FirstErrorText() {
    auto session = Connection().Session();
    if (!session || session->Platform() == nullptr) return {};
    const platform::ErrorStack& errors = session->Platform()->Errors();
    return errors.Count() > 0 ? errors.Text(0) : std::string();
}

bool PriceListScreen::PriceRow(int& row, const std::string& item, const std::string& kit,
                               const std::string& unit, bool showErrors, std::string* why) {
    ui::AccpacDataSource& line = *Source("adxOEORDD");
    auto& fields = line.Fields();
    bool accepted = true;
    try {
        line.RecordClear();
        fields.ByNumber(kLineType).Put(Variant(kItemLine));
        fields.ByNumber(kLineItem).Put(Variant(item));
        if (!kit.empty()) fields.ByNumber(kLineKit).Put(Variant(kit));
        fields.ByNumber(kLineUnit).Put(Variant(unit));
    } catch (...) {
        accepted = false;
    }
    if (accepted && FirstErrorText().empty()) {
        if (row < RangeModule::FirstRow()) row = Range()->InsertRow();
        ShowPricedLine(row, unit);
        SetCustomerItem(row, item);
        SetContractDates(row, item);
        Connection().ClearErrors();
        return true;
    }
    // Refused: the row says so and why, never keeping a price of an earlier pricing.
    const std::string reason = FirstErrorText();
    if (why != nullptr) *why = reason;
    if (row >= RangeModule::FirstRow()) {
        MarkNotPriced(row, item, unit, reason);
        SetCustomerItem(row, item);
    }
    if (showErrors)
        Connection().ShowErrors();
    else
        Connection().ClearErrors();
    return false;
}

std::string PriceListScreen::PriceText() {
    auto& fields = Source("adxOEORDD")->Fields();
    const int decimals = fields.ByNumber(kLinePriceDecimals).Value().ToInt32();
    return Globals::FormatNumberField(fields.ByNumber(kLinePrice), std::nullopt, decimals);
}

void PriceListScreen::ShowPricedLine(int row, const std::string& unit) {
    auto& fields = Source("adxOEORDD")->Fields();
    const std::string item = fields.ByNumber(kLineItem).Value().ToText();
    SetCell(columns_.item, row,
            mItemView_ ? ItemNumberSelection::FormatItemNumber(*mItemView_, item) : item);
    SetCell(columns_.description, row, fields.ByNumber(kLineDescription).Value().ToText());
    SetCell(columns_.unit, row, unit);
    SetCell(columns_.price, row, PriceText());
}

void PriceListScreen::MarkNotPriced(int row, const std::string& item, const std::string& unit,
                                    const std::string& why) {
    auto& fields = Source("adxOEORDD")->Fields();
    SetCell(columns_.item, row, item);
    SetCell(columns_.description, row, fields.ByNumber(kLineDescription).Value().ToText());
    SetCell(columns_.unit, row, unit);
    SetCell(columns_.price, row, Globals::FormatStringEscaped(UI(kNotPriced), why));
    ClearContract(row);
}

void PriceListScreen::SetCustomerItem(int row, const std::string& item) {
    std::string number;
    std::string description;
    platform::GuardedStep(Constants().className, [&] {
        ui::AccpacDataSource& customerItems = *Source("adsICITMCro");
        customerItems.RecordClear();
        auto& fields = customerItems.Fields();
        fields.ByNumber(kCustomerItemItem)
            .PutWithoutVerification(Variant(UnformatItemNumber(item)));
        fields.ByNumber(kCustomerItemCustomer)
            .PutWithoutVerification(Source("adxOEORDH")->Fields().ByNumber(kOrderCustomer).Value());
        if (!customerItems.Read()) return;
        number = fields.ByNumber(kCustomerItemNumber).Value().ToText();
        description = fields.ByNumber(kCustomerItemDescription).Value().ToText();
    });
    SetCell(columns_.customerItem, row, number);
    SetCell(columns_.customerItemDescription, row, description);
}

// An item contract of the customer for the price list, else a contract on the item's category
// whatever its price list; every row each query returns is looked at, in the order the line
// takes them, and the first one valid at the price date applies. The values are bound, never
// pasted.
void PriceListScreen::SetContractDates(int row, const std::string& item) {
    auto& header = Source("adxOEORDH")->Fields();
    const std::string customer = header.ByNumber(kOrderCustomer).Value().ToText();
    const std::string priceList = header.ByNumber(kOrderPriceList).Value().ToText();
    const std::string stored = UnformatItemNumber(item);
    if (FindContract("SELECT [STARTDATE],[EXPIRE] FROM [ICCUPR] WHERE [CUSTNO]=? AND [ITEMNO]=? "
                     "AND [PRICEBY]=2 AND [PRICELIST]=? " +
                         std::string(kContractOrder),
                     {customer, stored, priceList}, row))
        return;
    bool found = false;
    platform::GuardedStep(Constants().className, [&] {
        if (!ReadItem(item)) return;
        const std::string category =
            RangeSource().Fields().ByNumber(kItemCategory).Value().ToText();
        found = FindContract(
            "SELECT [STARTDATE],[EXPIRE] FROM [ICCUPR] WHERE [CUSTNO]=? AND [CATEGORY]=? "
            "AND [PRICEBY]=1 " +
                std::string(kContractOrder),
            {customer, category}, row);
    });
    if (!found) ClearContract(row);
}

bool PriceListScreen::FindContract(const std::string& query, const std::vector<std::string>& values,
                                   int row) {
    std::int32_t handle = 0;
    if (!mQueryLink_ || !mQueryLink_->QueryRun(query, values, handle)) {
        Connection().ClearErrors();
        return false;
    }
    const std::int64_t date =
        ContractPeriod::DateNumber(Globals::DateControlToYYYYMMDD(*afecStartDate_));
    bool found = false;
    if (mQueryLink_->QueryFields(handle) >= 2) {
        while (!found && mQueryLink_->QueryFetch(handle)) {
            const std::string start = mQueryLink_->QueryFieldValue(handle, 0);
            const std::string expire = mQueryLink_->QueryFieldValue(handle, 1);
            if (!ContractPeriod::IsValid(start, expire, date)) continue;
            SetContract(row, start, expire);
            found = true;
        }
    }
    mQueryLink_->QueryFree(handle);
    return found;
}

void PriceListScreen::SetContract(int row, const std::string& start, const std::string& expire) {
    SetCell(columns_.contract, row, App(20006));
    const auto show = [&](int column, const std::string& text) {
        const auto display = Range()->DisplayField(column);
        display->dsField.SetValue(Globals::ParseYYYYMMDD(text));
        Range()->FormatCellData(column, row, display->dsField.Value());
    };
    show(columns_.startDate, start);
    show(columns_.expiryDate, expire);
}

void PriceListScreen::ClearContract(int row) {
    SetCell(columns_.contract, row, App(20002));
    SetCell(columns_.startDate, row, "");
    SetCell(columns_.expiryDate, row, "");
}

std::string PriceListScreen::Cell(int column, int row) const {
    return Range()->GetCellData(column, row);
}

void PriceListScreen::SetCell(int column, int row, const std::string& text) {
    Range()->SetCellData(column, row, text);
}

}  // namespace qz
