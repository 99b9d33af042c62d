/*
 * Fills in and checks the headers and lines of requisitions and purchase orders. Putting a vendor,
 * item or quantity looks up or computes the fields that depend on it; insert and update then run
 * RequireComplete, which also catches fields that were never put or whose master records have
 * changed since. One pair of classes serves both documents: the header tells them apart by whether
 * `vendorExists` is null, the line by whether `headerView_` is empty.
 */
#include "platform/business/PurchaseDocumentRules.h"

#include "platform/business/DocumentNumbers.h"
#include "platform/business/PurchaseReferences.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

namespace {

// Only the field's name is upper-cased, so `name` must be given in capitals.
bool Named(const store::Field& field, const char* name) {
    return store::UpperCase(field.Name()) == name;
}

// The optional-field command: the stand-ins keep no optional-field set-up for these documents,
// so the command finds none and clears itself.
void RunOptionalFieldCommand(store::View& view) {
    // With no command pending, OPTFIELDS keeps its value.
    if (IntOf(view, "PROCESSCMD") == 0) return;
    SetField(view, "OPTFIELDS", 0);
    SetField(view, "PROCESSCMD", 0);
}

}  // namespace

const PurchaseHeaderRules::Fields PurchaseHeaderRules::kRequisition = {"RQNHSEQ", "RQNNUMBER", "RQ",
                                                                       nullptr};
const PurchaseHeaderRules::Fields PurchaseHeaderRules::kPurchaseOrder = {"PORHSEQ", "PONUMBER",
                                                                         "PO", "VDEXISTS"};

void PurchaseHeaderRules::OnPut(store::View& view, store::Field& field) {
    if (Named(field, "VDCODE")) TakeVendor(view);
}

void PurchaseHeaderRules::TakeVendor(store::View& view) {
    const std::string vendor = TextOf(view, "VDCODE");
    const VendorState state = FindVendor(view.Company(), vendor);
    // The flag and name are set before any refusal, so an unknown or blank vendor simply shows as
    // not existing. A vendor that exists but is inactive or on hold is refused at once.
    if (fields_.vendorExists != nullptr) {
        SetField(view, fields_.vendorExists, state.exists);
        SetField(view, "VDNAME", state.name);
        if (state.exists) RequireUsableVendor(view.Company(), vendor, false);
        return;
    }
    // A requisition may go without a vendor: a blank one skips the check, and its empty state
    // clears the name. One on hold is accepted.
    if (!vendor.empty()) RequireUsableVendor(view.Company(), vendor, true);
    SetField(view, "VDNAME", state.name);
}

void PurchaseHeaderRules::RequireComplete(store::View& view) {
    if (DateOf(view, "DATE") == 0) store::Refuse("The document date is required.");
    const std::string vendor = TextOf(view, "VDCODE");
    // A purchase order makes this call even with a blank vendor, which is then refused; a
    // requisition is checked only if it names one. On hold is tolerated only for requisitions.
    if (fields_.vendorExists != nullptr || !vendor.empty())
        RequireUsableVendor(view.Company(), vendor, fields_.vendorExists == nullptr);
}

void PurchaseHeaderRules::OnBeforeInsert(store::View& view) {
    // Checked before numbering, so a refused header keeps its uniquifier and number fields as they
    // were.
    RequireComplete(view);
    store::CompanyDatabase& company = view.Company();
    SetField(view, fields_.uniquifier, DocumentNumbers::NextUniquifier(company, view.ViewId()));
    SetField(view, fields_.number,
             NextPrefixedNumber(company, view.ViewId(), fields_.number, fields_.numberPrefix));
}

void PurchaseHeaderRules::OnBeforeUpdate(store::View& view) { RequireComplete(view); }

void PurchaseHeaderRules::OnProcess(store::View& view) { RunOptionalFieldCommand(view); }

void PurchaseLineRules::OnPut(store::View& view, store::Field& field) {
    store::CompanyDatabase& company = view.Company();
    if (Named(field, "ITEMNO")) {
        TakeItem(view);
    } else if (Named(field, "LOCATION")) {
        RequireActiveLocation(company, TextOf(view, "LOCATION"));
    } else if (Named(field, "ORDERUNIT")) {
        // The unit is checked against the item already on the line, so the item has to be put
        // first; without one this refuses.
        RequireItemUnit(company, TextOf(view, "ITEMNO"), TextOf(view, "ORDERUNIT"));
    } else if (Named(field, "VDCODE")) {
        const std::string vendor = TextOf(view, "VDCODE");
        if (!vendor.empty()) RequireUsableVendor(company, vendor, true);
    } else if (Named(field, "OQORDERED")) {
        // Zero passes while the line is being entered; RequireComplete demands more than 0 when it
        // is stored.
        if (DecimalOf(view, "OQORDERED").Sign() < 0)
            store::Refuse("The quantity ordered cannot be negative.");
        Extend(view);
    }
}

// A new item: its stocking unit, and on a purchase order the vendor's cost.
void PurchaseLineRules::TakeItem(store::View& view) {
    const std::string item = TextOf(view, "ITEMNO");
    // An unusable item is refused before ORDERUNIT is touched. A new item always replaces the unit
    // chosen for the previous one.
    SetField(view, "ORDERUNIT", RequireActiveItem(view.Company(), item));
    if (headerView_.empty()) return;
    store::View* header = FindComposedView(view, headerView_);
    const std::string vendor = header == nullptr ? std::string() : TextOf(*header, "VDCODE");
    // Without a cost record for this vendor the cost becomes 0, so the previous item's cost does
    // not stay on the line.
    SetField(view, "UNITCOST", ItemVendorCost(view.Company(), item, vendor).value_or(Decimal()));
    Extend(view);
}

void PurchaseLineRules::Extend(store::View& view) {
    if (headerView_.empty()) return;
    // Rounded once, after multiplying: 2.5 at 1.3333 is 3.33325, stored as 3.333.
    const Decimal extended = DecimalOf(view, "OQORDERED") * DecimalOf(view, "UNITCOST");
    SetField(view, "EXTENDED", extended.Round(3));
}

void PurchaseLineRules::RequireComplete(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    const std::string item = TextOf(view, "ITEMNO");
    // This also refuses a blank, unknown or inactive item, so the item needs no check of its own
    // here.
    RequireItemUnit(company, item, TextOf(view, "ORDERUNIT"));
    RequireActiveLocation(company, TextOf(view, "LOCATION"));
    if (DecimalOf(view, "OQORDERED").Sign() <= 0)
        store::Refuse("The quantity ordered of item " + item + " must be more than 0.");
}

void PurchaseLineRules::OnBeforeInsert(store::View& view) { RequireComplete(view); }

void PurchaseLineRules::OnBeforeUpdate(store::View& view) { RequireComplete(view); }

void PurchaseLineRules::OnProcess(store::View& view) { RunOptionalFieldCommand(view); }

}  // namespace platform::business
