/*
 * Presents one stored print status as two separate yes/no Select-By rows. FieldRange builds a free
 * field with a two-entry list and registers it with the engine. FieldFilter later finds that field
 * again by the description shown in the row's combo, and turns its 0 or 1 into a clause on
 * PRINTSTAT.
 */
#include "range/OrderStatusFilter.h"

#include <cstdint>
#include <memory>

#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeModule.h"

namespace qz::OrderStatusFilter {

namespace {

using platform::Variant;

constexpr int kFieldPrintStatus = 55;
constexpr long kPrintedStatusText = 22702;
constexpr long kOrderConfirmationText = 22711;
constexpr long kNotPrintedText = 22695;
constexpr long kPrintedText = 22694;

}  // namespace

bool FieldRange(RangeModule& engine, Dictionary& record) {
    const std::string name = record.Item(Variant("Name")).ToText();
    const bool printed = platform::os::EqualsNoCase(name, "PRINTSTAT");
    if (!printed && !platform::os::EqualsNoCase(name, "ORDERCONF")) return false;
    auto field = std::make_shared<platform::erp::FreeField>();
    field->CopyDefinition(engine.Setup().ds->Fields()[kFieldPrintStatus].Def());
    field->SetOption(6);
    // The printed row keeps the name copied with the definition; the confirmation row is renamed
    // so that FieldFilter can tell the two apart.
    if (!printed) field->SetName("ORDERCONF");
    field->SetDescription(engine.ResApp(printed ? kPrintedStatusText : kOrderConfirmationText));
    field->SetPresentation(platform::store::kPresentList);
    // Entries copied with the definition must go first, since the row offers just 0 and 1.
    field->ClearList();
    field->AppendListEntry(0, engine.ResApp(kNotPrintedText));
    field->AppendListEntry(1, engine.ResApp(kPrintedText));
    field->SetValue(Variant(std::int16_t{0}));
    auto rangeField = engine.CreateRangeField(FieldRef::Free(field), {}, 0, {});
    rangeField->showto = record.Item(Variant("showto")).ToBool();
    rangeField->bFinder = record.Item(Variant("bFinder")).ToBool();
    return true;
}

bool FieldFilter(RangeModule& engine, int row, std::string& clause) {
    const RangeModuleSetup& setup = engine.Setup();
    const auto index = static_cast<size_t>(row);
    auto rangeField = engine.FieldByDescription(setup.cbo[index]->Text());
    if (!rangeField) return false;
    const std::string name = rangeField->dsField.Name();
    const std::string from = setup.afeFrom[index]->Value().ToText();
    if (from != "0" && from != "1") return false;
    const bool yes = from == "1";
    if (platform::os::EqualsNoCase(name, "PRINTSTAT")) {
        // From 1 gives (PRINTSTAT=3) and From 0 gives (PRINTSTAT!=3).
        clause = std::string("(") + "PRINTSTAT" + (yes ? "=" : "!=") + "3" + ")";
    } else if (platform::os::EqualsNoCase(name, "ORDERCONF")) {
        // An order with status 2 passes this row at 1 but the printed row at 0. The negated form
        // needs AND, because OR would let all statuses through.
        clause = yes ? "((PRINTSTAT=2) OR (PRINTSTAT=3))" : "((PRINTSTAT!=2) AND (PRINTSTAT!=3))";
    } else {
        return false;
    }
    return true;
}

}  // namespace qz::OrderStatusFilter
