/*
 * Prepares the finder behind a From or To control from a table of JSON records keyed by view id.
 * SetupFinder first rules out views the company has no licence for, then lets ChooseRecord pick
 * the record and list the fields to drop. It parses the record into the control's finder, removes
 * the dropped fields and sets the optional-field views. The range field's view id and order decide
 * whether there is a finder; without one the button is switched off.
 */
#include "range/RangeFieldFinder.h"

#include <optional>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/RangeContext.h"
#include "range/RangeField.h"
#include "range/RangeRecord.h"
#include "support/Collection.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsControls.h"
#include "support/JSON.h"

namespace qz::RangeFieldFinder {

using platform::Variant;

namespace {

enum class Requires { kMultiCurrency, kNationalAccounts, kProjectJobCosting };

// A field the finder shows only when the company works with what it requires.
struct Drop {
    // A field number of the view, not a position in the list: AP0006 drops field 10, the fourth
    // one displayed.
    int field;
    Requires requirement;
};

struct FinderRow {
    const char* viewId;
    // Repeats the record's ViewOrder so that ChooseRecord can compare it without parsing the JSON;
    // the two must stay equal.
    int order;
    // A JSON object in single quotes. ReturnFieldIDs is a single number here and SearchFieldIDs
    // may be left out, as in GL0041; ToFieldIDs copes with both.
    const char* record;
    std::vector<Drop> drops;
};

// The finder records by view. The G/L account-group record browses GL0008 itself.
const std::vector<FinderRow>& Rows() {
    // Built on the first call and kept until the program ends, so the row pointers that RowOf
    // returns stay valid. RowOf stops at the first match, so a second row for the same view would
    // have no effect.
    static const std::vector<FinderRow> rows = {
        {"AP0006",
         0,
         "{'viewid':'AP0006','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,10],"
         "'SearchFieldIDs':[1,2,3,10],'ReturnFieldIDs':1}",
         {{10, Requires::kMultiCurrency}}},
        {"AP0010",
         0,
         "{'viewid':'AP0010','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,3,2,6],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"AP0016",
         0,
         "{'viewid':'AP0016','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,7,6,9,14,18],"
         "'SearchFieldIDs':[1,2,3,7,6,9,14,18],'ReturnFieldIDs':1}",
         {{7, Requires::kMultiCurrency}}},
        {"AP0012",
         0,
         "{'viewid':'AP0012','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,6],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"AP0015",
         0,
         "{'viewid':'AP0015','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,10,4,7,3,24,11,"
         "12,13,14,15,16,17,18,20,21,122,19,124,125,121],'SearchFieldIDs':[1,2,10,3,24,11,12,13,"
         "14,15,16,17,18,20,21,122,19,124,125,121],'ReturnFieldIDs':1}",
         {{24, Requires::kMultiCurrency}}},
        {"AR0012",
         0,
         "{'viewid':'AR0012','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,3,2,6],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"AR0013",
         0,
         "{'viewid':'AR0013','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,11],"
         "'SearchFieldIDs':[1,2,3,11],'ReturnFieldIDs':1}",
         {{11, Requires::kMultiCurrency}}},
        {"AR0014",
         0,
         "{'viewid':'AR0014','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3],"
         "'SearchFieldIDs':[1,2,3],'ReturnFieldIDs':1}",
         {}},
        {"AR0016",
         0,
         "{'viewid':'AR0016','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,6],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"AR0018",
         0,
         "{'viewid':'AR0018','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,6,2],"
         "'SearchFieldIDs':[1,6],'ReturnFieldIDs':1}",
         {}},
        {"AR0020",
         0,
         "{'viewid':'AR0020','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3],"
         "'SearchFieldIDs':[1,2,3],'ReturnFieldIDs':1}",
         {}},
        {"AR0023",
         1,
         "{'viewid':'AR0023','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[2,1,7,8,9,10,11,12,"
         "13,14,15,3,17,18,56,16,57,58,59],'ReturnFieldIDs':2}",
         {}},
        {"AR0024",
         0,
         "{'viewid':'AR0024','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,14,5,8,3,4,35,32,"
         "2,15,16,17,18,19,20,21,22,24,25,129,23,141,142,128],'SearchFieldIDs':[1,14,2,3,4,32,2,"
         "15,16,17,18,19,20,21,22,24,25,129,23,141,142,128],'ReturnFieldIDs':1}",
         {{32, Requires::kMultiCurrency}, {4, Requires::kNationalAccounts}}},
        {"AR0028",
         0,
         "{'viewid':'AR0028','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,10,2,3,6,27,30],"
         "'SearchFieldIDs':[1,10,2,3,6,27,30],'ReturnFieldIDs':1}",
         {{27, Requires::kMultiCurrency}}},
        {"AR0025",
         0,
         "{'viewid':'AR0025','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3],"
         "'SearchFieldIDs':[1,2,3],'ReturnFieldIDs':1}",
         {}},
        {"AR0031",
         0,
         "{'viewid':'AR0031','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1],"
         "'SearchFieldIDs':[1],'ReturnFieldIDs':1}",
         {}},
        {"AR0036",
         1,
         "{'viewid':'AR0036','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[2,1,10,12,13,3,4,5,"
         "6,9,45,16,17,19,20,32,36,37,93],'SearchFieldIDs':[2,1,3,4,5,16,19,93],"
         "'ReturnFieldIDs':2}",
         {}},
        {"BK0001",
         0,
         "{'viewid':'BK0001','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,18,3,4,5,6,7,8,"
         "9,10,11,14,15,16,19,20,21,23,24,26],'SearchFieldIDs':[1,2,18,3,4,5,6,7,8,9,10,11,14,15,"
         "16,21,23,24],'ReturnFieldIDs':1}",
         {{18, Requires::kMultiCurrency}}},
        {"CS0002",
         0,
         "{'viewid':'CS0002','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,4,5,6,7,8,9,"
         "10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,"
         "39,40,41,42,43,44,45],'SearchFieldIDs':[1],'ReturnFieldIDs':1}",
         {}},
        {"CS0003",
         0,
         "{'viewid':'CS0003','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,4,5,6,7,8],"
         "'SearchFieldIDs':[1],'ReturnFieldIDs':1}",
         {}},
        {"CS0004",
         0,
         "{'viewid':'CS0004','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1],"
         "'SearchFieldIDs':[1],'ReturnFieldIDs':1}",
         {}},
        {"GL0001",
         0,
         "{'viewid':'GL0001','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[21,3,6,4,19,10,13,8,"
         "9],'SearchFieldIDs':[21,3,19,9],'ReturnFieldIDs':21}",
         {{13, Requires::kMultiCurrency}}},
        {"GL0008",
         0,
         "{'viewid':'GL0008','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,3,7,8,4,10,11,12,"
         "15],'SearchFieldIDs':[3,4],'ReturnFieldIDs':1}",
         {}},
        {"GL0023",
         0,
         "{'viewid':'GL0023','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"GL0041",
         0,
         "{'viewid':'GL0041','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,4,5,6,7,20],"
         "'ReturnFieldIDs':1}",
         {}},
        {"GL0055",
         0,
         "{'viewid':'GL0055','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,3,2,4],"
         "'SearchFieldIDs':[1,3,2],'ReturnFieldIDs':1}",
         {}},
        {"IC0100",
         0,
         "{'viewid':'IC0100','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"IC0210",
         0,
         "{'viewid':'IC0210','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,9,7],"
         "'SearchFieldIDs':[1,2,9,7],'ReturnFieldIDs':1}",
         {}},
        {"IC0310",
         0,
         "{'viewid':'IC0310','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[7,3,5,6,8,9,10,11,"
         "14,12,44,15,74],'ReturnFieldIDs':7}",
         {}},
        {"IC0320",
         0,
         "{'viewid':'IC0320','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"IC0370",
         0,
         "{'viewid':'IC0370','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,16,40],"
         "'ReturnFieldIDs':1}",
         {}},
        {"IC0390",
         0,
         "{'viewid':'IC0390','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2],"
         "'SearchFieldIDs':[1,2],'ReturnFieldIDs':1}",
         {}},
        {"OE0420",
         6,
         "{'viewid':'OE0420','ViewOrder':6,'InitKeyType':1,'DisplayFieldIDs':[191,44,47,48,49,4,5,"
         "2,38,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21,22,23,24,25,26,27,28,29,32,37,73,83,84,85,"
         "86,87],'SearchFieldIDs':[191,44,48,4,5,2,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21,22,23,"
         "24,25,26,27,28,29,32,37,83,84,85,86,87],'ReturnFieldIDs':191}",
         {}},
        {"OE0520",
         1,
         "{'viewid':'OE0520','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[2,53,40,39,3,5,32,"
         "38,41,243,42,52,226,55,129,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21,22,23,24,25,26,27,"
         "28,29,45,221,155,78,79,80,81,82],'ReturnFieldIDs':2}",
         {}},
        {"OE0692",
         1,
         "{'viewid':'OE0692','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[2,57,46,5,7,42,45,"
         "47,62,132,8,9,10,11,12,13,14,15,16,17,18,24,25,26,27,28,29,30,31,32,33,34,35,48,81,82,"
         "83,84,85],'ReturnFieldIDs':2}",
         {}},
        {"OE0760",
         0,
         "{'viewid':'OE0760','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,3,4,5,6,7,8,10,"
         "11,12,13,14],'SearchFieldIDs':[1,2,3,4,5,6,7,8,10,11,12,13,14],'ReturnFieldIDs':1}",
         {}},
        {"PO0420",
         1,
         "{'viewid':'PO0420','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[18,19,21,15,42,43,"
         "268],'ReturnFieldIDs':18}",
         {{268, Requires::kProjectJobCosting}}},
        {"PO0620",
         1,
         "{'viewid':'PO0620','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[16,35,19,21,8,15,41,"
         "42,12,243],'SearchFieldIDs':[16,35,19,21,8,15,41,42,12],'ReturnFieldIDs':16}",
         {{243, Requires::kProjectJobCosting}}},
        {"PO0700",
         1,
         "{'viewid':'PO0700','ViewOrder':1,'InitKeyType':1,'DisplayFieldIDs':[23,26,28,15,20,44,"
         "45,42,43,17,241],'ReturnFieldIDs':23}",
         {{241, Requires::kProjectJobCosting}}},
        {"PO0900",
         0,
         "{'viewid':'PO0900','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2],"
         "'ReturnFieldIDs':1}",
         {}},
        {"TX0003",
         0,
         "{'viewid':'TX0003','ViewOrder':0,'InitKeyType':1,'DisplayFieldIDs':[1,2,16,3,4,15],"
         "'SearchFieldIDs':[1,3,4],'ReturnFieldIDs':1}",
         {{4, Requires::kMultiCurrency}}},
    };
    return rows;
}

constexpr const char* kOptionalFieldView = "CS0012";
constexpr const char* kNationalAccountView = "AR0028";

// Views that share one record: the Purchase Orders view stands in when IC is not active.
struct SharedRecord {
    // The view that has the row in Rows(); its purchasing counterpart has none of its own.
    const char* inventoryView;
    const char* purchasingView;
};
constexpr SharedRecord kShared[] = {{"IC0310", "PO0124"}, {"IC0370", "PO0145"}};

// The view ids SetOptionalFieldFinderInfo hands to the finder, matched on the range field's own
// view id.
struct OptionalFieldViews {
    const char* view;
    const char* values;
    const char* setup;
};
constexpr OptionalFieldViews kOptionalFieldViews[] = {
    {"AP0015", "AP0407", "AP0500"}, {"AR0024", "AR0400", "AR0500"}, {"AR0028", "AR0411", "AR0500"},
    {"GL0001", "GL0400", "GL0500"}, {"IC0310", "IC0313", "IC0377"}, {"PO0620", "PO0623", "PO0580"},
    {"PO0700", "PO0703", "PO0580"},
};

platform::erp::DatabaseLink* CompanyLink(const RangeContext& cx) {
    if (cx.connection == nullptr) return nullptr;
    auto link = cx.connection->CompanyDBLinkRW();
    return link ? link->Platform() : nullptr;
}

// Without a company link an application counts as inactive, which makes ChooseRecord take the
// purchasing view of a shared record.
bool AppActive(const RangeContext& cx, const std::string& code) {
    auto* link = CompanyLink(cx);
    return link != nullptr && Globals::IsAppActive(*link, code);
}

// Maps a purchasing view to its inventory row first: PO0124 returns the IC0310 row, whose viewId
// still reads IC0310. Null for a view without a row, such as CS0012, whose record is built per
// field. The row belongs to the static table.
const FinderRow* RowOf(const std::string& viewId) {
    std::string lookup = viewId;
    for (const auto& shared : kShared) {
        if (viewId == shared.purchasingView) lookup = shared.inventoryView;
    }
    for (const auto& row : Rows()) {
        if (lookup == row.viewId) return &row;
    }
    return nullptr;
}

// The number of the value field varies from one range field to another, so this record cannot sit
// in the table. With 5 the finder displays fields 5 and 4, searches 4 and returns 5.
std::string OptionalFieldRecord(int valueField) {
    const std::string n = std::to_string(valueField);
    return "{'viewid':'CS0012','ViewOrder':1,'InitKeyType':3,'DisplayFieldIDs':[" + n +
           ",4],'SearchFieldIDs':[4],'ReturnFieldIDs':" + n + "}";
}

// False means the field is dropped. Without a connection all three requirements answer false, so
// the conditional fields go.
bool Required(const RangeContext& cx, const RangeField& rangeField, Requires requirement) {
    switch (requirement) {
        case Requires::kMultiCurrency:
            return IsMultiCurrency(cx, rangeField);
        case Requires::kNationalAccounts:
            return cx.connection != nullptr && cx.connection->NationalAccountsLicensed();
        case Requires::kProjectJobCosting:
            return AppActive(cx, "PM");
    }
    // Reached by none of the three values above; a value without a case keeps its field.
    return true;
}

// The record for the range field, fitted to the company, and the fields to drop from it;
// nothing when the field gets no finder.
std::optional<std::string> ChooseRecord(const RangeContext& cx, RangeField& rangeField,
                                        std::vector<int>& removals) {
    const std::string& view = rangeField.ViewID;
    if (view == kOptionalFieldView) {
        // Two orders are accepted although the record itself browses by order 1. The -1 that a
        // RangeField starts with gets no finder.
        if (rangeField.order != 0 && rangeField.order != 1) return std::nullopt;
        return OptionalFieldRecord(rangeField.optidx);
    }
    const FinderRow* row = RowOf(view);
    // The order must equal the row's: OE0520 is listed with order 1, so a field on it with order 0
    // gets no finder.
    if (row == nullptr || rangeField.order != row->order) return std::nullopt;
    for (const auto& drop : row->drops) {
        if (!Required(cx, rangeField, drop.requirement)) removals.push_back(drop.field);
    }
    // A copy, so that replacing the view id below leaves the shared table unchanged.
    std::string record = row->record;
    for (const auto& shared : kShared) {
        // Tests the row rather than the field's own view, so the active application decides: with
        // IC active a field on PO0124 browses IC0310, and without it a field on IC0310 browses
        // PO0124.
        if (row->viewId != std::string(shared.inventoryView) || AppActive(cx, "IC")) continue;
        const std::string from = std::string("'viewid':'") + shared.inventoryView + "'";
        // The record of a shared row must contain this text exactly as built above, without
        // spaces; otherwise find gives npos and replace throws std::out_of_range.
        record.replace(record.find(from), from.size(),
                       std::string("'viewid':'") + shared.purchasingView + "'");
    }
    // The filter is stored in the range field itself, so a later call finds it set and keeps it,
    // as it keeps one set by the screen. A range view OE0520 gives (TTYPE=1) and PO0620 gives
    // (TTYPE=2); an application outside these four leaves it empty.
    if (view == "TX0003" && rangeField.Filter.empty() && cx.setup.ds != nullptr &&
        cx.setup.ds->ViewID().size() >= 2) {
        const std::string application =
            platform::os::AsciiUpper(cx.setup.ds->ViewID().substr(0, 2));
        if (application == "AR" || application == "OE") rangeField.Filter = "(TTYPE=1)";
        if (application == "AP" || application == "PO") rangeField.Filter = "(TTYPE=2)";
    }
    return record;
}

// Asked before the table, because AR0028 has a row there and would otherwise get a finder without
// the licence. A missing connection counts as unlicensed.
bool Unavailable(const RangeContext& cx, const std::string& view) {
    AccpacConnection* connection = cx.connection;
    if (view == kNationalAccountView)
        return connection == nullptr || !connection->NationalAccountsLicensed();
    if (view == kOptionalFieldView)
        return connection == nullptr || !connection->OptionalFieldsLicensed();
    return false;
}

}  // namespace

// Gives the table's record as written, not fitted to the company: for PO0124 it still names
// IC0310. Empty for CS0012, whose record depends on the field.
std::string FinderRecord(const std::string& viewId) {
    const FinderRow* row = RowOf(viewId);
    return row != nullptr ? row->record : std::string();
}

// Lists the views for which FinderRecord has a record, so CS0012 is absent; the purchasing views
// come last.
std::vector<std::string> FinderViews() {
    std::vector<std::string> views;
    for (const auto& row : Rows()) views.push_back(row.viewId);
    for (const auto& shared : kShared) views.push_back(shared.purchasingView);
    return views;
}

// Brings the shapes a record uses to one vector: [1,2] gives 1 and 2, a single 21 gives just 21,
// and an empty value gives no ids.
std::vector<int> ToFieldIDs(const Variant& value) {
    std::vector<int> ids;
    if (value.IsEmpty()) return ids;
    if (auto list = value.IsObject() ? value.As<Collection>() : nullptr) {
        // A Collection counts from 1 up to and including Count.
        for (int i = 1; i <= list->Count(); ++i) ids.push_back(list->Item(i).ToInt32());
    } else if (value.IsArray()) {
        for (const auto& item : value.ToArray()->items) ids.push_back(item.ToInt32());
    } else {
        ids.push_back(value.ToInt32());
    }
    return ids;
}

// Returns the record text the finder was filled from, or an empty string when there is no finder.
// The text is taken before fields are removed, so it still names the dropped ones.
std::string SetupFinder(const RangeContext& cx, platform::ui::AccpacFieldEditControl& afec,
                        RangeField& rangeField) {
    std::vector<int> removals;
    std::optional<std::string> record;
    if (!Unavailable(cx, rangeField.ViewID)) record = ChooseRecord(cx, rangeField, removals);
    if (!record) {
        // The finder's other settings are left as an earlier call made them.
        afec.SetViewFinderButton(false);
        return {};
    }
    const auto parsed = JSON::Parse(*record).As<Dictionary>();
    auto& finder = afec.Finder();
    finder.ViewID = RangeRecord::Text(*parsed, "viewid");
    finder.ViewOrder = RangeRecord::Number(*parsed, "ViewOrder");
    finder.InitKeyType = RangeRecord::Number(*parsed, "InitKeyType");
    finder.DisplayFieldIDs = ToFieldIDs(parsed->Item(Variant("DisplayFieldIDs")));
    finder.SearchFieldIDs = ToFieldIDs(parsed->Item(Variant("SearchFieldIDs")));
    finder.ReturnFieldIDs = ToFieldIDs(parsed->Item(Variant("ReturnFieldIDs")));
    // Compares the view the finder will really browse, after any switch to a purchasing view. When
    // it is the screen's own range view, the screen's static filter applies and the field's Filter
    // is not used.
    const bool ownView = cx.setup.ds != nullptr && cx.setup.ds->ViewID() == finder.ViewID;
    finder.Filter = ownView ? cx.setup.StaticFilter : rangeField.Filter;
    // Must follow the assignments above, which would bring the dropped fields back.
    for (int field : removals) Globals::RemoveFinderFields(afec, {field});
    SetOptionalFieldFinderInfo(cx, afec, rangeField);
    return *record;
}

// Starts from the company's flag and lets the ledger of the field's view override it: AP0015 asks
// AP0001, AR0024 asks AR0001 and GL0001 asks GL0005, while BK0001 and TX0003 keep the company's
// answer.
bool IsMultiCurrency(const RangeContext& cx, const RangeField& rangeField) {
    bool result = false;
    auto* link = CompanyLink(cx);
    if (link == nullptr) return false;
    const bool read = platform::GuardedStep("RangeFieldFinder", [&] {
        result = link->GetCompany().MultiCurrency;
        const std::string ledger = platform::os::AsciiUpper(rangeField.ViewID.substr(0, 2));
        // If a parameter read throws, the assignment does not happen and result still holds the
        // company's flag.
        if (ledger == "AP") result = link->ParamGet("AP0001", {3}).at(0).ToBool();
        if (ledger == "AR") result = link->ParamGet("AR0001", {6}).at(0).ToBool();
        if (ledger == "GL") result = link->ParamGet("GL0005", {34}).at(0).ToBool();
    });
    // The connection needs no null check here, since CompanyLink has returned a link from it.
    // Clearing keeps a failed read from leaving its errors on the session.
    if (!read && cx.connection->Session()) cx.connection->Session()->Errors().Clear();
    return result;
}

void SetOptionalFieldFinderInfo(const RangeContext& cx, platform::ui::AccpacFieldEditControl& afec,
                                const RangeField& rangeField) {
    const bool done = platform::GuardedStep("RangeFieldFinder", [&] {
        for (const auto& views : kOptionalFieldViews) {
            if (rangeField.ViewID != views.view) continue;
            afec.Finder().SetOPTInfos(rangeField.ViewID, views.values, views.setup,
                                      cx.setup.OptionalFieldLocation);
            // Leaves the whole step, not just the loop, so the call below runs when no view
            // matched.
            return;
        }
        // Clears what an earlier field may have set on the same control, so its optional-field
        // views do not carry over.
        afec.Finder().SetOPTInfos({}, {}, {}, 0);
    });
    if (!done && cx.connection != nullptr && cx.connection->Session())
        cx.connection->Session()->Errors().Clear();
}

}  // namespace qz::RangeFieldFinder
