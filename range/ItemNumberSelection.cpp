/*
 * Converts item numbers between stored and displayed form and builds the filter for a from/to
 * range of them. FieldFilter takes a row of the range screen, checks that its chosen field is the
 * formatted item number, runs both ends through the caller's unformat function and filters on the
 * stored number instead. The two conversions change the current record of the view passed to them,
 * so callers cannot count on it afterwards.
 */
#include "range/ItemNumberSelection.h"

#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeModule.h"
#include "support/GlobalsText.h"

namespace qz::ItemNumberSelection {

namespace {

constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;

}  // namespace

bool IsItemNumberRow(RangeModule& engine, int row) {
    const RangeModuleSetup& setup = engine.Setup();
    if (setup.ds == nullptr || row < 0 || static_cast<size_t>(row) >= setup.cbo.size())
        return false;
    const auto field = engine.FieldByDescription(setup.cbo[static_cast<size_t>(row)]->Text());
    // The combo box gives only a description, so the field found by it is compared by name,
    // ignoring case.
    return field &&
           platform::os::EqualsNoCase(field->dsField.Name(),
                                      setup.ds->Fields().ByNumber(kFieldFormattedItem).Name());
}

// On false the clause is left as it was. afeFrom and afeTo must have an entry for each row in cbo.
bool FieldFilter(RangeModule& engine, int row, const Unformat& unformat, std::string& clause) {
    if (!IsItemNumberRow(engine, row)) return false;
    const auto index = static_cast<size_t>(row);
    const RangeModuleSetup& setup = engine.Setup();
    clause = RangeClause(setup.ds->Fields().ByNumber(kFieldItemNumber).Name(),
                         unformat(setup.afeFrom[index]->Value().ToText()),
                         unformat(setup.afeTo[index]->Value().ToText()));
    return true;
}

std::string FormatItemNumber(platform::store::View& items, const std::string& text) {
    auto& fields = items.GetFields();
    fields.ByNumber(kFieldItemNumber).PutWithoutVerification(platform::Variant(text));
    // A number that is not found comes back unchanged.
    if (!items.Read()) return text;
    return fields.ByNumber(kFieldFormattedItem).Value().ToText();
}

std::string UnformatItemNumber(platform::store::View& items, const std::string& text) {
    auto& fields = items.GetFields();
    auto& itemNumber = fields.ByNumber(kFieldItemNumber);
    itemNumber.PutWithoutVerification(platform::Variant(text));
    // Taken before the lookup below moves the record; it is the answer when no item matches.
    const std::string stored = itemNumber.Value().ToText();
    // Blank text returns here without any read.
    if (platform::os::TrimBlanks(text).empty() || items.Read()) return stored;
    // Not a stored number: the item shown as the text, when there is one.
    const std::string formatted = fields.ByNumber(kFieldFormattedItem).Name();
    items.RecordClear();
    items.Browse(formatted + "=\"" + Globals::QuoteFilterValue(text) + "\"", true);
    return items.Fetch() ? itemNumber.Value().ToText() : stored;
}

std::string RangeClause(const std::string& field, const std::string& from, const std::string& to) {
    const std::string quote = "\"";
    // From A1 to B2 on field F gives (F>="A1") AND (F<="B2"), both ends included.
    return "(" + field + ">=" + quote + Globals::QuoteFilterValue(from) + quote + ") AND (" +
           field + "<=" + quote + Globals::QuoteFilterValue(to) + quote + ")";
}

}  // namespace qz::ItemNumberSelection
