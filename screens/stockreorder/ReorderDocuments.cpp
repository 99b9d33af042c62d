/*
 * Turns the rows chosen for processing into requisitions or purchase orders, building one document
 * at a time in a header view and a line view. Rows are either grouped by vendor, with one document
 * for each, or gathered in row order into a single requisition. The first row of a document starts
 * its header, each row adds a line, and a change of vendor key or the end of the rows inserts the
 * whole document. Only then do its rows receive the document number and lose their tick. A refused
 * row or document is reported and the run goes on, and a closing message gives the number of
 * documents written unless the run was cancelled.
 */
#include "screens/stockreorder/ReorderDocuments.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "platform/store/FieldValue.h"
#include "platform/store/View.h"

namespace qz {

namespace {

using platform::Severity;
using platform::Variant;
using platform::store::View;

void Put(View& view, int field, const Variant& value) {
    view.GetFields().ByNumber(field).Put(value);
}
Variant ValueOf(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }

// The vendor as its table compares it: whole, trailing blanks and letter case ignored.
std::string VendorKey(const std::string& vendor) {
    // The key serves only for grouping: "acme " and "ACME" share one document, while the header
    // takes the vendor as its first row spells it.
    return platform::store::UpperCase(platform::store::TrimRight(vendor));
}

// Field numbers of one document set: header and line.
struct DocumentFields {
    int headerDate, headerNumber, headerVendor, headerVendorExists;
    int headerOptionalCommand, headerOptionalCount;
    int lineItem, lineLocation, lineVendor, lineVendorItem, lineUnit, lineQuantity;
    int lineOptionalCommand, lineOptionalCount;
};
// A 0 stands for a field that the document type does not use: headerVendorExists is read only for
// purchase orders, and lineVendor is put only for requisitions.
constexpr DocumentFields kRequisition{10, 11, 12, 0, 159, 32, 14, 15, 8, 18, 20, 24, 110, 48};
constexpr DocumentFields kPurchaseOrder{15, 16, 19, 20, 235, 234, 16, 17, 0, 20, 22, 26, 173, 120};

}  // namespace

// One creation run over the rows: the document being built and the count of documents written.
// A document's lines wait in memory beside its header until the header's Insert writes them
// all in one transaction.
class ReorderDocuments::Run {
  public:
    Run(const DocumentViews& views, const CreationOptions& options, std::vector<ReorderRow>& rows,
        const CreationCallbacks& callbacks)
        : options_(options),
          rows_(rows),
          callbacks_(callbacks),
          purchaseOrders_(options.documentType == DocumentType::PurchaseOrder),
          fields_(purchaseOrders_ ? kPurchaseOrder : kRequisition),
          header_(purchaseOrders_ ? *views.purchaseOrderHeader : *views.requisitionHeader),
          lines_(purchaseOrders_ ? *views.purchaseOrderLines : *views.requisitionLines) {}

    CreationResult PerVendor();
    CreationResult OneRequisition();
    int Count() const { return count_; }

  private:
    void AddRow(int row, const std::string& vendorKey);
    void WriteDocument();
    void RowFailed(int row) const;
    bool StartHeader(const ReorderRow& row);
    void AddDetail(const ReorderRow& row);
    void OptionalFields(View& view, int command, int count);
    // The callbacks are optional, and calling an empty std::function would throw, so each is
    // tested before use.
    void Report(const ReorderMessage& message) const {
        if (callbacks_.message) callbacks_.message(message);
    }
    void Progress(int row) const {
        if (callbacks_.progress) callbacks_.progress(row);
    }

    // These refer to the caller's objects, so a Run must not outlive them.
    const CreationOptions& options_;
    std::vector<ReorderRow>& rows_;
    const CreationCallbacks& callbacks_;
    // Must stay declared before fields_, header_ and lines_: members are initialized in
    // declaration order, and those three are chosen by this flag.
    const bool purchaseOrders_;
    const DocumentFields& fields_;
    View& header_;
    View& lines_;
    // The vendor key of the document being built; nullopt while none is started.
    std::optional<std::string> openDocument_;
    // The rows whose lines the document being built holds, in line order.
    std::vector<int> documentRows_;
    int count_ = 0;
};

// RowsByVendor puts rows of one key next to each other, so each change of key ends a document.
// Vendors B, A, b are taken as A, B, b and make two documents. The last one has no following key
// to end it, hence the WriteDocument after the loop. This path does not poll for a cancel.
CreationResult ReorderDocuments::Run::PerVendor() {
    for (int row : RowsByVendor(rows_)) {
        Progress(row);
        AddRow(row, VendorKey(rows_[row].vendor));
    }
    WriteDocument();
    return {count_, false};
}

// A cancel writes the document with the rows taken so far.
CreationResult ReorderDocuments::Run::OneRequisition() {
    // Progress is called for every row, also for those not to be processed. The poll comes before
    // the row is taken, so a cancel at row 5 leaves that row out.
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        Progress(row);
        if (callbacks_.cancelled && callbacks_.cancelled()) {
            WriteDocument();
            return {count_, true};
        }
        // All rows share the empty key, so the key never changes and they land in one requisition.
        if (rows_[row].ToProcess()) AddRow(row, std::string());
    }
    WriteDocument();
    return {count_, false};
}

// A row of another vendor key writes the document built so far first. A row whose header or
// line is refused is reported and left out; the next row of its key starts the header again
// when this one could not.
void ReorderDocuments::Run::AddRow(int index, const std::string& vendorKey) {
    // An unset openDocument_ differs from every key, even the empty one, so the first row comes
    // through here too; WriteDocument then finds no rows and returns.
    if (openDocument_ != vendorKey) WriteDocument();
    try {
        if (!openDocument_) {
            if (!StartHeader(rows_[index])) {
                RowFailed(index);
                return;
            }
            // Set only after the header has started. If StartHeader fails or throws, it stays
            // unset and the next row tries again.
            openDocument_ = vendorKey;
        }
        AddDetail(rows_[index]);
        // Recorded only once the line is in, so a row whose line was refused never receives the
        // document's number.
        documentRows_.push_back(index);
    } catch (const std::exception&) {
        // The view's own message stays on the error stack.
        RowFailed(index);
    }
}

// Inserts the header with every line; a failure writes nothing of the document, and each of
// its rows is reported and keeps its tick.
void ReorderDocuments::Run::WriteDocument() {
    // The state is reset before the Insert, so after a failure the next row starts a fresh header.
    // With no rows, because nothing was started or every line was refused, no header is inserted.
    openDocument_.reset();
    const std::vector<int> rows = std::exchange(documentRows_, {});
    if (rows.empty()) return;
    try {
        header_.Insert();
    } catch (const std::exception&) {
        for (int index : rows) RowFailed(index);
        return;
    }
    // Counted right after the Insert, so a later failure, such as one thrown by rowDone, does not
    // lose the document from the count.
    ++count_;
    const std::string number = ValueOf(header_, fields_.headerNumber).ToText();
    for (int index : rows) {
        ReorderRow& row = rows_[index];
        (purchaseOrders_ ? row.purchaseOrder : row.requisition) = number;
        row.included = false;
        if (callbacks_.rowDone) callbacks_.rowDone(index, row);
    }
}

// Rows are numbered from 1 in the message: index 0 is reported as row 1.
void ReorderDocuments::Run::RowFailed(int index) const {
    Report(ReorderMessage::Of(
        Severity::Error, ReorderTextSource::Screen,
        purchaseOrders_ ? reordertext::kPurchaseOrderRowFailed : reordertext::kRequisitionRowFailed,
        {std::to_string(index + 1)}));
}

bool ReorderDocuments::Run::StartHeader(const ReorderRow& row) {
    header_.SetOrder(0);
    header_.RecordClear();
    header_.RecordGenerate(false);
    Put(header_, fields_.headerDate, Variant::FromDate(options_.runDate));
    // A single requisition for all vendors gets no header vendor; its lines carry the vendor
    // instead.
    if (purchaseOrders_ || options_.separateRequisitions)
        Put(header_, fields_.headerVendor, row.vendor);
    // Read after the vendor is put, because it tells about that vendor. A missing one yields two
    // messages: this one naming the vendor, then the row failure from AddRow.
    if (purchaseOrders_ && !ValueOf(header_, fields_.headerVendorExists).ToBool()) {
        Report(ReorderMessage::Of(Severity::Error, ReorderTextSource::Application,
                                  reordertext::kDoesNotExist,
                                  {options_.vendorDescription, row.vendor}));
        return false;
    }
    OptionalFields(header_, fields_.headerOptionalCommand, fields_.headerOptionalCount);
    return true;
}

void ReorderDocuments::Run::AddDetail(const ReorderRow& row) {
    // Moving to the last line first makes the new line follow those already added, in step with
    // documentRows_.
    lines_.GoBottom();
    lines_.RecordGenerate(false);
    Put(lines_, fields_.lineItem, row.item);
    OptionalFields(lines_, fields_.lineOptionalCommand, fields_.lineOptionalCount);
    Put(lines_, fields_.lineLocation, row.location);
    if (!purchaseOrders_) Put(lines_, fields_.lineVendor, row.vendor);
    Put(lines_, fields_.lineVendorItem, row.vendorItem);
    // The quantity ordered counts vendor units, so the unit is put before it.
    Put(lines_, fields_.lineUnit, row.vendorUnit);
    Put(lines_, fields_.lineQuantity, row.qtyOrdered);
    lines_.Insert();
}

// Runs once for each header started and once for each line, there after the item is put. Without
// the licence the views' optional fields are left untouched.
void ReorderDocuments::Run::OptionalFields(View& view, int command, int count) {
    if (!options_.optionalFieldsLicensed) return;
    view.GetFields().ByNumber(command).PutWithoutVerification(std::int16_t{1});
    view.Process();
    (void)ValueOf(view, count);
}

ReorderDocuments::ReorderDocuments(DocumentViews views, CreationOptions options)
    : views_(views), options_(std::move(options)) {}

CreationResult ReorderDocuments::CreateDocuments(std::vector<ReorderRow>& rows,
                                                 const CreationCallbacks& callbacks) {
    if (options_.documentType == DocumentType::PurchaseOrder)
        return CreatePurchaseOrders(rows, callbacks);
    return CreateRequisitions(rows, callbacks);
}

CreationResult ReorderDocuments::CreatePurchaseOrders(std::vector<ReorderRow>& rows,
                                                      const CreationCallbacks& callbacks) {
    // The type is forced on a copy, so this method makes purchase orders whatever type the
    // constructor was given. The copy must live as long as the Run, which refers to it.
    CreationOptions options = options_;
    options.documentType = DocumentType::PurchaseOrder;
    Run run(views_, options, rows, callbacks);
    return Finish(
        run, [&] { return run.PerVendor(); }, options.documentType, callbacks);
}

CreationResult ReorderDocuments::CreateRequisitions(std::vector<ReorderRow>& rows,
                                                    const CreationCallbacks& callbacks) {
    CreationOptions options = options_;
    options.documentType = DocumentType::Requisition;
    Run run(views_, options, rows, callbacks);
    // Separate requisitions use the same vendor grouping as purchase orders; otherwise one
    // requisition takes all rows.
    if (options.separateRequisitions)
        return Finish(
            run, [&] { return run.PerVendor(); }, options.documentType, callbacks);
    return Finish(
        run, [&] { return run.OneRequisition(); }, options.documentType, callbacks);
}

// Runs `body` and reports its result; a failure outside the rows is reported with the count
// reached. A cancelled run reports nothing.
CreationResult ReorderDocuments::Finish(Run& run, const std::function<CreationResult()>& body,
                                        DocumentType type, const CreationCallbacks& callbacks) {
    const auto report = [&](const ReorderMessage& message) {
        if (callbacks.message) callbacks.message(message);
    };
    CreationResult result;
    try {
        result = body();
        if (result.cancelled) return result;
    } catch (const std::exception& failure) {
        // The body returned nothing, so the count comes from the Run: if two documents were
        // written before the failure, the error is reported first and then the message for two.
        result = {run.Count(), false};
        report(ReorderMessage::Of(Severity::Error, ReorderTextSource::Screen,
                                  type == DocumentType::PurchaseOrder
                                      ? reordertext::kPurchaseOrdersFailed
                                      : reordertext::kRequisitionsFailed,
                                  {failure.what()}));
    }
    report(CreateResultMessage(type, result.documents));
    return result;
}

// Yields indexes and leaves the rows in place, so an index still names the same row in callbacks
// and messages. Only keys are compared and the sort is stable, so rows of one vendor keep their
// order and their lines follow it.
std::vector<int> ReorderDocuments::RowsByVendor(const std::vector<ReorderRow>& rows) {
    std::vector<std::pair<std::string, int>> keyed;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        if (rows[row].ToProcess()) keyed.emplace_back(VendorKey(rows[row].vendor), row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
}

// Zero and one have texts of their own without a value; only the text for two or more takes the
// count.
ReorderMessage ReorderDocuments::CreateResultMessage(DocumentType type, int count) {
    const bool orders = type == DocumentType::PurchaseOrder;
    if (count == 0)
        return ReorderMessage::Of(
            Severity::Message, ReorderTextSource::Screen,
            orders ? reordertext::kNoPurchaseOrder : reordertext::kNoRequisition);
    if (count == 1)
        return ReorderMessage::Of(
            Severity::Message, ReorderTextSource::Screen,
            orders ? reordertext::kOnePurchaseOrder : reordertext::kOneRequisition);
    return ReorderMessage::Of(Severity::Message, ReorderTextSource::Screen,
                              orders ? reordertext::kPurchaseOrders : reordertext::kRequisitions,
                              {std::to_string(count)});
}

}  // namespace qz
