/*
 * Registers the Order Entry views: orders, shipments, invoices, credit/debit notes and set-up
 * records. AddOrderEntryViews runs the helpers group by group, and they add finished definitions
 * to the catalogue. A document is a tree of a header, its detail lines and views below either,
 * tied by the ids in Header and Composes, with the document's uniquifier leading the main key at
 * each level. Row functions such as AddressRows and DetailRows supply repeated fields; DetailView
 * and AddDetailChildren supply repeated views. Ids are plain strings and parents are added before
 * the children they name, so a mistyped id still compiles.
 */
#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// An address block: name, four lines, city, state, zip, country, phone, fax, contact.
std::vector<FieldRow> AddressRows(int first, bool billTo) {
    // This array and the four after it are read with one index, so entry i must mean the same
    // thing in each. With first = 5 and bill-to, i = 7 gives number 12, BILZIP, size 20; with
    // first = 18 and ship-to it gives 25, SHPZIP, the same size. A new address field has to go
    // into all five arrays, and the 12 in the loop must rise with them.
    static const char* const kBill[] = {"BILNAME",    "BILADDR1", "BILADDR2", "BILADDR3",
                                        "BILADDR4",   "BILCITY",  "BILSTATE", "BILZIP",
                                        "BILCOUNTRY", "BILPHONE", "BILFAX",   "BILCONTACT"};
    static const char* const kShip[] = {"SHPNAME",    "SHPADDR1", "SHPADDR2", "SHPADDR3",
                                        "SHPADDR4",   "SHPCITY",  "SHPSTATE", "SHPZIP",
                                        "SHPCOUNTRY", "SHPPHONE", "SHPFAX",   "SHPCONTACT"};
    static const char* const kBillText[] = {
        "Bill-To Name",      "Bill-To Address 1", "Bill-To Address 2",   "Bill-To Address 3",
        "Bill-To Address 4", "Bill-To City",      "Bill-To State/Prov.", "Bill-To Zip/Postal Code",
        "Bill-To Country",   "Bill-To Phone",     "Bill-To Fax",         "Bill-To Contact"};
    static const char* const kShipText[] = {
        "Ship-To Name",      "Ship-To Address 1", "Ship-To Address 2",   "Ship-To Address 3",
        "Ship-To Address 4", "Ship-To City",      "Ship-To State/Prov.", "Ship-To Zip/Postal Code",
        "Ship-To Country",   "Ship-To Phone",     "Ship-To Fax",         "Ship-To Contact"};
    static const int kSizes[] = {60, 60, 60, 60, 60, 30, 30, 20, 30, 30, 30, 60};
    std::vector<FieldRow> rows;
    // The block takes twelve consecutive numbers, first to first + 11, which the caller must keep
    // free. In the order header a start of 5 fills 5 to 16, SHIPTO stands at 17, and a start of 18
    // fills 18 to 29, just short of CUSTDISC at 30.
    for (int i = 0; i < 12; ++i) {
        rows.push_back({first + i, billTo ? kBill[i] : kShip[i], Txt, kSizes[i], 0,
                        billTo ? kBillText[i] : kShipText[i]});
    }
    return rows;
}

std::vector<FieldRow> SalespersonRows(int first) {
    // Takes five numbers from first on: 78 to 82 in orders, 81 to 85 in shipments, 83 to 87 in
    // invoices. The names are the same in all three, so code that goes by name works for each
    // document, while code that goes by number does not.
    return {{first, "SALESPER1", Txt, 8, 0, "Salesperson 1"},
            {first + 1, "SALESPER2", Txt, 8, 0, "Salesperson 2"},
            {first + 2, "SALESPER3", Txt, 8, 0, "Salesperson 3"},
            {first + 3, "SALESPER4", Txt, 8, 0, "Salesperson 4"},
            {first + 4, "SALESPER5", Txt, 8, 0, "Salesperson 5"}};
}

// Shared by the order and shipment headers. The values skip 1, so they cannot be used as positions
// in the list: Printed is 3 but stands at index 2. As a vector it is filled during static
// initialisation, so the functions that use it must not be called from another file's static
// initialiser.
const std::vector<ListEntry> kPrintStatus = {
    {0, "Not Printed"}, {2, "Confirmation Printed"}, {3, "Printed"}};
const std::vector<ListEntry> kLineType = {{1, "Item"}, {2, "Miscellaneous"}};
// Given to invoice and credit/debit note lines. 116 lies above the numbers of DetailRows, which
// end at 31, and above the credit/debit note's own 32, 33 and 45.
const FieldRow kLineDiscount{116, "DISC", Dec, 9, 5, "Discount Percentage"};

ViewDef WithComposes(ViewDef view, std::vector<std::string> viewIds) {
    // Replaces the list and does not add to it, so composed ids given to InertView earlier would
    // be lost. The view is taken by value, so a definition that the caller keeps is not changed.
    view.composes = std::move(viewIds);
    return view;
}

void AddOrderHeader(Catalogue& catalogue) {
    ViewBuilder view("OE0520", "OEORDH", "O/E Orders");
    view.Fields({
        {1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"},
        {2, "ORDNUMBER", Txt, 22, 0, "Order Number"},
        {3, "CUSTOMER", Txt, 12, 0, "Customer Number"},
        {4, "CUSTGROUP", Txt, 6, 0, "Customer Group Code"},
        {17, "SHIPTO", Txt, 6, 0, "Ship-To Location Code"},
        {30, "CUSTDISC", Dec, 9, 5, "Customer Discount Percentage"},
        {31, "PRICELIST", Txt, 6, 0, "Price List Code"},
        {32, "PONUMBER", Txt, 22, 0, "Purchase Order Number"},
        {33, "TERRITORY", Txt, 6, 0, "Territory"},
        {34, "TERMS", Txt, 6, 0, "Terms Code"},
        {38, "REFERENCE", Txt, 60, 0, "Order Reference"},
        {39, "TYPE", I16, 0, 0, "Order Type"},
        {40, "ORDDATE", Dat, 0, 0, "Order Date"},
        {41, "EXPDATE", Dat, 0, 0, "Expected Ship Date"},
        {42, "QTEXPDATE", Dat, 0, 0, "Quote Expiration Date"},
        {43, "ORDFISCYR", Txt, 4, 0, "Order Fiscal Year"},
        {44, "ORDFISCPER", I16, 0, 0, "Order Fiscal Period"},
        {45, "SHIPVIA", Txt, 6, 0, "Ship Via Code"},
        {46, "VIADESC", Txt, 60, 0, "Ship Via Description"},
        {47, "LASTINVNUM", Txt, 22, 0, "Last Invoice Number"},
        {48, "NUMINVOICE", I16, 0, 0, "Number of Invoices"},
        {49, "FOB", Txt, 60, 0, "F.O.B. Point"},
        {50, "TEMPLATE", Txt, 6, 0, "Template Code"},
        {51, "LOCATION", Txt, 6, 0, "Default Location Code"},
        {52, "ONHOLD", YN, 0, 0, "On Hold"},
        {53, "DESC", Txt, 60, 0, "Order Description"},
        {54, "COMMENT", Txt, 250, 0, "Order Comment"},
        {55, "PRINTSTAT", I16, 0, 0, "Order Printed"},
        {56, "LASTPOST", Dat, 0, 0, "Last Posting Date"},
        {65, "CURRENCY", Txt, 3, 0, "Customer Currency"},
        {90, "TAXGROUP", Txt, 12, 0, "Tax Group"},
        {129, "COMPLETE", I16, 0, 0, "Order Completed"},
        {155, "ORDTOTAL", Dec, 15, 3, "Order Total"},
        {185, "PRICELDESC", Txt, 60, 0, "Price List Description"},
        {221, "PREPAYAMT", Dec, 15, 3, "Prepayment Amount"},
        {226, "POSTDATE", Dat, 0, 0, "Posting Date"},
        {243, "JOBCOST", YN, 0, 0, "Job Related"},
        {250, "BILEMAIL", Txt, 50, 0, "Bill-To E-mail"},
        {251, "BILCPHONE", Txt, 30, 0, "Bill-To Contact Phone"},
        {252, "BILCFAX", Txt, 30, 0, "Bill-To Contact Fax"},
        {253, "BILCEMAIL", Txt, 50, 0, "Bill-To Contact E-mail"},
        {254, "SHPEMAIL", Txt, 50, 0, "Ship-To E-mail"},
        {255, "SHPCPHONE", Txt, 30, 0, "Ship-To Contact Phone"},
        {256, "SHPCFAX", Txt, 30, 0, "Ship-To Contact Fax"},
        {257, "SHPCEMAIL", Txt, 50, 0, "Ship-To Contact E-mail"},
        {262, "LASTSHINUM", Txt, 22, 0, "Last Shipment Number"},
        {263, "NUMSHPMENT", I16, 0, 0, "Number of Shipments"},
        {264, "SHIPTRACK", Txt, 36, 0, "Shipment Tracking Number"},
        {394, "CUSACCTSET", Txt, 6, 0, "Customer Account Set"},
        {396, "ENTEREDBY", Txt, 8, 0, "Entered By"},
        {416, "REQUESDATE", Dat, 0, 0, "Requested Ship Date"},
    });
    view.Fields(AddressRows(5, true)).Fields(AddressRows(18, false)).Fields(SalespersonRows(78));
    // Quotes are orders of type 4 in the same table, so code that walks orders meets them too
    // unless it tests TYPE.
    view.List("TYPE", {{1, "Active"}, {2, "Future"}, {3, "Standing"}, {4, "Quote"}})
        .List("PRINTSTAT", kPrintStatus)
        .List("COMPLETE", {{1, "Incomplete"}, {2, "Complete"}, {3, "Complete and Cleared"}})
        .Mask("ORDNUMBER", "%-22C")
        .Mask("CUSTOMER", "%-12C")
        .Computed({"PRICELDESC"});
    // ORDNUMBER ends the customer and date keys because a customer or a day can have several
    // orders; with it, the orders of one customer or one day follow each other by order number.
    view.Key({"ORDUNIQ"})
        .Key({"ORDNUMBER"})
        .Key({"CUSTOMER", "ORDNUMBER"})
        .Key({"ORDDATE", "ORDNUMBER"});
    // The details come first, as in the other document headers, but what follows differs from
    // document to document. Take an id's place from the header in hand, not from another one.
    view.Composes({"OE0500", "", "OE0180", "OE0740", "OE0526", "OE0522"});
    catalogue.Add(view.Build());
}

// Fields shared by order, shipment and invoice lines, by the same numbers.
std::vector<FieldRow> DetailRows() {
    // Number 1 is missing because DetailView puts the document's key there. A row added here
    // reaches the lines of orders, shipments, invoices and credit/debit notes at once, so its
    // number must be free in all four: 30, 143 and 144 are taken by order lines, 33 and 45 by
    // credit/debit notes, 32 by both, and 116 by the line discount.
    return {
        {2, "LINENUM", I32, 0, 0, "Line Number"},
        {3, "LINETYPE", I16, 0, 0, "Line Type"},
        {4, "ITEM", Txt, 24, 0, "Item"},
        {5, "MISCCHARGE", Txt, 6, 0, "Miscellaneous Charge Code"},
        {6, "DESC", Txt, 60, 0, "Description"},
        {7, "ACCTSET", Txt, 6, 0, "Account Set"},
        {9, "PRICELIST", Txt, 6, 0, "Price List"},
        {10, "CATEGORY", Txt, 6, 0, "Category"},
        {11, "LOCATION", Txt, 6, 0, "Location"},
        {12, "PICKSEQ", Txt, 15, 0, "Picking Sequence"},
        {13, "EXPDATE", Dat, 0, 0, "Expected Ship Date"},
        {14, "STOCKITEM", YN, 0, 0, "Stock Item"},
        {15, "QTYORDERED", Dec, 15, 4, "Quantity Ordered"},
        {16, "ORDUNIT", Txt, 10, 0, "Unit of Measure"},
        {17, "UNITCONV", Dec, 15, 6, "Conversion Factor"},
        {18, "QTYSHPTODT", Dec, 15, 4, "Quantity Shipped To Date"},
        {19, "UNITPRICE", Dec, 15, 6, "Unit Price"},
        {23, "QTYSHIPPED", Dec, 15, 4, "Quantity Shipped"},
        {24, "QTYBACKORD", Dec, 15, 4, "Quantity Backordered"},
        {25, "QTYCOMMIT", Dec, 15, 4, "Quantity Committed"},
        {26, "COMPLETE", YN, 0, 0, "Line Completed"},
        {27, "SHIPVIA", Txt, 6, 0, "Ship Via Code"},
        {28, "REQUESDATE", Dat, 0, 0, "Requested Ship Date"},
        {29, "ORDLINENUM", I32, 0, 0, "Order Line Number"},
        {31, "EXTINVMISC", Dec, 15, 3, "Extended Amount"},
    };
}

// The order line's own numbers where they differ from the shared ones, and the fields that
// price it: unit, unit price, the price's decimals, the price entry field and the kit.
std::vector<FieldRow> OrderDetailRows() {
    std::vector<FieldRow> rows;
    for (FieldRow row : DetailRows()) {
        const std::string name = row.name;
        // The three changes form a chain, 19 to 23, 23 to 16 and 16 to 21, so all must be made or
        // two fields share a number. Testing the name keeps them apart: a test on the number could
        // take UNITPRICE from 19 to 23 and then on to 16. After the loop 16 is QTYSHIPPED, 21 is
        // ORDUNIT and 23 is UNITPRICE.
        if (name == "ORDUNIT") row.number = 21;
        if (name == "UNITPRICE") row.number = 23;
        if (name == "QTYSHIPPED") row.number = 16;
        rows.push_back(row);
    }
    // 30 is open in DetailRows, and 32, 143 and 144 lie above its last number. Credit/debit note
    // lines use 32 for INVLINENUM, so a line field's number has a meaning only together with its
    // view.
    rows.push_back({30, "PRICEDECS", I16, 0, 0, "Unit Price Decimals"});
    rows.push_back({32, "PRICEENTRY", Dec, 15, 6, "Price Entered"});
    rows.push_back({143, "KITITEM", YN, 0, 0, "Kit Item"});
    rows.push_back({144, "KITNO", Txt, 6, 0, "Kit Number"});
    return rows;
}

// A detail view: the header's key, the shared line fields and `extra` fields of its own.
ViewBuilder DetailView(const char* viewId, const char* table, const char* description,
                       const FieldRow& headerKey, const char* headerView,
                       std::vector<std::string> composes, const std::vector<FieldRow>& extra) {
    ViewBuilder view(viewId, table, description);
    // Compared as a string because == on two char pointers compares addresses, not text. This id
    // alone switches to the order line's numbers and, below, marks PRICEENTRY as computed; the
    // other line views have no field of that name.
    const bool orderLine = std::string(viewId) == "OE0500";
    view.Fields({headerKey})
        .Fields(orderLine ? OrderDetailRows() : DetailRows())
        .Fields(extra)
        .List("LINETYPE", kLineType);
    if (orderLine) view.Computed({"PRICEENTRY"});
    // The second order finds the lines of an item (where an item is used).
    view.Key({headerKey.name, "LINENUM"}).Key({"ITEM", headerKey.name, "LINENUM"});
    view.Header(headerView).Composes(std::move(composes));
    // Returned unbuilt so that the caller can still add to it: AddCreditNoteDetail puts in the
    // RETURNTYPE list before Build, while AddDetail builds at once.
    return view;
}

void AddDetail(Catalogue& catalogue, const char* viewId, const char* table, const char* description,
               const FieldRow& headerKey, const char* headerView, std::vector<std::string> composes,
               const std::vector<FieldRow>& extra = {}) {
    catalogue.Add(
        DetailView(viewId, table, description, headerKey, headerView, std::move(composes), extra)
            .Build());
}

// Comments and instructions of an order: COINTYPE 1 a comment, 2 an instruction.
void AddOrderComments(Catalogue& catalogue) {
    ViewBuilder comments("OE0180", "OECOIN", "O/E Order Comments and Instructions");
    comments.Fields({{1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"},
                     {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"},
                     {3, "COINTYPE", I16, 0, 0, "Type"},
                     {4, "COIN", Txt, 80, 0, "Comment/Instruction"}});
    comments.List("COINTYPE", {{1, "Comment"}, {2, "Instruction"}});
    // UNIQUIFIER, not a line number, tells an order's entries apart. The line view OE0500 is
    // composed along with the header, though the entries are keyed under the order alone.
    comments.Key({"ORDUNIQ", "UNIQUIFIER"}).Header("OE0520").Composes({"OE0520", "OE0500"});
    catalogue.Add(comments.Build());
}

// Builds the order tree down to the kit level: header OE0520, lines OE0500, kit components OE0502,
// and below those the serials OE0504 and lots OE0506. The two optional-field views that the tree
// names, OE0522 and OE0501, are added by AddOrderOptionalFields, so both functions must run for
// the tree to be whole.
void AddOrderSet(Catalogue& catalogue) {
    AddOrderHeader(catalogue);
    // The ids stand in another sequence than for invoices: here optional fields (OE0501) come
    // before bills of material (OE0503) and serials (OE0508) before lots (OE0507), while the
    // invoice line has bills OE0401 before optional fields OE0403 and lots OE0407 before serials
    // OE0406. Do not carry a place over from one list to the other.
    AddDetail(catalogue, "OE0500", "OEORDD", "O/E Order Details",
              {1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"}, "OE0520",
              {"OE0520", "OE0501", "OE0503", "OE0502", "OE0508", "OE0507"});
    // Each level repeats its parent's key and adds one field: order, then line, then component,
    // then serial or lot number. Because the same rows are used at each level, the names, numbers
    // and types of the key fields agree, and a child can be found from its parent's key.
    const FieldRow order{1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"};
    const FieldRow line{2, "LINENUM", I32, 0, 0, "Line Number"};
    const FieldRow component{3, "COMPNUM", I32, 0, 0, "Component Number"};
    catalogue.Add(WithComposes(
        InertView("OE0503", "OEORDDB", "O/E Order Detail Bills of Material",
                  {order, line, {3, "BOMNO", Txt, 24, 0, "Bill of Material Number"}}, "OE0500"),
        {"OE0500"}));
    // Composes its parent and its children alike. The kit's serials and lots name OE0502 as
    // header, not OE0500, because they belong to one component of the kit and not to the line as a
    // whole.
    catalogue.Add(WithComposes(InertView("OE0502", "OEORDDK", "O/E Order Kit Components",
                                         {order, line, component}, "OE0500"),
                               {"OE0500", "OE0504", "OE0506"}));
    catalogue.Add(WithComposes(
        InertView("OE0504", "OEORDKS", "O/E Order Kit Serial Numbers",
                  {order, line, component, {4, "SERIALNUMF", Txt, 40, 0, "Serial Number"}},
                  "OE0502"),
        {"OE0502"}));
    catalogue.Add(WithComposes(
        InertView("OE0506", "OEORDKL", "O/E Order Kit Lot Numbers",
                  {order, line, component, {4, "LOTNUMF", Txt, 40, 0, "Lot Number"}}, "OE0502"),
        {"OE0502"}));
    catalogue.Add(
        WithComposes(InertView("OE0507", "OEORDDL", "O/E Order Detail Lot Numbers",
                               {order, line, {3, "LOTNUMF", Txt, 40, 0, "Lot Number"}}, "OE0500"),
                     {"OE0500"}));
    catalogue.Add(WithComposes(
        InertView("OE0508", "OEORDDS", "O/E Order Detail Serial Numbers",
                  {order, line, {3, "SERIALNUMF", Txt, 40, 0, "Serial Number"}}, "OE0500"),
        {"OE0500"}));
    catalogue.Add(
        WithComposes(InertView("OE0526", "OEORDQ", "O/E Order Quantities", {order, line}, "OE0520"),
                     {"OE0520"}));
    catalogue.Add(
        WithComposes(InertView("OE0740", "OETERMO", "O/E Order Payment Schedules",
                               {order, {2, "PAYMENT", I16, 0, 0, "Payment Number"}}, "OE0520"),
                     {"OE0520"}));
    AddOrderComments(catalogue);
}

void AddOrderOptionalFields(Catalogue& catalogue) {
    ViewBuilder values("OE0522", "OEORDHO", "O/E Order Optional Fields");
    values.Fields({{1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"}})
        .Fields(OptionalFieldValueRows(2));
    values.Key({"ORDUNIQ", "OPTFIELD"}).Header("OE0520").Composes({"OE0520"});
    catalogue.Add(values.Build());
    ViewBuilder lineValues("OE0501", "OEORDDO", "O/E Order Detail Optional Fields");
    // Two key fields come first, so the optional-field rows are asked for from 3 here and from 2
    // for the order above.
    lineValues
        .Fields({{1, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"},
                 {2, "LINENUM", I32, 0, 0, "Line Number"}})
        .Fields(OptionalFieldValueRows(3));
    lineValues.Key({"ORDUNIQ", "LINENUM", "OPTFIELD"}).Header("OE0500").Composes({"OE0500"});
    catalogue.Add(lineValues.Build());

    ViewBuilder setup("OE0470", "OEOFD", "O/E Optional Field Set-up");
    setup.Fields(OptionalFieldSetupRows());
    // LOCATION here is the kind of record an optional field belongs to, not a stock location. The
    // values go in pairs, a document and then its lines, for orders, shipments and invoices. It
    // leads the key, so the same optional field can be set up for several kinds of record.
    setup.List("LOCATION", {{1, "Orders"},
                            {2, "Order Details"},
                            {3, "Shipments"},
                            {4, "Shipment Details"},
                            {5, "Invoices"},
                            {6, "Invoice Details"}});
    setup.Key({"LOCATION", "OPTFIELD"});
    catalogue.Add(setup.Build());
}

void AddShipmentHeader(Catalogue& catalogue) {
    ViewBuilder view("OE0692", "OESHIH", "O/E Shipments");
    // Fields with the same name as in the order header often have another number: ORDNUMBER is 3
    // here and 2 there, CUSTOMER 5 against 3, LOCATION 56 against 51. Values pass between the two
    // by name, not by number.
    view.Fields({
        {1, "SHIUNIQ", Dec, 15, 0, "Shipment Uniquifier"},
        {2, "SHINUMBER", Txt, 22, 0, "Shipment Number"},
        {3, "ORDNUMBER", Txt, 22, 0, "Order Number"},
        {4, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"},
        {5, "CUSTOMER", Txt, 12, 0, "Customer Number"},
        {6, "CUSTGROUP", Txt, 6, 0, "Customer Group Code"},
        {23, "SHIPTO", Txt, 6, 0, "Ship-To Location Code"},
        {36, "PRICELIST", Txt, 6, 0, "Price List Code"},
        {38, "TERRITORY", Txt, 6, 0, "Territory"},
        {39, "TERMS", Txt, 6, 0, "Terms Code"},
        {42, "PONUMBER", Txt, 22, 0, "Purchase Order Number"},
        {44, "ORDDATE", Dat, 0, 0, "Order Date"},
        {45, "REFERENCE", Txt, 60, 0, "Shipment Reference"},
        {46, "SHIDATE", Dat, 0, 0, "Shipment Date"},
        {47, "EXPDATE", Dat, 0, 0, "Expected Ship Date"},
        {48, "SHIPVIA", Txt, 6, 0, "Ship Via Code"},
        {49, "VIADESC", Txt, 60, 0, "Ship Via Description"},
        {50, "FOB", Txt, 60, 0, "F.O.B. Point"},
        {52, "INVNUMBER", Txt, 22, 0, "Invoice Number"},
        {53, "NUMINVOICE", I16, 0, 0, "Number of Invoices"},
        {55, "PRINTSTAT", I16, 0, 0, "Picking Slip Printed"},
        {56, "LOCATION", Txt, 6, 0, "Default Location Code"},
        {57, "DESC", Txt, 60, 0, "Shipment Description"},
        {58, "COMMENT", Txt, 250, 0, "Shipment Comment"},
        {61, "APPROVEBY", Txt, 8, 0, "Credit Approved By"},
        {62, "SHIPTRACK", Txt, 36, 0, "Shipment Tracking Number"},
        {65, "CURRENCY", Txt, 3, 0, "Customer Currency"},
        {95, "TAXGROUP", Txt, 12, 0, "Tax Group"},
        {132, "SHITOTAL", Dec, 15, 3, "Shipment Total"},
        {137, "QTYSHIPTOT", Dec, 15, 4, "Total Quantity To Ship"},
        {138, "MISCLINES", I32, 0, 0, "Other Lines To Ship"},
        {400, "CUSACCTSET", Txt, 6, 0, "Customer Account Set"},
        {402, "ENTEREDBY", Txt, 8, 0, "Entered By"},
        {433, "SHIPALL", I16, 0, 0, "Ship All Lines"},
        {453, "APPROVPWD", Txt, 64, 0, "Approver Password"},
        {455, "GETORDER", I16, 0, 0, "Fill From Order"},
        {457, "CHECKDATE", YN, 0, 0, "Check Shipment Date"},
        {458, "INVNUMDESC", Txt, 22, 0, "Invoice Number"},
        {477, "APPROVECMD", I16, 0, 0, "Credit Approval Command"},
        {478, "APPROVED", YN, 0, 0, "Credit Approved"},
    });
    view.Fields(AddressRows(7, true)).Fields(AddressRows(24, false)).Fields(SalespersonRows(81));
    view.List("PRINTSTAT", kPrintStatus).Mask("SHINUMBER", "%-22C").Mask("ORDNUMBER", "%-22C");
    // Of the credit approval fields, APPROVPWD and APPROVECMD are in this list while APPROVEBY and
    // APPROVED are not; the invoice header draws the same line, so keep the two in step.
    view.Computed(
        {"QTYSHIPTOT", "MISCLINES", "SHIPALL", "APPROVPWD", "GETORDER", "CHECKDATE", "APPROVECMD"});
    view.Key({"SHIUNIQ"})
        .Key({"SHINUMBER"})
        .Key({"CUSTOMER", "SHINUMBER"})
        .Key({"ORDNUMBER", "SHINUMBER"});
    view.Composes({"OE0691", "", "OE0190", "OE0745", "OE0694", "OE0704"});
    catalogue.Add(view.Build());
}

// Written out view by view; the composed lists are not the ones AddDetailChildren would make, so
// that function cannot simply take over here. Apart from the header and the lines, each view is an
// InertView with just its identifying fields. That holds for the optional fields OE0704 and OE0705
// too, which lack the value rows their order counterparts have.
void AddShipmentViews(Catalogue& catalogue) {
    AddShipmentHeader(catalogue);
    const FieldRow shipment{1, "SHIUNIQ", Dec, 15, 0, "Shipment Uniquifier"};
    const FieldRow line{2, "LINENUM", I32, 0, 0, "Line Number"};
    AddDetail(catalogue, "OE0691", "OESHID", "O/E Shipment Details", shipment, "OE0692",
              {"OE0692", "", "OE0702", "OE0705", "OE0703", "OE0709", "OE0708"});
    catalogue.Add(
        WithComposes(InertView("OE0745", "OESHIPP", "O/E Shipment Prepayments",
                               {shipment, {2, "PAYMENT", I16, 0, 0, "Payment Number"}}, "OE0692"),
                     {"OE0692"}));
    catalogue.Add(
        WithComposes(InertView("OE0694", "OESHIHT", "O/E Shipment Taxes",
                               {shipment, {2, "AUTHORITY", Txt, 12, 0, "Tax Authority"}}, "OE0692"),
                     {"OE0692"}));
    catalogue.Add(
        WithComposes(InertView("OE0704", "OESHIHO", "O/E Shipment Optional Fields",
                               {shipment, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}, "OE0692"),
                     {"OE0692"}));
    catalogue.Add(
        WithComposes(InertView("OE0190", "OESHIC", "O/E Shipment Comments and Instructions",
                               {shipment, {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"}}, "OE0692"),
                     {"OE0692", "OE0691"}));
    catalogue.Add(WithComposes(
        InertView("OE0702", "OESHIDB", "O/E Shipment Detail Bills of Material",
                  {shipment, line, {3, "BOMNO", Txt, 24, 0, "Bill of Material Number"}}, "OE0691"),
        {"OE0691"}));
    catalogue.Add(WithComposes(
        InertView("OE0703", "OESHIDK", "O/E Shipment Kit Components",
                  {shipment, line, {3, "COMPNUM", I32, 0, 0, "Component Number"}}, "OE0691"),
        {"OE0691", "OE0706", "", "OE0707"}));
    catalogue.Add(WithComposes(
        InertView("OE0705", "OESHIDO", "O/E Shipment Detail Optional Fields",
                  {shipment, line, {3, "OPTFIELD", Txt, 12, 0, "Optional Field"}}, "OE0691"),
        {"OE0691"}));
    catalogue.Add(WithComposes(InertView("OE0706", "OESHIKS", "O/E Shipment Kit Serial Numbers",
                                         {shipment,
                                          line,
                                          {3, "COMPNUM", I32, 0, 0, "Component Number"},
                                          {4, "SERIALNUMF", Txt, 40, 0, "Serial Number"}},
                                         "OE0703"),
                               {"OE0703", ""}));
    catalogue.Add(WithComposes(InertView("OE0707", "OESHIKL", "O/E Shipment Kit Lot Numbers",
                                         {shipment,
                                          line,
                                          {3, "COMPNUM", I32, 0, 0, "Component Number"},
                                          {4, "LOTNUMF", Txt, 40, 0, "Lot Number"}},
                                         "OE0703"),
                               {"OE0703", ""}));
    catalogue.Add(WithComposes(
        InertView("OE0708", "OESHIDS", "O/E Shipment Detail Serial Numbers",
                  {shipment, line, {3, "SERIALNUMF", Txt, 40, 0, "Serial Number"}}, "OE0691"),
        {"OE0691", ""}));
    catalogue.Add(WithComposes(
        InertView("OE0709", "OESHIDL", "O/E Shipment Detail Lot Numbers",
                  {shipment, line, {3, "LOTNUMF", Txt, 40, 0, "Lot Number"}}, "OE0691"),
        {"OE0691", ""}));
}

void AddInvoiceHeader(Catalogue& catalogue) {
    ViewBuilder view("OE0420", "OEINVH", "O/E Invoices");
    // INVNUMBER is 191, and 2 is the order's number. Orders and shipments have their own number at
    // 2, credit/debit notes at 4, so no one field number gives the document number for all of
    // them.
    view.Fields({
        {1, "INVUNIQ", Dec, 15, 0, "Invoice Uniquifier"},
        {2, "ORDNUMBER", Txt, 22, 0, "Order Number"},
        {3, "ORDUNIQ", Dec, 15, 0, "Order Uniquifier"},
        {4, "CUSTOMER", Txt, 12, 0, "Customer Number"},
        {17, "SHIPTO", Txt, 6, 0, "Ship-To Location Code"},
        {30, "CUSTGROUP", Txt, 6, 0, "Customer Group Code"},
        {31, "PRICELIST", Txt, 6, 0, "Price List Code"},
        {32, "PONUMBER", Txt, 22, 0, "Purchase Order Number"},
        {33, "TERRITORY", Txt, 6, 0, "Territory"},
        {34, "TERMS", Txt, 6, 0, "Terms Code"},
        {37, "REFERENCE", Txt, 60, 0, "Invoice Reference"},
        {38, "ORDDATE", Dat, 0, 0, "Order Date"},
        {39, "SHIPVIA", Txt, 6, 0, "Ship Via Code"},
        {40, "VIADESC", Txt, 60, 0, "Ship Via Description"},
        {41, "FOB", Txt, 60, 0, "F.O.B. Point"},
        {43, "LOCATION", Txt, 6, 0, "Default Location Code"},
        {44, "DESC", Txt, 60, 0, "Invoice Description"},
        {45, "COMMENT", Txt, 250, 0, "Invoice Comment"},
        {46, "SHIPDATE", Dat, 0, 0, "Shipment Date"},
        {47, "INVDATE", Dat, 0, 0, "Invoice Date"},
        {48, "INVFISCYR", Txt, 4, 0, "Invoice Fiscal Year"},
        {49, "INVFISCPER", I16, 0, 0, "Invoice Fiscal Period"},
        {56, "POSTSTAT", I16, 0, 0, "Posting Status"},
        {65, "CURRENCY", Txt, 3, 0, "Customer Currency"},
        {73, "INVNETWTX", Dec, 15, 3, "Invoice Total"},
        {76, "INSOURCURR", Txt, 3, 0, "Invoice Currency"},
        {94, "TAXGROUP", Txt, 12, 0, "Tax Group"},
        {188, "SHINUMBER", Txt, 22, 0, "Shipment Number"},
        {191, "INVNUMBER", Txt, 22, 0, "Invoice Number"},
        {230, "GETSHIPMNT", I16, 0, 0, "Fill From Shipment"},
        {234, "SHIPTRACK", Txt, 36, 0, "Shipment Tracking Number"},
        {238, "APPROVEBY", Txt, 8, 0, "Credit Approved By"},
        {239, "APPROVPWD", Txt, 64, 0, "Approver Password"},
        {246, "APPROVECMD", I16, 0, 0, "Credit Approval Command"},
        {247, "APPROVED", YN, 0, 0, "Credit Approved"},
        {352, "CUSACCTSET", Txt, 6, 0, "Customer Account Set"},
        {354, "ENTEREDBY", Txt, 8, 0, "Entered By"},
    });
    view.Fields(AddressRows(5, true)).Fields(AddressRows(18, false)).Fields(SalespersonRows(83));
    view.List("POSTSTAT", {{1, "Not Posted"}, {2, "Posted"}});
    view.Mask("INVNUMBER", "%-22C").Computed({"GETSHIPMNT", "APPROVPWD", "APPROVECMD"});
    // INVNUMBER alone comes last of the seven keys here, whereas orders and shipments have their
    // number second, so a key's place cannot be carried over between documents. The five keys from
    // CUSTOMER to PONUMBER end in INVNUMBER, which puts invoices that share the first field in a
    // definite order.
    view.Key({"INVUNIQ"})
        .Key({"CUSTOMER", "INVNUMBER"})
        .Key({"ORDNUMBER", "INVNUMBER"})
        .Key({"SHINUMBER", "INVNUMBER"})
        .Key({"INVDATE", "INVNUMBER"})
        .Key({"PONUMBER", "INVNUMBER"})
        .Key({"INVNUMBER"});
    view.Composes({"OE0400", "", "OE0160", "OE0720", "OE0427", "OE0422"});
    catalogue.Add(view.Build());
}

// The views under a document's detail lines, by view id.
struct DetailChildren {
    // The members are filled by position in the calls below and all have the same type, so swapped
    // ids compile without a word. The sequence is not that of the line view's Composes list, which
    // for invoices runs OE0401, OE0403, OE0402, OE0407, OE0406 after the header.
    const char* billsOfMaterial;
    const char* kitComponents;
    const char* optionalFields;
    const char* kitSerials;
    const char* kitLots;
    const char* serials;
    const char* lots;
};

// Bills of material, kit components (with their serial and lot numbers), optional fields, serial
// and lot numbers of a document's lines: tables named from `table` (e.g. "OEINV" + "DB"), titles
// from `title`, keyed by the document's key and the line number.
void AddDetailChildren(Catalogue& catalogue, const DetailChildren& ids, const std::string& table,
                       const std::string& title, const FieldRow& document, const char* detail) {
    const FieldRow line{2, "LINENUM", I32, 0, 0, "Line Number"};
    const FieldRow component{3, "COMPNUM", I32, 0, 0, "Component Number"};
    // Serial and lot can both take 4 because they do not meet in one view: kit serials and kit
    // lots are separate, each with document, line and component before them. Directly under a line
    // there is no component, so the number there is 3 and those rows are written out further down.
    const FieldRow serial{4, "SERIALNUMF", Txt, 40, 0, "Serial Number"};
    const FieldRow lot{4, "LOTNUMF", Txt, 40, 0, "Lot Number"};
    // Adds one child view and joins its names: "OEINV" and "KS" give the table OEINVKS, "O/E
    // Invoice" and "Kit Serial Numbers" give the title "O/E Invoice Kit Serial Numbers". The
    // joining works because table and title are std::string; two char pointers could not be added.
    // The lambda runs only inside this function, so it can capture by reference.
    const auto add = [&](const char* viewId, const char* suffix, const char* what,
                         const std::vector<FieldRow>& keys, const char* header,
                         std::vector<std::string> composes) {
        catalogue.Add(
            WithComposes(InertView(viewId, table + suffix, title + " " + what, keys, header),
                         std::move(composes)));
    };
    add(ids.billsOfMaterial, "DB", "Detail Bills of Material",
        {document, line, {3, "BOMNO", Txt, 24, 0, "Bill of Material Number"}}, detail, {detail});
    add(ids.kitComponents, "DK", "Kit Components", {document, line, component}, detail,
        {detail, ids.kitSerials, ids.kitLots});
    add(ids.optionalFields, "DO", "Detail Optional Fields",
        {document, line, {3, "OPTFIELD", Txt, 12, 0, "Optional Field"}}, detail, {detail});
    add(ids.kitSerials, "KS", "Kit Serial Numbers", {document, line, component, serial},
        ids.kitComponents, {ids.kitComponents});
    add(ids.kitLots, "KL", "Kit Lot Numbers", {document, line, component, lot}, ids.kitComponents,
        {ids.kitComponents});
    add(ids.serials, "DS", "Detail Serial Numbers",
        {document, line, {3, "SERIALNUMF", Txt, 40, 0, "Serial Number"}}, detail, {detail});
    add(ids.lots, "DL", "Detail Lot Numbers",
        {document, line, {3, "LOTNUMF", Txt, 40, 0, "Lot Number"}}, detail, {detail});
}

void AddInvoiceViews(Catalogue& catalogue) {
    AddInvoiceHeader(catalogue);
    const FieldRow invoice{1, "INVUNIQ", Dec, 15, 0, "Invoice Uniquifier"};
    AddDetail(catalogue, "OE0400", "OEINVD", "O/E Invoice Details", invoice, "OE0420",
              {"OE0420", "OE0401", "OE0403", "OE0402", "OE0407", "OE0406"}, {kLineDiscount});
    catalogue.Add(
        WithComposes(InertView("OE0160", "OEINVC", "O/E Invoice Comments and Instructions",
                               {invoice, {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"}}, "OE0420"),
                     {"OE0420"}));
    catalogue.Add(
        WithComposes(InertView("OE0720", "OEINVPP", "O/E Invoice Prepayments",
                               {invoice, {2, "PAYMENT", I16, 0, 0, "Payment Number"}}, "OE0420"),
                     {"OE0420"}));
    catalogue.Add(
        WithComposes(InertView("OE0422", "OEINVHO", "O/E Invoice Optional Fields",
                               {invoice, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}, "OE0420"),
                     {"OE0420"}));
    catalogue.Add(
        WithComposes(InertView("OE0427", "OEINVSC", "O/E Invoice Payment Schedules",
                               {invoice, {2, "PAYMENT", I16, 0, 0, "Payment Number"}}, "OE0420"),
                     {"OE0420"}));
    // By the order of DetailChildren, OE0401 is the bills of material, OE0402 the kit components,
    // OE0403 the optional fields, OE0404 and OE0405 the kit's serials and lots, and OE0406 and
    // OE0407 those of the line. The ids must agree with the ones that OE0400 composes above.
    AddDetailChildren(catalogue,
                      {"OE0401", "OE0402", "OE0403", "OE0404", "OE0405", "OE0406", "OE0407"},
                      "OEINV", "O/E Invoice", invoice, "OE0400");
}

void AddCreditNoteHeader(Catalogue& catalogue) {
    ViewBuilder view("OE0240", "OECRDH", "O/E Credit/Debit Notes");
    // A note refers to its invoice by uniquifier and by number, and also carries the order and
    // shipment numbers. Unlike the other three document headers, this one gets no address or
    // salesperson rows, so code that handles headers alike cannot count on those fields.
    view.Fields({
        {1, "CRDUNIQ", Dec, 15, 0, "Credit/Debit Note Uniquifier"},
        {2, "INVUNIQ", Dec, 15, 0, "Invoice Uniquifier"},
        {3, "INVNUMBER", Txt, 22, 0, "Invoice Number"},
        {4, "CRDNUMBER", Txt, 22, 0, "Credit/Debit Note Number"},
        {5, "ORDNUMBER", Txt, 22, 0, "Order Number"},
        {6, "CUSTOMER", Txt, 12, 0, "Customer Number"},
        {7, "SHINUMBER", Txt, 22, 0, "Shipment Number"},
        {8, "PONUMBER", Txt, 22, 0, "Purchase Order Number"},
        {44, "CURRENCY", Txt, 3, 0, "Customer Currency"},
        {45, "INVDATE", Dat, 0, 0, "Invoice Date"},
        {46, "CRDDATE", Dat, 0, 0, "Credit/Debit Note Date"},
        {48, "CRDTOTAL", Dec, 15, 3, "Credit/Debit Note Total"},
        {49, "CRDLINES", I32, 0, 0, "Lines To Credit"},
        {181, "DOCTYPE", I16, 0, 0, "Document Type"},
        {182, "ENTEREDBY", Txt, 8, 0, "Entered By"},
    });
    // Credit notes and debit notes share this table and its keys. None of the keys holds DOCTYPE,
    // so a walk by number or by customer returns both kinds mixed, and the reader has to test the
    // field.
    view.List("DOCTYPE", {{1, "Credit Note"}, {2, "Debit Note"}})
        .Mask("CRDNUMBER", "%-22C")
        .Mask("INVNUMBER", "%-22C")
        .Computed({"CRDLINES"});
    view.Key({"CRDUNIQ"})
        .Key({"CRDNUMBER"})
        .Key({"CUSTOMER", "CRDNUMBER"})
        .Key({"INVNUMBER", "CRDNUMBER"});
    // AR0024 (customers) lies outside the credit-note set: its place stays empty there.
    view.Composes({"OE0220", "OE0140", "OE0242", "AR0024"});
    catalogue.Add(view.Build());
}

void AddCreditNoteDetail(Catalogue& catalogue) {
    // DetailView is used directly, not AddDetail, because the RETURNTYPE list still has to go in
    // before Build. The extra numbers 32, 33, 45 and 116 lie above the last shared one, 31, and
    // kLineDiscount is the same row that invoice lines have, so DISC reads alike in both.
    ViewBuilder view =
        DetailView("OE0220", "OECRDD", "O/E Credit/Debit Note Details",
                   {1, "CRDUNIQ", Dec, 15, 0, "Credit/Debit Note Uniquifier"}, "OE0240",
                   {"OE0240", "OE0221", "OE0223", "OE0222", "OE0227", "OE0226"},
                   {{32, "INVLINENUM", I32, 0, 0, "Invoice Line Number"},
                    {33, "QTYRETURN", Dec, 15, 4, "Quantity Returned"},
                    {45, "RETURNTYPE", I16, 0, 0, "Return Type"},
                    kLineDiscount});
    // 0 is a listed value, None, so a zero in RETURNTYPE is a proper entry and not an unknown one.
    view.List("RETURNTYPE", {{0, "None"},
                             {1, "Return To Stock"},
                             {2, "Return Damaged"},
                             {3, "Price Adjustment"},
                             {4, "Replace Item"}});
    catalogue.Add(view.Build());
}

void AddCreditNoteViews(Catalogue& catalogue) {
    AddCreditNoteHeader(catalogue);
    AddCreditNoteDetail(catalogue);
    const FieldRow note{1, "CRDUNIQ", Dec, 15, 0, "Credit/Debit Note Uniquifier"};
    catalogue.Add(
        WithComposes(InertView("OE0140", "OECRDC", "O/E Credit/Debit Comments and Instructions",
                               {note, {2, "UNIQUIFIER", I32, 0, 0, "Uniquifier"}}, "OE0240"),
                     {"OE0240"}));
    catalogue.Add(
        WithComposes(InertView("OE0242", "OECRDHO", "O/E Credit/Debit Note Optional Fields",
                               {note, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}, "OE0240"),
                     {"OE0240"}));
    // The title is passed without the word Note, so a child reads "O/E Credit/Debit Kit
    // Components". The table names start with OECRD, as in OECRDKS, and the two-letter endings
    // keep them apart from OECRDC and OECRDHO added above.
    AddDetailChildren(catalogue,
                      {"OE0221", "OE0222", "OE0223", "OE0224", "OE0225", "OE0226", "OE0227"},
                      "OECRD", "O/E Credit/Debit", note, "OE0220");
}

void AddOrderEntrySetupViews(Catalogue& catalogue) {
    ViewBuilder messages("OE0465", "OEMSG", "O/E E-mail Messages");
    messages.Fields({
        {1, "MSGTYPE", I16, 0, 0, "Message Type"},
        {2, "MSGID", Txt, 16, 0, "Message ID"},
        {3, "DESC", Txt, 60, 0, "Description"},
        {4, "ACTIVESW", YN, 0, 0, "Active"},
        {5, "INACTDATE", Dat, 0, 0, "Inactive Date"},
        {7, "SUBJECT", Txt, 60, 0, "Subject"},
        {8, "BODY", Txt, 250, 0, "Message Body"},
        {30, "LASTMAINT", Dat, 0, 0, "Last Maintained"},
    });
    messages.List("MSGTYPE", {{1, "Order Confirmation"},
                              {2, "Invoice"},
                              {3, "Credit/Debit Note"},
                              {4, "Quote"},
                              {5, "Shipment"}});
    // The type leads the key, so the messages for one kind of document can be walked together, and
    // the same message ID may be used under several types.
    messages.Key({"MSGTYPE", "MSGID"});
    catalogue.Add(messages.Build());

    ViewBuilder options("OE0480", "OEOPT", "O/E Options");
    // Numbers 90 to 95 hold three pairs, a prefix and the next number, for shipments, invoices and
    // credit notes in that order. Orders have no such pair in these rows.
    options.Fields({
        {1, "OPTIONID", Txt, 6, 0, "Options Key"},
        {10, "SWPRICECHK", YN, 0, 0, "Check Prices"},
        {62, "SWPOSTSHI", YN, 0, 0, "Post Shipments"},
        {78, "SWMULTISHI", YN, 0, 0, "Allow Multiple Shipments"},
        {80, "DAYENDMODE", I16, 0, 0, "Day End Processing"},
        {90, "SHIPREFIX", Txt, 6, 0, "Shipment Number Prefix"},
        {91, "SHINEXT", I32, 0, 0, "Next Shipment Number"},
        {92, "INVPREFIX", Txt, 6, 0, "Invoice Number Prefix"},
        {93, "INVNEXT", I32, 0, 0, "Next Invoice Number"},
        {94, "CRDPREFIX", Txt, 6, 0, "Credit Note Number Prefix"},
        {95, "CRDNEXT", I32, 0, 0, "Next Credit Note Number"},
    });
    // 0 stands for Full, so an options record whose field is zero reads as full day-end
    // processing, not as None, which is 2.
    options.List("DAYENDMODE", {{0, "Full"}, {1, "Costing Only"}, {2, "None"}});
    options.Key({"OPTIONID"});
    catalogue.Add(options.Build());

    ViewBuilder shipVia("OE0760", "OESHV", "O/E Ship-Via Codes");
    // AddressRows does not fit here: these names have no BIL or SHP in front, and LASTMAINT at 9
    // splits the address, so ZIP is 10 where an unbroken block would have it at 9.
    shipVia.Fields({
        {1, "CODE", Txt, 6, 0, "Ship Via Code"},
        {2, "NAME", Txt, 60, 0, "Ship Via Description"},
        {3, "ADDRESS1", Txt, 60, 0, "Address 1"},
        {4, "ADDRESS2", Txt, 60, 0, "Address 2"},
        {5, "ADDRESS3", Txt, 60, 0, "Address 3"},
        {6, "ADDRESS4", Txt, 60, 0, "Address 4"},
        {7, "CITY", Txt, 30, 0, "City"},
        {8, "STATE", Txt, 30, 0, "State/Prov."},
        {9, "LASTMAINT", Dat, 0, 0, "Last Maintained"},
        {10, "ZIP", Txt, 20, 0, "Zip/Postal Code"},
        {11, "COUNTRY", Txt, 30, 0, "Country"},
        {12, "PHONE", Txt, 30, 0, "Phone"},
        {13, "FAX", Txt, 30, 0, "Fax"},
        {14, "CONTACT", Txt, 60, 0, "Contact"},
    });
    shipVia.Key({"CODE"});
    catalogue.Add(shipVia.Build());
}

}  // namespace

// AddOrderOptionalFields completes the tree that AddOrderSet begins, so the two belong together.
// The whole function is meant to run once per catalogue, since a second run would hand the same
// view ids to Add again.
void AddOrderEntryViews(Catalogue& catalogue) {
    AddOrderSet(catalogue);
    AddOrderOptionalFields(catalogue);
    AddShipmentViews(catalogue);
    AddInvoiceViews(catalogue);
    AddCreditNoteViews(catalogue);
    AddOrderEntrySetupViews(catalogue);
}

}  // namespace platform::store
