/*
 * Keeps rows_ and the grid in step and gathers the views and options that the two reorder engines
 * work with. A loaded row goes into the grid and into rows_ together, so a grid row number doubles
 * as the index into rows_, and a finished row is overwritten at that same index. The builder
 * methods read the controls at the moment of the call, so an engine works on the options as they
 * stood when its run began.
 */
#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "screens/stockreorder/ReorderGridEditing.h"
#include "screens/stockreorder/StockReorderScreen.h"

namespace qz {

using platform::Variant;

namespace {

// A column and the value of the reorder row it shows.
struct RowCell {
    int column;
    Variant value;
};

}  // namespace

// The grid cells of a reorder row; the row keeps the numbers, the cells only show them.
void StockReorderScreen::ShowRow(int gridRow, const ReorderRow& row) {
    const ReorderColumns& c = columns_;
    // Each value is paired with its column number, so the order of this list has no bearing on the
    // order of the columns in the grid.
    const RowCell cells[] = {
        {c.requisition, Variant(row.requisition)},
        {c.purchaseOrder, Variant(row.purchaseOrder)},
        {c.item, Variant(row.formattedItem)},
        {c.description, Variant(row.description)},
        {c.location, Variant(row.location)},
        {c.vendor, Variant(row.vendor)},
        {c.vendorItem, Variant(row.vendorItem)},
        {c.onHand, Variant(row.onHand)},
        {c.onPurchaseOrder, Variant(row.onPurchaseOrder)},
        {c.onSalesOrder, Variant(row.onSalesOrder)},
        {c.committed, Variant(row.committed)},
        {c.available, Variant(row.available)},
        {c.minimum, Variant(row.minimum)},
        {c.maximum, Variant(row.maximum)},
        {c.reorderQuantity, Variant(row.reorderQuantity)},
        {c.stockingUnit, Variant(row.stockingUnit)},
        {c.qtyToOrder, Variant(row.qtyToOrder)},
        {c.qtyOrdered, Variant(row.qtyOrdered)},
        {c.vendorUnit, Variant(row.vendorUnit)},
        {c.cost, Variant(row.cost)},
        {c.extended, Variant(row.extended)},
        {c.currency, Variant(row.currency)},
        {c.conversion, Variant(row.conversion)},
        {c.vendorMinimum, Variant(row.vendorMinimum)},
        {c.itemLocationField3, Variant(row.itemLocationField3)},
    };
    // The extended cost shows its currency's decimals.
    Range()->DisplayField(c.extended)->NumberDecimalsAfter =
        static_cast<std::int16_t>(editing_->ExtendedDecimals(row.currency));
    for (const RowCell& cell : cells) {
        // A column number of 0 has no cell to write. Before Inventory Control 6.2A, for instance,
        // vendorMinimum is 0 and its value is passed over while the other cells are filled.
        if (cell.column > 0) Range()->FormatCellData(cell.column, gridRow, cell.value);
    }
}

void StockReorderScreen::AppendRow(const ReorderRow& row) {
    // The grid row is inserted first because its number is needed to fill and tick it. Grid and
    // rows_ must grow by one row each here, or every later lookup by grid row would hit the wrong
    // entry.
    const int gridRow = Range()->InsertRow();
    rows_.push_back(row);
    ShowRow(gridRow, row);
    // A new row starts ticked, so processing takes it unless the user clears the tick.
    Range()->SetIncluded(RangeModule::ColumnInclude(), gridRow, true);
}

// The row went into a document: its number shows and its tick is cleared.
void StockReorderScreen::MarkRowDone(int gridRow, const ReorderRow& done) {
    // The test for a negative row has to come before the cast to size_t, which would turn -1 into
    // a huge index.
    if (gridRow < 0 || gridRow >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(gridRow)] = done;
    // An empty number leaves its cell as it was instead of blanking it.
    if (!done.requisition.empty())
        Range()->FormatCellData(columns_.requisition, gridRow, Variant(done.requisition));
    if (!done.purchaseOrder.empty())
        Range()->SetCellData(columns_.purchaseOrder, gridRow, done.purchaseOrder);
    // Without the tick the row stays out of the next creation run, and RowTickable refuses to tick
    // it again once Processed() holds.
    Range()->SetIncluded(RangeModule::ColumnInclude(), gridRow, false);
}

// A position outside rows_ answers false instead of failing, so RowTickable can pass on a grid row
// without checking it first.
bool StockReorderScreen::RowProcessed(int gridRow) const {
    return gridRow >= 0 && gridRow < static_cast<int>(rows_.size()) &&
           rows_[static_cast<size_t>(gridRow)].Processed();
}

ReorderViews StockReorderScreen::CalculationViews() const {
    ReorderViews views;
    // The pointers are borrowed: the screen and its data sources keep the views, which must stay
    // open for the whole calculation. itemVendors is the screen's own view, separate from the data
    // source view in itemVendor.
    views.itemVendors = itemVendorView_.get();
    views.items = &Source("adsICITEMro")->View();
    views.itemVendor = &Source("adsICITMVro")->View();
    views.locations = &Source("adsICLOC")->View();
    views.itemLocations = &Source("adsICILOC")->View();
    views.locationQuantities = &Source("adsICLOCQT")->View();
    views.reorders = &Source("adsICREOR")->View();
    views.seasons = &Source("adsICREORD")->View();
    return views;
}

ReorderOptions StockReorderScreen::CalculationOptions() {
    ReorderOptions options;
    options.vendorType = static_cast<std::int16_t>(afecVendorType_->Value().ToInt32());
    options.runDate = afecRunDate_->Value().ToDate();
    options.includeItems = afecIncludeItems_->Value().ToInt32() == 1;
    options.allLocations = AllowItemsAtAllLocations();
    options.icVersion62A = IsICVersion62A();
    // LoadReorderRows sets this flag before it asks for the options; called earlier, this method
    // would pass on the old value.
    options.useCommittedQuantity = useCommittedQuantity_;
    return options;
}

DocumentViews StockReorderScreen::DocumentSetViews() const {
    DocumentViews views;
    views.requisitionHeader = &Source("adsPORQNH")->View();
    views.requisitionLines = &Source("adsPORQNL")->View();
    views.purchaseOrderHeader = &Source("adsPOPORH")->View();
    views.purchaseOrderLines = &Source("adsPOPORL")->View();
    return views;
}

CreationOptions StockReorderScreen::CreationOptionsNow(qz::DocumentType type) {
    CreationOptions options;
    options.documentType = type;
    // Only state 1 counts as ticked; any other state leaves separate requisitions off.
    options.separateRequisitions = chkCreateSepRqns_->State() == 1;
    options.runDate = afecRunDate_->Value().ToDate();
    options.optionalFieldsLicensed = Connection().OptionalFieldsLicensed();
    options.vendorDescription = Range()->DisplayField(columns_.vendor)->Description;
    return options;
}

}  // namespace qz
