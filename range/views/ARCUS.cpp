/*
 * Sets up the customer finder and supplies the customer's address field numbers. The lists start
 * out complete; SetupFinder puts them into the finder, and the switches then take single fields
 * out again.
 */
#include "range/views/ARCUS.h"

#include "platform/ui/AccpacFieldEditControl.h"
#include "range/views/ViewCatalogue.h"
#include "support/GlobalsControls.h"

namespace qz::ARCUS {

using ViewCatalogue::Join;
using ViewCatalogue::Span;

namespace {
constexpr int kOrder = 0;
constexpr int kCurrencyField = 32;
constexpr int kNationalAccountField = 4;
}  // namespace

void SetupCustomerFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                         bool multiCurrency, bool nationalAccounts, bool optionalFields) {
    const ViewCatalogue::FinderLists lists{
        Join({{1, 14, 5, 8, 3, 4, 35, 32, 2}, Span(15, 22), {24, 25, 129, 23, 141, 142, 128}}),
        Join({{1, 14, 2, 3, 4, 32, 2}, Span(15, 22), {24, 25, 129, 23, 141, 142, 128}}),
        {1}};
    ViewCatalogue::SetupFinder(control, "AR0024", viewOrder, kOrder, lists);
    if (viewOrder == kOrder) {
        // Removal has to follow SetupFinder, which overwrites the lists. At any other view order
        // the lists are already empty, so there is nothing to take out.
        if (!multiCurrency) Globals::RemoveFinderFields(control, {kCurrencyField});
        if (!nationalAccounts) Globals::RemoveFinderFields(control, {kNationalAccountField});
    }
    if (optionalFields) control.Finder().SetOPTInfos("AR0024", "AR0400", "AR0500", 0);
}

const DictionaryPtr& AddressFieldIndexes() {
    // Built at the first call; later calls return the same dictionary.
    static const DictionaryPtr fields = ViewCatalogue::AddressFieldSet(15, 22);
    return fields;
}

}  // namespace qz::ARCUS
