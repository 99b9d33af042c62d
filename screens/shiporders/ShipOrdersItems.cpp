/*
 * Opens the item list dialog for Specific Items and takes over what the user chose there. The
 * screen's current list and its ship-all flag go in before the dialog is shown and are read back
 * after it. The new list is what ItemListed consults when orders are loaded, so a changed list
 * empties the grid.
 */
#include <memory>

#include "frame/FormHelpers.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "screens/shiporders/frmItems.h"

namespace qz {

namespace {

constexpr int kSizableBorder = 2;

// True when both lists hold the same item numbers; order and descriptions do not count.
bool SameItems(const Dictionary& left, const Dictionary& right) {
    // With equal counts and unique keys, finding each left key on the right proves the lists
    // equal. {A, B} and {B, A} match; {A, B} and {A, C} fail at B.
    if (left.Count() != right.Count()) return false;
    for (int i = 0; i < left.Count(); ++i) {
        if (!right.Exists(left.KeyAt(i))) return false;
    }
    return true;
}

}  // namespace

void ShipOrdersScreen::afecItemZoom_Button() {
    platform::GuardedStep(Constants().className, [&] {
        auto dialog = std::make_unique<frmItems>();
        dialog->SetServices(Services().ui);
        QZ::FormStyle style;
        style.borderStyle = kSizableBorder;
        // If the form cannot be prepared, the list, the flag and the grid stay as they were.
        if (!QZ::PrepareForm(&Connection(), *dialog, style)) return;
        dialog->SetconAccpac(&Connection());
        dialog->SetadsICITEM(adsICITEM_);
        dialog->SetItemList(itemList_);
        dialog->SetShipAllItems(shipAllItems_);
        dialog->Show(true);
        const DictionaryPtr chosen = dialog->ItemList();
        // The first choice has no earlier list to compare with and so counts as a change.
        if (!itemList_ || !SameItems(*chosen, *itemList_)) {
            if (Range()) Range()->ClearGrid();
        }
        itemList_ = chosen;
        shipAllItems_ = dialog->ShipAllItems();
        // SaveFormAndUnload takes a pointer to the base form. After this move `dialog` is null, so
        // its results have to be read above.
        std::unique_ptr<platform::ui::Form> form = std::move(dialog);
        QZ::SaveFormAndUnload(&Connection(), form);
    });
}

}  // namespace qz
