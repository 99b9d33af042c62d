#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/stockreorder/ReorderMessage.h"
#include "screens/stockreorder/ReorderRow.h"

namespace platform::store {
class View;
}

namespace qz {

// The requisition and purchase-order view sets, composed by the screen.
struct DocumentViews {
    platform::store::View* requisitionHeader = nullptr;    // PO0760
    platform::store::View* requisitionLines = nullptr;     // PO0770
    platform::store::View* purchaseOrderHeader = nullptr;  // PO0620
    platform::store::View* purchaseOrderLines = nullptr;   // PO0630
};

enum class DocumentType { Requisition = 0, PurchaseOrder = 1 };

struct CreationOptions {
    DocumentType documentType = DocumentType::Requisition;
    bool separateRequisitions = false;  // one requisition per vendor
    int runDate = 0;                    // yyyymmdd, the document date
    bool optionalFieldsLicensed = false;
    std::string vendorDescription = "Vendor";  // the vendor column's description
};

// How the screen follows a run.
struct CreationCallbacks {
    // Polled before each row of the one-requisition mode; lets the message loop run.
    std::function<bool()> cancelled;
    // Before each row, with its grid index.
    std::function<void(int row)> progress;
    // A row's document was written: the row holds its number and its tick is cleared.
    std::function<void(int row, const ReorderRow& done)> rowDone;
    std::function<void(const ReorderMessage& message)> message;
};

struct CreationResult {
    int documents = 0;  // documents actually written
    bool cancelled = false;
};

// Turns the ticked reorder rows into one requisition, one requisition per vendor or one
// purchase order per vendor. Rows are grid rows by index. A document is written whole or not
// at all, header and lines in one transaction, once all its rows are taken; then each of its
// rows gets its number and loses its tick. A row whose line is refused is reported, keeps its
// tick and is left out of its document; a document that cannot be written is not written at
// all, and each of its rows is reported and keeps its tick.
class ReorderDocuments {
  public:
    ReorderDocuments(DocumentViews views, CreationOptions options);

    // The run of the options' document type; catches its own failures.
    CreationResult CreateDocuments(std::vector<ReorderRow>& rows,
                                   const CreationCallbacks& callbacks);
    CreationResult CreateRequisitions(std::vector<ReorderRow>& rows,
                                      const CreationCallbacks& callbacks);
    CreationResult CreatePurchaseOrders(std::vector<ReorderRow>& rows,
                                        const CreationCallbacks& callbacks);

    // Rows to process grouped by the whole vendor number as stored, vendors in order, rows of
    // one vendor in grid order.
    static std::vector<int> RowsByVendor(const std::vector<ReorderRow>& rows);
    // The summary for `count` documents of `type`.
    static ReorderMessage CreateResultMessage(DocumentType type, int count);

  private:
    class Run;
    static CreationResult Finish(Run& run, const std::function<CreationResult()>& body,
                                 DocumentType type, const CreationCallbacks& callbacks);
    DocumentViews views_;
    CreationOptions options_;
};

}  // namespace qz
