/*
 * Handles ticking in the order grid, by mouse, by key and by the buttons that work on the whole
 * grid. Two columns carry marks, ship and invoice, and the click and key handlers keep one rule
 * between them: an invoice mark can be set just on a row ticked for shipping, and unticking the
 * row removes it. Clicks on the order and shipment columns go on to the grid links instead.
 */
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyN = 78;
constexpr int kKeyY = 89;

}  // namespace

void ShipOrdersScreen::GridCellClick(int column, int row) {
    if (!Range() || row < 0) return;
    const int ship = RangeModule::ColumnInclude();
    if (column == ship) {
        Range()->ToggleYN(ship, row);
        // The tick is read back after the toggle. A row that went from Y to N loses its invoice
        // mark; one that went from N to Y gets none by itself.
        if (!Range()->Included(row)) Range()->SetIncluded(colInvoice_, row, false);
    } else if (column == colInvoice_) {
        if (Range()->Included(row)) Range()->ToggleYN(column, row);
    } else if (column == colOrder_ || column == colShipment_) {
        GridCustomButton(column, row);
    }
}

void ShipOrdersScreen::GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    if (!Range() || row < 0) return;
    const bool modifier = shift || ctrl || alt;
    const int ship = RangeModule::ColumnInclude();
    // Space flips the mark, Y sets it and N clears it; any other key leaves it alone. Setting by Y
    // or N is repeatable, so pressing Y twice still leaves the row ticked.
    const auto setByKey = [&](int target) {
        if (keyCode == kKeySpace) {
            Range()->ToggleYN(target, row);
        } else if (keyCode == kKeyN || keyCode == kKeyY) {
            Range()->SetIncluded(target, row, keyCode == kKeyY);
        }
    };
    if (column == ship) {
        if (modifier) return;
        setByKey(ship);
        if (!Range()->Included(row)) Range()->SetIncluded(colInvoice_, row, false);
    } else if (column == colInvoice_) {
        // The invoice column takes keys just on rows ticked for shipping, the same rule the mouse
        // follows.
        if (!Range()->Included(row) || modifier) return;
        setByKey(colInvoice_);
    }
}

void ShipOrdersScreen::cmdSelectAll_Click() {
    if (!BeforeClick("cmdSelectAll_Click")) return;
    SetAllIncluded(true);
    FireAfterCtlClick(Constants().className, "cmdSelectAll_Click");
}

void ShipOrdersScreen::cmdSelectNone_Click() {
    if (!BeforeClick("cmdSelectNone_Click")) return;
    SetAllIncluded(false);
    FireAfterCtlClick(Constants().className, "cmdSelectNone_Click");
}

// The ticked count follows the rows, also when Cancel stopped the walk half-way.
void ShipOrdersScreen::SetAllIncluded(bool include) {
    if (!Range()) return;
    platform::GuardedStep(Constants().className, [&] {
        invoices_ = {};
        EnterBusy();
        for (int row = RangeModule::FirstRow(); row <= Range()->LastRow(); ++row) {
            if (CheckCancel()) break;
            Range()->SetIncluded(RangeModule::ColumnInclude(), row, include);
            // Unticking takes the invoice marks along; ticking leaves the invoice column as it
            // was.
            if (!include) Range()->SetIncluded(colInvoice_, row, false);
        }
    });
    // Recounts from the grid instead of assuming the walk finished. With ten unticked rows and a
    // cancel after four, the count becomes 4, not 10. It stands outside the guarded step so that a
    // failed walk is counted too.
    std::int32_t ticked = 0;
    for (int row = RangeModule::FirstRow(); row <= Range()->LastRow(); ++row)
        ticked += Range()->Included(row) ? 1 : 0;
    Range()->RecordsIncluded(ticked);
    Connection().ClearErrors();
    LeaveBusy();
}

void ShipOrdersScreen::cmdInvoiceAll_Click() {
    if (!Range()) return;
    // Without an argument RecordsIncluded reads the count that SetAllIncluded stores with one. At
    // zero no row could take an invoice mark, so the user gets a message instead.
    if (Range()->RecordsIncluded() <= 0) {
        PutErrorAndShow(App(26160));
        return;
    }
    for (int row = RangeModule::FirstRow(); row <= Range()->LastRow(); ++row) {
        if (Range()->Included(row)) Range()->SetIncluded(colInvoice_, row, true);
    }
}

void ShipOrdersScreen::cmdInvoiceNone_Click() {
    if (!Range()) return;
    for (int row = RangeModule::FirstRow(); row <= Range()->LastRow(); ++row) {
        // Empties the invoice cell of each row, ticked or not; the ship ticks stay.
        Range()->SetCellData(colInvoice_, row, NoText());
    }
}

}  // namespace qz
