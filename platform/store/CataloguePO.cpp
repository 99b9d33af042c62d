/*
 * Registers the requisition and purchase order documents, each as a header view, a line view and
 * smaller parts such as comments, totals and optional fields. AddPurchaseOrderViews runs one
 * helper per document against the same catalogue. The views refer to each other by ID through
 * their header and their composed lists, mostly in both directions, so an ID changed in one place
 * must be changed in the others. The key fields are shared constants, which keeps number, type and
 * size equal between a header and its parts.
 */
#include <string>
#include <vector>

#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// Shared by the header, the lines and the parts, in which it is field 1 throughout. A change here
// alters the key of the whole requisition set.
const FieldRow kRequisition{1, "RQNHSEQ", Dec, 15, 0, "Requisition Uniquifier"};
const FieldRow kRequisitionLine{2, "RQNLREV", Dec, 15, 0, "Line Number"};
const FieldRow kOrder{1, "PORHSEQ", Dec, 15, 0, "Purchase Order Uniquifier"};
const FieldRow kOrderLine{2, "PORLREV", Dec, 15, 0, "Line Number"};
const FieldRow kCurrency{2, "CURRENCY", Txt, 3, 0, "Currency"};  // totals per currency
// The number depends on the depth of the key, so Numbered sets it at each use: 2 after a document
// key, 3 after a document and line key.
const FieldRow kOptionalField{0, "OPTFIELD", Txt, 12, 0, "Optional Field"};

// A composed part of a document that no screen fills: its key and place in the set.
ViewDef Part(const char* viewId, const char* table, const char* description,
             std::vector<FieldRow> key, const char* header, std::vector<std::string> composes) {
    // InertView gets the key fields and the header. The composed list is then assigned over
    // whatever the view held, so it has to come second.
    ViewDef view = InertView(viewId, table, description, key, header);
    view.composes = std::move(composes);
    return view;
}

// Takes the row by value, so renumbering leaves the shared constant untouched.
FieldRow Numbered(FieldRow row, int number) {
    row.number = number;
    return row;
}

void AddRequisitions(Catalogue& catalogue) {
    ViewBuilder header("PO0760", "PORQNH", "P/O Requisition Entry");
    // Numbers belong to one view only: VDCODE is 12 here, 8 in the lines and 19 in the purchase
    // order header. Never carry a number across views.
    header.Fields({
        kRequisition,
        {10, "DATE", Dat, 0, 0, "Requisition Date"},
        {11, "RQNNUMBER", Txt, 22, 0, "Requisition Number"},
        {12, "VDCODE", Txt, 12, 0, "Vendor Number"},
        {14, "VDNAME", Txt, 60, 0, "Vendor Name"},
        {32, "OPTFIELDS", I32, 0, 0, "Number of Optional Fields"},
        {159, "PROCESSCMD", I16, 0, 0, "Process Command"},
    });
    header.Key({"RQNHSEQ"}).Key({"RQNNUMBER"}).Document();
    // The line optional fields, PO0773, are absent because they hang from the lines: PO0770 lists
    // them, and they list PO0770 alone.
    header.Composes({"PO0750", "PO0770", "PO0759", "PO0763", "PO0777"});
    catalogue.Add(header.Build());

    ViewBuilder lines("PO0770", "PORQNL", "P/O Requisition Lines");
    lines.Fields({
        kRequisition,
        kRequisitionLine,
        {8, "VDCODE", Txt, 12, 0, "Vendor Number"},
        {14, "ITEMNO", Txt, 24, 0, "Item Number"},
        {15, "LOCATION", Txt, 6, 0, "Location"},
        {18, "VENDITEMNO", Txt, 24, 0, "Vendor Item Number"},
        {20, "ORDERUNIT", Txt, 10, 0, "Unit of Measure"},
        {24, "OQORDERED", Dec, 19, 4, "Quantity Ordered"},
        {48, "OPTFIELDS", I32, 0, 0, "Number of Optional Fields"},
        {110, "PROCESSCMD", I16, 0, 0, "Process Command"},
    });
    // The second key finds lines by item across requisitions. Ending it with the primary key
    // fields keeps lines for the same item distinct.
    lines.Key({"RQNHSEQ", "RQNLREV"}).Key({"ITEMNO", "RQNHSEQ", "RQNLREV"}).Header("PO0760");
    lines.Composes({"PO0760", "PO0750", "PO0759", "PO0773", "PO0777"});
    catalogue.Add(lines.Build());

    catalogue.Add(Part("PO0750", "PORQNC", "P/O Requisition Comments",
                       {kRequisition, {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"}}, "PO0760",
                       {"PO0760", "PO0770"}));
    catalogue.Add(Part("PO0759", "PORQNG", "P/O Requisition Totals", {kRequisition, kCurrency},
                       "PO0760", {"PO0760", "PO0750", "PO0770", "PO0777"}));
    catalogue.Add(Part("PO0763", "PORQNHO", "P/O Requisition Optional Fields",
                       {kRequisition, Numbered(kOptionalField, 2)}, "PO0760", {"PO0760"}));
    catalogue.Add(Part("PO0773", "PORQNLO", "P/O Requisition Line Optional Fields",
                       {kRequisition, kRequisitionLine, Numbered(kOptionalField, 3)}, "PO0770",
                       {"PO0770"}));
    // Its header is the line view, not the document, and the vendor code extends the line key, so
    // one line can have several vendors.
    catalogue.Add(Part("PO0777", "PORQNLV", "P/O Requisition Line Vendors",
                       {kRequisition, kRequisitionLine, {3, "VDCODE", Txt, 12, 0, "Vendor Number"}},
                       "PO0770", {"PO0760", "PO0759", "PO0770"}));
}

void AddPurchaseOrders(Catalogue& catalogue) {
    ViewBuilder header("PO0620", "POPORH1", "P/O Purchase Orders");
    // The INFO rows are written by hand in the shape FinderView generates for unnamed numbers,
    // text of size 30, because this view is built as a document.
    header.Fields({
        kOrder,
        {8, "INFO8", Txt, 30, 0, "Information"},
        {12, "INFO12", Txt, 30, 0, "Information"},
        {15, "DATE", Dat, 0, 0, "Purchase Order Date"},
        {16, "PONUMBER", Txt, 22, 0, "Purchase Order Number"},
        {19, "VDCODE", Txt, 12, 0, "Vendor Number"},
        {20, "VDEXISTS", YN, 0, 0, "Vendor Exists"},
        {21, "VDNAME", Txt, 60, 0, "Vendor Name"},
        {35, "INFO35", Txt, 30, 0, "Information"},
        {41, "INFO41", Txt, 30, 0, "Information"},
        {42, "INFO42", Txt, 30, 0, "Information"},
        {234, "OPTFIELDS", I32, 0, 0, "Number of Optional Fields"},
        {235, "PROCESSCMD", I16, 0, 0, "Process Command"},
        {243, "INFO243", Txt, 30, 0, "Information"},
    });
    header.Key({"PORHSEQ"}).Key({"PONUMBER"}).Document();
    // PO0623 is registered by AddPurchasingViews in CatalogueOther.cpp; the other four are added
    // below.
    header.Composes({"PO0610", "PO0630", "PO0632", "PO0619", "PO0623"});
    catalogue.Add(header.Build());

    ViewBuilder lines("PO0630", "POPORL", "P/O Purchase Order Lines");
    lines.Fields({
        kOrder,
        kOrderLine,
        {16, "ITEMNO", Txt, 24, 0, "Item Number"},
        {17, "LOCATION", Txt, 6, 0, "Location"},
        {20, "VENDITEMNO", Txt, 24, 0, "Vendor Item Number"},
        {22, "ORDERUNIT", Txt, 10, 0, "Unit of Measure"},
        {26, "OQORDERED", Dec, 19, 4, "Quantity Ordered"},
        {43, "UNITCOST", Dec, 19, 6, "Unit Cost"},
        {44, "EXTENDED", Dec, 19, 3, "Extended Cost"},
        {120, "OPTFIELDS", I32, 0, 0, "Number of Optional Fields"},
        {173, "PROCESSCMD", I16, 0, 0, "Process Command"},
    });
    lines.Key({"PORHSEQ", "PORLREV"}).Key({"ITEMNO", "PORHSEQ", "PORLREV"}).Header("PO0620");
    // Position counts in this list: PO0633 is sixth, and removing an entry before it would move
    // it.
    lines.Composes({"PO0620", "PO0610", "PO0619", "", "", "PO0633"});
    catalogue.Add(lines.Build());

    catalogue.Add(Part("PO0610", "POPORC", "P/O Purchase Order Comments",
                       {kOrder, {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"}}, "PO0620",
                       {"PO0620", "PO0630"}));
    // Links an order to the requisitions it draws on, one row per pair. RQNHSEQ is field 2 here,
    // so kRequisition, numbered 1, cannot be used unchanged.
    catalogue.Add(Part("PO0632", "POPORR", "P/O Purchase Order Requisitions",
                       {kOrder, {2, "RQNHSEQ", Dec, 15, 0, "Requisition Uniquifier"}}, "PO0620",
                       {"PO0620", "PO0619"}));
    catalogue.Add(Part("PO0619", "POPORG", "P/O Purchase Order Totals", {kOrder, kCurrency},
                       "PO0620", {"PO0620", "PO0610", "PO0630", "PO0632"}));
    // The key has three fields, order, line and optional field, hence number 3 and the line view
    // as header.
    catalogue.Add(Part("PO0633", "POPORLO", "P/O Purchase Order Line Optional Fields",
                       {kOrder, kOrderLine, Numbered(kOptionalField, 3)}, "PO0630", {"PO0630"}));
}

}  // namespace

// The only function here visible to other files; it registers both documents in one call.
void AddPurchaseOrderViews(Catalogue& catalogue) {
    AddRequisitions(catalogue);
    AddPurchaseOrders(catalogue);
}

}  // namespace platform::store
