/*
 * Totals an item's stock quantities and keeps season dates in one fixed year. Processing the
 * location view runs the same sum twice, for the given location and for all of them, and sets the
 * results on the view. Season dates are converted when they are put and again before an insert or
 * update, so the stored form does not depend on how a date reached the record.
 */
#include "platform/business/StockingRules.h"

#include <string>

#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

// On hand, on purchase order, on sales order and committed; of one location or of all.
struct Quantities {
    Decimal onHand, onOrder, onSalesOrder, committed;
};

Quantities SumQuantities(store::CompanyDatabase& company, const std::string& item,
                         const std::string* location) {
    // SUM over no rows gives NULL, which COALESCE turns into 0. The query returns one row even
    // then, so an item without stock rows yields four zeros after a single Step.
    std::string sql =
        "SELECT COALESCE(SUM(QTYONHAND), 0), COALESCE(SUM(QTYONORDER), 0), "
        "COALESCE(SUM(QTYSALORDR), 0), COALESCE(SUM(QTYCOMMIT), 0) FROM " +
        store::QuoteName(company.GetCatalogue().Find("IC0290")->table) + " WHERE ITEMNO = ?";
    if (location != nullptr) sql += " AND LOCATION = ?";
    store::Statement query = company.Db().Prepare(sql);
    query.Bind(1, item);
    // The second placeholder is there only with a location, so this follows the same condition as
    // the SQL above.
    if (location != nullptr) query.Bind(2, *location);
    query.Step();
    return {query.Column(0).ToDecimal(), query.Column(1).ToDecimal(), query.Column(2).ToDecimal(),
            query.Column(3).ToDecimal()};
}

}  // namespace

void LocationQuantityRules::OnProcess(store::View& view) {
    const std::string item = TextOf(view, "ITEMNO");
    const std::string location = TextOf(view, "LOCATION");
    const Quantities here = SumQuantities(view.Company(), item, &location);
    const Quantities all = SumQuantities(view.Company(), item, nullptr);
    SetField(view, "QTYONHAND", here.onHand);
    SetField(view, "QTYONORDER", here.onOrder);
    SetField(view, "QTYSALORDR", here.onSalesOrder);
    SetField(view, "QTYCOMMIT", here.committed);
    // 10 on hand, 5 on purchase order and 8 on sales order make 7 available; the committed
    // quantity does not enter into it.
    SetField(view, "QTYAVAIL", here.onHand + here.onOrder - here.onSalesOrder);
    SetField(view, "TQTYONHAND", all.onHand);
    SetField(view, "TQTYONORDR", all.onOrder);
    SetField(view, "TQTYSALORD", all.onSalesOrder);
    SetField(view, "TQTYCOMMIT", all.committed);
    SetField(view, "TQTYAVAIL", all.onHand + all.onOrder - all.onSalesOrder);
}

// Dates are numbers in year, month, day order: 20240315 leaves 315 and becomes 19000315. A blank
// date, 0, stays blank.
Date SeasonRules::InSeasonYear(Date date) {
    if (date == 0) return 0;
    const Date monthDay = date % 10000;
    // 1900 was not a leap year, so 19000229 would be no valid date.
    if (monthDay == 229) store::Refuse("A season cannot begin or end on 29 February.");
    return 19000000 + monthDay;
}

void SeasonRules::KeepSeasonYear(store::View& view, const char* field) {
    SetField(view, field, Variant::FromDate(InSeasonYear(DateOf(view, field))));
}

void SeasonRules::OnPut(store::View& view, store::Field& field) {
    const std::string name = store::UpperCase(field.Name());
    if (name == "STARTDATE" || name == "ENDDATE") KeepSeasonYear(view, name.c_str());
}

void SeasonRules::OnBeforeInsert(store::View& view) {
    // Converting a date a second time changes nothing, as 19000315 yields itself.
    KeepSeasonYear(view, "STARTDATE");
    KeepSeasonYear(view, "ENDDATE");
    // Conversion lets a blank date through, so it is caught here.
    if (DateOf(view, "STARTDATE") == 0 || DateOf(view, "ENDDATE") == 0)
        store::Refuse("A season needs a start and an end date.");
}

void SeasonRules::OnBeforeUpdate(store::View& view) { OnBeforeInsert(view); }

}  // namespace platform::business
