/*
 * Defines the views of open documents, their scheduled payments, and the receipts that are applied
 * to them. Receipts form a chain of header and detail views: batch AR0041, entry AR0042, applied
 * line AR0044, job detail AR0045. Each level repeats the key columns of the level above and adds
 * one of its own, which is why those columns are shared row constants. AddReceiptViews is the
 * entry point and runs the four groups in turn.
 */
#include <string>
#include <vector>

#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// These shared rows carry their field numbers with them, so a view can use one only where the
// column has that same number.
const FieldRow kBatchType{1, "CODEPYMTYP", Txt, 2, 0, "Batch Type"};
const FieldRow kBatch{2, "CNTBTCH", I32, 0, 0, "Batch Number"};
// Used from the entry level down. The batch view has its date as field 3 and so leaves this row
// out.
const FieldRow kEntry{3, "CNTITEM", I32, 0, 0, "Entry Number"};
// Number 4 is the line number only in AR0043, AR0044 and AR0045. The entry view has IDRMIT there,
// and its optional field view has OPTFIELD.
const FieldRow kLine{4, "CNTLINE", I32, 0, 0, "Line Number"};
// A pattern for Amount to copy, never a field by itself: number 0 and the empty texts are replaced
// in each copy. Changing its size or decimals changes each amount column in these views.
const FieldRow kAmount{0, "", Dec, 15, 3, ""};

// Copies the pattern and fills in what differs, so Amount(31, "AMTINVCTC", ...) gives field 31 as
// a decimal of 15 digits, 3 of them after the point.
FieldRow Amount(int number, const char* name, const char* description) {
    FieldRow row = kAmount;
    row.number = number;
    row.name = name;
    row.description = description;
    return row;
}

// Document types of the Receivables documents and schedules.
const std::vector<ListEntry> kDocumentTypes = {
    {1, "Invoice"},        {2, "Debit Note"},  {3, "Credit Note"}, {4, "Interest Charge"},
    {5, "Unapplied Cash"}, {10, "Prepayment"}, {11, "Receipt"}};

// Open documents: one record per document; apply-from documents (credit notes, unapplied
// cash, prepayments, receipts) carry negative amounts.
void AddDocuments(Catalogue& catalogue) {
    // The original amount and the balance are each held twice: fields 31 and 32 are the customer
    // amounts, 36 and 37 their counterparts. Code that changes one of a pair has to consider the
    // other.
    ViewBuilder view("AR0036", "AROBL", "A/R Documents");
    view.Fields({
        {1, "IDCUST", Txt, 12, 0, "Customer Number"},
        {2, "IDINVC", Txt, 22, 0, "Document Number"},
        {3, "IDCUSTSHPT", Txt, 6, 0, "Ship-To Location"},
        {4, "IDORDERNBR", Txt, 22, 0, "Order Number"},
        {5, "IDCUSTPO", Txt, 22, 0, "PO Number"},
        {6, "DATEDUE", Dat, 0, 0, "Due Date"},
        {7, "IDNATACCT", Txt, 12, 0, "National Account"},
        {9, "TRXTYPEID", I16, 0, 0, "Transaction Type"},
        {10, "TRXTYPETXT", I16, 0, 0, "Document Type"},
        {11, "DATEBTCH", Dat, 0, 0, "Batch Date"},
        {12, "CNTBTCH", I32, 0, 0, "Batch Number"},
        {13, "CNTITEM", I32, 0, 0, "Entry Number"},
        {15, "IDGRP", Txt, 6, 0, "Group Code"},
        {16, "DESCINVC", Txt, 60, 0, "Description"},
        {17, "DATEINVC", Dat, 0, 0, "Document Date"},
        {18, "DATEASOF", Dat, 0, 0, "As of Date"},
        {19, "CODETERM", Txt, 6, 0, "Terms Code"},
        {20, "DATEDISC", Dat, 0, 0, "Discount Date"},
        {21, "CODECURN", Txt, 3, 0, "Currency"},
        {22, "IDRATETYPE", Txt, 2, 0, "Rate Type"},
        Amount(31, "AMTINVCTC", "Customer Original Amount"),
        Amount(32, "AMTDUETC", "Customer Current Balance"),
        Amount(36, "AMTINVCHC", "Original Amount"),
        Amount(37, "AMTDUEHC", "Current Balance"),
        {45, "SWPAID", YN, 0, 0, "Fully Paid"},
        {73, "CODESLSP1", Txt, 8, 0, "Salesperson 1"},
        {74, "CODESLSP2", Txt, 8, 0, "Salesperson 2"},
        {75, "CODESLSP3", Txt, 8, 0, "Salesperson 3"},
        {76, "CODESLSP4", Txt, 8, 0, "Salesperson 4"},
        {77, "CODESLSP5", Txt, 8, 0, "Salesperson 5"},
        {91, "FISCYR", Txt, 4, 0, "Fiscal Year"},
        {92, "FISCPER", Txt, 2, 0, "Fiscal Period"},
        {93, "IDSHIPNBR", Txt, 22, 0, "Shipment Number"},
        {101, "SWJOB", YN, 0, 0, "Job Related"},
        {113, "SRCEAPPL", Txt, 2, 0, "Source Application"},
        {153, "DATELSTACT", Dat, 0, 0, "Last Activity Date"},
    });
    // Only TRXTYPETXT gets the list; TRXTYPEID stays a plain number. The values are not
    // consecutive: 5 is Unapplied Cash, the next is 10, Prepayment, and 6 to 9 have no text.
    view.List("TRXTYPETXT", kDocumentTypes);
    // Each order contains both IDCUST and IDINVC, so documents that share a due date or a document
    // date still have distinct keys. Orders 3 and 4 list one customer's documents by those two
    // dates.
    view.Key({"IDCUST", "IDINVC"})
        .Key({"IDINVC", "IDCUST"})
        .Key({"IDNATACCT", "IDCUST", "IDINVC"})
        .Key({"IDCUST", "DATEDUE", "IDINVC"})
        .Key({"IDCUST", "DATEINVC", "IDINVC"});
    catalogue.Add(view.Build());

    ViewBuilder values("AR0403", "AROBLO", "A/R Document Optional Field Values");
    // Two key columns come first, so the optional field rows start at 3, where the customer's
    // value view starts them at 2.
    values
        .Fields({{1, "IDCUST", Txt, 12, 0, "Customer Number"},
                 {2, "IDINVC", Txt, 22, 0, "Document Number"}})
        .Fields(OptionalFieldValueRows(3));
    catalogue.Add(values.Key({"IDCUST", "IDINVC", "OPTFIELD"}).Build());

    catalogue.Add(InertView("AR0031", "ARIBC", "A/R Invoice Batches",
                            {{1, "CNTBTCH", I32, 0, 0, "Batch Number"}}));
}

// Scheduled payments of the open documents: one record per payment number.
void AddSchedules(Catalogue& catalogue) {
    // A document paid in three parts has three records here, told apart by CNTPAYM. Customer and
    // document number lead back to the document's own record in AR0036.
    ViewBuilder view("AR0037", "AROBS", "A/R Scheduled Payments");
    view.Fields({
        {1, "IDCUST", Txt, 12, 0, "Customer Number"},
        {2, "IDINVC", Txt, 22, 0, "Document Number"},
        {3, "CNTPAYM", I16, 0, 0, "Payment Number"},
        {4, "SWPAID", YN, 0, 0, "Fully Paid"},
        {5, "DATEDUE", Dat, 0, 0, "Due Date"},
        {6, "TXTTRXTYPE", I16, 0, 0, "Document Type"},
        {7, "DATEDISC", Dat, 0, 0, "Discount Date"},
        Amount(13, "AMTPAYMTC", "Customer Payment Amount"),
        Amount(16, "AMTDUETC", "Customer Balance"),
        {24, "DATEINVC", Dat, 0, 0, "Document Date"},
        {26, "SWJOB", YN, 0, 0, "Job Related"},
    });
    // The same list as for the documents, but the column is spelled TXTTRXTYPE here and TRXTYPETXT
    // there.
    view.List("TXTTRXTYPE", kDocumentTypes);
    // Eleven orders, 0 to 10, each holding the three primary key columns so that no two payments
    // share a key. The leading columns decide the use: order 2 reads all payments by due date,
    // order 3 one customer's, and order 6 splits them by paid or not before the due date. Add a
    // new order at the end to keep these numbers.
    view.Key({"IDCUST", "IDINVC", "CNTPAYM"})
        .Key({"IDINVC", "IDCUST", "CNTPAYM"})
        .Key({"DATEDUE", "IDCUST", "IDINVC", "CNTPAYM"})
        .Key({"IDCUST", "DATEDUE", "IDINVC", "CNTPAYM"})
        .Key({"DATEINVC", "IDCUST", "IDINVC", "CNTPAYM"})
        .Key({"IDCUST", "DATEINVC", "IDINVC", "CNTPAYM"})
        .Key({"SWPAID", "DATEDUE", "IDCUST", "IDINVC", "CNTPAYM"})
        .Key({"SWPAID", "IDINVC", "IDCUST", "CNTPAYM"})
        .Key({"TXTTRXTYPE", "IDCUST", "IDINVC", "CNTPAYM"})
        .Key({"IDCUST", "TXTTRXTYPE", "IDINVC", "CNTPAYM"})
        .Key({"IDCUST", "SWPAID", "IDINVC", "CNTPAYM"});
    catalogue.Add(view.Build());

    // Over the schedules: put the kind (1), customer, document and payment number, then Process
    // fills what unposted receipt entries apply to the document (9, 10) and from it (11).
    ViewBuilder pending("AR0450", "AROBS", "A/R Pending Amounts");
    // Customer, document and payment number are fields 2 to 4 here but 1 to 3 in AR0037, because
    // the kind comes first. Code that moves between the two views should go by name.
    pending.Fields({
        {1, "PNDTYPE", I16, 0, 0, "Pending Kind"},
        {2, "IDCUST", Txt, 12, 0, "Customer Number"},
        {3, "IDINVC", Txt, 22, 0, "Document Number"},
        {4, "CNTPAYM", I16, 0, 0, "Payment Number"},
        Amount(9, "PNDAPPLTO", "Pending Applied Amount"),
        Amount(10, "PNDDISC", "Pending Discount"),
        Amount(11, "PNDAPPLFR", "Pending Amount Applied From"),
    });
    // The table has no columns for these four, so they are marked as computed and kept out of its
    // SQL. The three left over are real columns and find the record.
    pending.Computed({"PNDTYPE", "PNDAPPLTO", "PNDDISC", "PNDAPPLFR"});
    // Same primary key as AR0037, so one pending record matches one scheduled payment. Two views
    // now stand over AROBS, and the view id is what tells them apart.
    catalogue.Add(pending.Key({"IDCUST", "IDINVC", "CNTPAYM"}).ReadOnly().Build());
}

void AddBatchesAndEntries(Catalogue& catalogue) {
    // Top of the receipt chain. A batch is known by its type and number together, so the same
    // number may occur under another type.
    ViewBuilder batches("AR0041", "ARBTA", "A/R Receipt Batches");
    batches.Fields({
        kBatchType,
        kBatch,
        {3, "DATEBTCH", Dat, 0, 0, "Batch Date"},
        {4, "BTCHDESC", Txt, 60, 0, "Description"},
        {5, "CNTENTRY", I32, 0, 0, "Number of Entries"},
        Amount(6, "AMTENTR", "Total Receipts"),
        Amount(7, "AMTAPPLTC", "Total Applied"),
        {8, "BTCHSTTS", I16, 0, 0, "Batch Status"},
    });
    batches.List("BTCHSTTS", {{1, "Open"}, {2, "Posted"}});
    // The link is declared from both ends: the batch composes with its entries, and the entries
    // name the batch as their header.
    batches.Key({"CODEPYMTYP", "CNTBTCH"}).Composes({"AR0042"});
    catalogue.Add(batches.Build());

    ViewBuilder entries("AR0042", "ARTCR", "A/R Receipt Entries");
    entries.Fields({
        kBatchType,
        kBatch,
        kEntry,
        {4, "IDRMIT", Txt, 24, 0, "Check/Receipt Number"},
        {5, "IDCUST", Txt, 12, 0, "Customer Number"},
        {6, "DATERMIT", Dat, 0, 0, "Receipt Date"},
        {7, "TEXTRMIT", Txt, 60, 0, "Entry Description"},
        Amount(8, "AMTRMIT", "Receipt Amount"),
        Amount(9, "AMTAPPLTC", "Applied Amount"),
        {21, "RMITTYPE", I16, 0, 0, "Entry Type"},
        {42, "IDINVCMTCH", Txt, 22, 0, "Apply-From Document"},
        {43, "DOCTYPE", I16, 0, 0, "Apply-From Document Type"},
        Amount(44, "AMTDOCBAL", "Apply-From Document Balance"),
        {45, "FISCYR", Txt, 4, 0, "Fiscal Year"},
        {46, "FISCPER", Txt, 2, 0, "Fiscal Period"},
        {56, "PROCESSCMD", I16, 0, 0, "Process Command"},
    });
    // These values have their own numbering, apart from the document types used for DOCTYPE below:
    // a prepayment is 2 here but 10 there, and unapplied cash is 3 here but 5 there. Never compare
    // the two columns directly.
    entries.List("RMITTYPE", {{1, "Receipt"},
                              {2, "Prepayment"},
                              {3, "Unapplied Cash"},
                              {4, "Apply Document"},
                              {5, "Miscellaneous Receipt"}});
    entries.List("DOCTYPE", kDocumentTypes);
    // Order 0 must begin with the batch's whole primary key, since a detail view shows only the
    // lines of its header's current record. Order 1 finds entries by customer and apply-from
    // document; it has no entry number, so it does not identify a single entry.
    entries.Key({"CODEPYMTYP", "CNTBTCH", "CNTITEM"})
        .Key({"IDCUST", "IDINVCMTCH"})
        .Header("AR0041");
    // Compose takes the views by position, with the header first and the details after it. Moving
    // an id changes which view a caller must pass in each place.
    entries.Composes({"AR0041", "AR0043", "AR0044", "AR0406", ""});
    catalogue.Add(entries.Build());

    // The third and fourth arguments after the table describe the rows and the header; the last
    // lists the views to compose with, here the entry again.
    catalogue.Add(InertView("AR0043", "ARTCU", "A/R Receipt Entry Miscellaneous Lines",
                            {kBatchType, kBatch, kEntry, kLine}, "AR0042", {"AR0042"}));
    catalogue.Add(
        InertView("AR0406", "ARTCRO", "A/R Receipt Entry Optional Fields",
                  {kBatchType, kBatch, kEntry, {4, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                  "AR0042", {"AR0042"}));
}

// Apply lines: what an entry applies to each schedule.
void AddApplyLines(Catalogue& catalogue) {
    // One line joins two records: its entry, through the first three columns, and a scheduled
    // payment, through IDCUST, IDINVC and CNTPAYM.
    ViewBuilder lines("AR0044", "ARTCP", "A/R Receipt Entry Applied Documents");
    lines.Fields({
        kBatchType,
        kBatch,
        kEntry,
        kLine,
        {5, "IDCUST", Txt, 12, 0, "Customer Number"},
        {6, "IDINVC", Txt, 22, 0, "Document Number"},
        {7, "CNTPAYM", I16, 0, 0, "Payment Number"},
        {8, "TRANSTYPE", I16, 0, 0, "Transaction Type"},
        Amount(9, "AMTERNDISC", "Discount Taken"),
        Amount(10, "AMTPAYM", "Applied Amount"),
        {11, "DATEDUE", Dat, 0, 0, "Due Date"},
        {18, "IDORDER", Txt, 22, 0, "Order Number"},
        {19, "PAYMTYPE", I16, 0, 0, "Payment Type"},
        {32, "APPLYMETH", I16, 0, 0, "Apply Method"},
        {33, "SWJOB", YN, 0, 0, "Job Related"},
        {39, "PROCESSCMD", I16, 0, 0, "Process Command"},
    });
    lines.List("APPLYMETH", {{0, "Document"}, {1, "Job Line"}});
    lines.Key({"CODEPYMTYP", "CNTBTCH", "CNTITEM", "CNTLINE"})
        .Key({"IDCUST", "IDINVC", "CNTPAYM"})
        .Header("AR0042");
    lines.Composes({"AR0042", "AR0045", ""});
    catalogue.Add(lines.Build());

    // The lowest level: the applied line's four key columns, then CNTSEQ to number the job details
    // under it.
    catalogue.Add(
        InertView("AR0045", "ARTCN", "A/R Receipt Entry Applied Job Details",
                  {kBatchType, kBatch, kEntry, kLine, {5, "CNTSEQ", I32, 0, 0, "Sequence"}},
                  "AR0044", {"AR0044"}));
}

}  // namespace

// The views name each other by id, as text, and each helper builds its own definitions, so no
// helper needs a result of an earlier one. It must run while the catalogue is still being filled.
void AddReceiptViews(Catalogue& catalogue) {
    AddDocuments(catalogue);
    AddSchedules(catalogue);
    AddBatchesAndEntries(catalogue);
    AddApplyLines(catalogue);
}

}  // namespace platform::store
