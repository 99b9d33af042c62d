/*
 * Loads the orders that can be shipped into the grid and holds the checks this load depends on.
 * cmdLoad_Click validates the ranges and the location, then LoadRows browses the order headers
 * with a filter that already asks for suitable lines, and drops orders that fail the prepayment,
 * optional field or item tests. LinesFilter supplies the line condition both to that browse and to
 * the line-by-line check, so the two agree. The location check also serves the location field's
 * own validation, and FirstQueryValue also serves the approver checks.
 */
#include <algorithm>

#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kLineItem = 1;
constexpr int kLineMiscellaneous = 2;

std::string MiscellaneousLinesFilter() {
    return Globals::FormatStringEscaped("(LINETYPE=%s) AND (COMPLETE=0)", kLineMiscellaneous);
}

// The header filter narrowed to the orders HasLinesToShip can accept, as one condition on the
// lines of `lines` (the order lines view): a line `linesFilter` selects, or, when
// `orMiscellaneous`, an incomplete miscellaneous line.
std::string WithLinesToShip(const std::string& headerFilter, const std::string& lines,
                            const std::string& linesFilter, bool orMiscellaneous) {
    // With header filter "(A=1)", lines view V and line filter "(X)" the result is "((A=1)) AND
    // (EXISTS V ((X)))".
    std::string condition = "EXISTS " + lines + " (" + linesFilter + ")";
    if (orMiscellaneous)
        condition += " OR EXISTS " + lines + " (" + MiscellaneousLinesFilter() + ")";
    // A header filter that is empty or blank would leave an empty pair of brackets, so the line
    // condition then stands alone.
    if (headerFilter.find_first_not_of(' ') == std::string::npos) return condition;
    // The brackets around the condition are needed because it may contain OR, which binds more
    // loosely than AND.
    return "(" + headerFilter + ") AND (" + condition + ")";
}

// The progress text shown for each order read ("Checking <column> <number>..."). A pattern of
// plain %s without backslashes keeps the number as it is, so the text around it is made once;
// a number with a backslash, or another pattern, goes through the formatter each time.
class ProgressText {
  public:
    // Formats the pattern once with a marker in place of the number and cuts the result there.
    // "Checking %s %s..." with "Order" gives "Checking Order " and "..." as the two halves. Any
    // early return leaves cut_ false, and For then uses the formatter, so a failure here costs
    // time but no text.
    ProgressText(std::string pattern, std::string description)
        : pattern_(std::move(pattern)), description_(std::move(description)) {
        if (!PlainPattern()) return;
        std::string framed;
        try {
            framed = Globals::FormatStringEscaped(pattern_, description_, std::string(1, kMarker));
        } catch (...) {
            return;
        }
        const size_t at = framed.find(kMarker);
        // The marker must occur exactly once. A description that contains it too would make the
        // cutting point ambiguous.
        if (at == std::string::npos || framed.find(kMarker, at + 1) != std::string::npos) return;
        before_ = framed.substr(0, at);
        after_ = framed.substr(at + 1);
        cut_ = true;
    }

    std::string For(const std::string& number) const {
        if (!cut_ || number.find_first_of(kKept) != std::string::npos)
            return Globals::FormatStringEscaped(pattern_, description_, number);
        std::string text;
        text.reserve(before_.size() + number.size() + after_.size());
        text += before_;
        text += number;
        text += after_;
        return text;
    }

  private:
    static constexpr char kMarker = '\x1f';
    static constexpr const char* kKept = "\\\x1f";

    // Accepts a pattern with exactly two %s and no other use of the percent sign. The search moves
    // on by two characters after each hit, so "%s %s" is found at 0 and 3, while "%%" or a percent
    // sign at the end is refused.
    bool PlainPattern() const {
        if (pattern_.find('\\') != std::string::npos) return false;
        int placeholders = 0;
        for (size_t at = pattern_.find('%'); at != std::string::npos;
             at = pattern_.find('%', at + 2)) {
            if (at + 1 >= pattern_.size() || pattern_[at + 1] != 's') return false;
            ++placeholders;
        }
        return placeholders == 2;
    }

    std::string pattern_;
    std::string description_;
    std::string before_;
    std::string after_;
    bool cut_ = false;
};

}  // namespace

void ShipOrdersScreen::cmdLoad_Click() {
    if (!BeforeClick("cmdLoad_Click")) return;
    const std::string& cls = Constants().className;
    bool valid = false;
    platform::PlatformError failure;
    // The location is checked just when the ranges are valid, so the user is not shown both
    // complaints at once. An exception leaves `valid` false and is shown here.
    if (!platform::GuardedStep(
            cls, [&] { valid = Range() && Range()->RangesValid() && ValidateLocation(); },
            &failure)) {
        ScreenRequests::ShowFailureOnce(*this, failure);
    }
    if (valid) {
        invoices_ = {};
        // Entering busy, loading and leaving busy are separate guarded steps, so the screen leaves
        // the busy state even when the load fails.
        platform::GuardedStep(cls, [&] { EnterBusy(); });
        // The rows loaded so far stay; the user learns why the load stopped.
        if (!platform::GuardedStep(
                cls, [&] { LoadRows(); }, &failure))
            ScreenRequests::ShowFailureOnce(*this, failure);
        platform::GuardedStep(cls, [&] { LeaveBusy(); });
    }
    // Runs after a refused or failed load as well; just a veto from BeforeClick skips it.
    FireAfterCtlClick(cls, "cmdLoad_Click");
}

void ShipOrdersScreen::LoadRows() {
    SaveSettings();
    imported_ = false;
    Range()->ClearGrid();
    // Clearing the record and choosing the key order come before PutMinKey, and that before
    // Browse, so the start key is in place when the browse begins.
    adsOEORDHro_->RecordClear();
    adsOEORDHro_->SetOrder(1);
    Range()->PutMinKey();
    // The browse brings only orders with lines to ship; a list of items is checked per order.
    const bool specificItems = optSepecificItems_->Value().ToBool();
    // Miscellaneous lines have no part in an item list or a single location, so they widen the
    // filter just when neither is chosen.
    adsOEORDHro_->Browse(
        WithLinesToShip(Range()->BrowseFilter(), adsOEORDDro_->View().Def().viewId, LinesFilter(),
                        !specificItems && cboLocation_->ListIndex() != 1),
        true);
    auto& orderNumber = adsOEORDHro_->Fields()[2];
    const ProgressText reading(App(26127), OrderColumnDescription());
    // The cancel test comes before the fetch, so no further order is read once the user or the row
    // limit has stopped the load.
    while (!CheckCancel() && adsOEORDHro_->Fetch()) {
        Range()->SetRecordsIncluded(reading.For(orderNumber.Value().ToText()));
        // The item test comes last because it browses the order's lines, and the tests before it
        // can spare that work.
        if (!IsPrepaid() || !Range()->FilterByOptionalField({}) ||
            (specificItems && !HasLinesToShip()))
            continue;
        // Set before the insert so that the new row starts without an invoice mark.
        invoiceField_->SetValue(Variant(std::int16_t{0}));
        Range()->InsertRow();
        // At the row limit the user is told and the load is cancelled through the same path as the
        // Cancel button; the rows up to the limit stay.
        if (Range()->RowsCount() == RangeModule::kMaxRows) {
            Range()->DisplayRecordsIncluded();
            Range()->SetActiveRow(RangeModule::FirstRow());
            Connection().PutMessage(Globals::FormatStringEscaped(App(26138), Range()->RowsCount(),
                                                                 Range()->Description()));
            Connection().ShowErrors();
            RequestCancel();
        }
    }
    Range()->SetActiveRow(RangeModule::FirstRow());
}

bool ShipOrdersScreen::IsPrepaid() {
    // With the box unticked there is nothing to check and each order passes.
    if (chkPrepaid_->State() != 1) return true;
    auto& fields = adsOEORDHro_->Fields();
    return PrepaymentExists(4, fields[3].Value().ToText(), fields[2].Value().ToText());
}

bool ShipOrdersScreen::PrepaymentExists(std::int16_t paymentType, const std::string& customer,
                                        const std::string& orderNumber) {
    std::string query;
    // If the query cannot be built, the order counts as not prepaid and is left out of the grid. A
    // query that fails to run ends the same way, since FirstQueryValue then has no value.
    if (!platform::GuardedStep(Constants().className,
                               [&] { query = BuildPrepaymentQuery(paymentType); })) {
        return false;
    }
    return FirstQueryValue(query, {customer, orderNumber}).has_value();
}

std::string ShipOrdersScreen::BuildPrepaymentQuery(std::int16_t paymentType) {
    // The view is opened once and kept. It is used for the names of its key and fields; the rows
    // themselves come from the query.
    if (!prepaymentKeys_) prepaymentKeys_ = Connection().CompanyDBLinkRO()->ViewOpener()("AR0044");
    const auto& def = prepaymentKeys_->Def();
    auto& fields = prepaymentKeys_->GetFields();
    std::string keyColumns;
    for (const std::string& segment : def.keys.at(0).segments) {
        if (!keyColumns.empty()) keyColumns += ",";
        keyColumns += Globals::BracketName(segment);
    }
    const auto column = [&](int number) { return Globals::BracketName(fields[number].Name()); };
    // The two question marks take the customer and then the order number, in the order
    // PrepaymentExists passes them. The payment type is a number and is written straight into the
    // text.
    return "SELECT " + keyColumns + " FROM " + Globals::BracketName("ARTCP") + " WHERE " +
           column(1) + "='CA' AND " + column(5) + "=? AND " + column(8) + "=57 AND " + column(19) +
           "=" + std::to_string(paymentType) + " AND " + column(18) + "=? ORDER BY " + keyColumns;
}

// Selects incomplete item lines with a quantity still open. Ordered 5 with back order 0 passes, as
// does ordered 0 with back order 3; ordered 0 with back order 0 does not. The quantity choice and
// a single location narrow this further.
std::string ShipOrdersScreen::LinesFilter() const {
    std::string filter = Globals::FormatStringEscaped(
        "(LINETYPE=%s) AND (COMPLETE=0) AND (((QTYORDERED>0) AND (QTYBACKORD=0)) OR "
        "(QTYBACKORD>0))",
        kLineItem);
    const int quantities = cboQuantities_->ListIndex();
    if (quantities == 1) filter += " AND (QTYBACKORD>0)";
    if (quantities == 2) filter += " AND (QTYCOMMIT>0)";
    if (cboLocation_->ListIndex() == 1) {
        filter += Globals::FormatStringEscaped(
            " AND (LOCATION=%s)",
            "\"" + Globals::QuoteFilterValue(afecLocation_->Value().ToText()) + "\"");
    }
    return filter;
}

bool ShipOrdersScreen::ItemListed(const std::string& itemNumber) const {
    return itemList_ && itemList_->Exists(Variant(itemNumber));
}

// Checks the order header just fetched, since the lines source hangs under it. For an item list it
// walks the lines until one is listed; a cancel during the walk gives false, so the order is not
// inserted. Otherwise one matching line is enough.
bool ShipOrdersScreen::HasLinesToShip() {
    adsOEORDDro_->RecordClear();
    adsOEORDDro_->Browse(LinesFilter(), true);
    if (optSepecificItems_->Value().ToBool()) {
        while (adsOEORDDro_->Fetch() && !CheckCancel()) {
            if (ItemListed(adsOEORDDro_->Fields()[4].Value().ToText())) return true;
        }
        return false;
    }
    adsOEORDDro_->RecordClear();
    if (adsOEORDDro_->Fetch()) return true;
    // The miscellaneous filter has no location condition, so such lines cannot make an order fit a
    // single location.
    if (cboLocation_->ListIndex() == 1) return false;
    adsOEORDDro_->RecordClear();
    adsOEORDDro_->Browse(MiscellaneousLinesFilter(), true);
    return adsOEORDDro_->Fetch();
}

bool ShipOrdersScreen::ValidateLocation() {
    if (cboLocation_->ListIndex() != 1) return true;
    const std::string code = afecLocation_->Value().ToText();
    if (code.empty()) {
        PutErrorAndShow(
            Globals::FormatStringEscaped(App(26222), adsICLOC_->Fields()[1].Description()));
        return false;
    }
    // Put without verification so that an unknown code reaches Read, whose failure leads to the
    // message with the code below.
    adsICLOC_->Fields()[1].PutWithoutVerification(Variant(code));
    if (adsICLOC_->Read()) return true;
    PutErrorAndShow(Globals::FormatStringEscaped(App(26223), afecLocation_->Caption(), code));
    return false;
}

void ShipOrdersScreen::afecLocation_Validate(bool& cancel) {
    if (!UserMode() || !UIAppIsOpen()) return;
    const std::string code = afecLocation_->Value().ToText();
    // The tag holds the last accepted code. Leaving the field unchanged, or changed in case alone,
    // needs no new read.
    if (platform::os::EqualsNoCase(code, afecLocation_->Tag())) return;
    if (ValidateLocation()) {
        afecLocation_->SetTag(code);
        return;
    }
    // Puts the last accepted code back and keeps the user in the field. With tag "1" and an
    // unknown "9" typed, the field shows "1" again.
    afecLocation_->SetValue(Variant(afecLocation_->Tag()));
    cancel = true;
}

// Gives the first column of the first row, or nothing when there is no link, the query fails or no
// row comes back. Callers cannot tell these cases apart.
std::optional<std::string> ShipOrdersScreen::FirstQueryValue(
    const std::string& sql, const std::vector<std::string>& values) {
    std::int32_t query = -1;
    if (!dbLink_ || !dbLink_->QueryRun(sql, values, query)) {
        // Drops the failed query's errors so that they do not turn up with a later message.
        Connection().ClearErrors();
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (dbLink_->QueryFields(query) > 0 && dbLink_->QueryFetch(query))
        value = dbLink_->QueryFieldValue(query, 0);
    // The query is freed with or without a row, after the value has been taken from it.
    dbLink_->QueryFree(query);
    return value;
}

}  // namespace qz
