#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyN = 78;
constexpr int kKeyY = 89;

}  // namespace

void ShipOrdersScreen::GridCellClick(int column, int row) {
    if (!applOE_ || row < 0) return;
    const int ship = RangeModule::ColumnInclude();
    if (column == ship) {
        applOE_->ToggleYN(ship, row);
        if (!applOE_->Included(row)) applOE_->SetIncluded(colInvoice_, row, false);
    } else if (column == colInvoice_) {
        if (applOE_->Included(row)) applOE_->ToggleYN(column, row);
    } else if (column == colOrder_ || column == colShipment_) {
        GridCustomButton(column, row);
    }
}

void ShipOrdersScreen::GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    if (!applOE_ || row < 0) return;
    const bool modifier = shift || ctrl || alt;
    const int ship = RangeModule::ColumnInclude();
    const auto setByKey = [&](int target) {
        if (keyCode == kKeySpace) {
            applOE_->ToggleYN(target, row);
        } else if (keyCode == kKeyN || keyCode == kKeyY) {
            applOE_->SetIncluded(target, row, keyCode == kKeyY);
        }
    };
    if (column == ship) {
        if (modifier) return;
        setByKey(ship);
        if (!applOE_->Included(row)) applOE_->SetIncluded(colInvoice_, row, false);
    } else if (column == colInvoice_) {
        if (!applOE_->Included(row) || modifier) return;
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
    if (!applOE_) return;
    platform::GuardedStep(Constants().className, [&] {
        DisableForProcessing();
        for (int row = RangeModule::FirstRow(); row <= applOE_->LastRow(); ++row) {
            if (CheckCancel()) break;
            applOE_->SetIncluded(RangeModule::ColumnInclude(), row, include);
            if (!include) applOE_->SetIncluded(colInvoice_, row, false);
        }
    });
    std::int32_t ticked = 0;
    for (int row = RangeModule::FirstRow(); row <= applOE_->LastRow(); ++row)
        ticked += applOE_->Included(row) ? 1 : 0;
    applOE_->RecordsIncluded(ticked);
    Connection().ClearErrors();
    EnableAfterProcessing();
}

void ShipOrdersScreen::cmdInvoiceAll_Click() {
    if (!applOE_) return;
    if (applOE_->RecordsIncluded() <= 0) {
        PutErrorAndShow(App(26160));
        return;
    }
    for (int row = RangeModule::FirstRow(); row <= applOE_->LastRow(); ++row) {
        if (applOE_->Included(row)) applOE_->SetIncluded(colInvoice_, row, true);
    }
}

void ShipOrdersScreen::cmdInvoiceNone_Click() {
    if (!applOE_) return;
    for (int row = RangeModule::FirstRow(); row <= applOE_->LastRow(); ++row) {
        applOE_->SetCellData(colInvoice_, row, NoText());
    }
}

}  // namespace qz
