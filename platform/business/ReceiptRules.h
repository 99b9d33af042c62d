#pragma once

#include <string>

#include "platform/business/ReceivableDocuments.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

// Receipt batches (AR0041): RecordClear sets the type "CA" and the status Open; Insert numbers
// the batch and starts its count and totals at 0; Update and Delete refuse a posted batch, and
// Update keeps the stored count, totals and status (the entries and lines keep those).
class ReceiptBatchRules : public store::ViewRules {
  public:
    void OnRecordClear(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    void OnBeforeDelete(store::View& view) override;
};

// Receipt entries (AR0042): receipts (type 1) and apply-document entries (type 4). The
// customer must exist, the date lie in a fiscal period, and the apply-from document of an
// apply-document entry be open and of an apply-from type; what the entries of open batches
// apply from it together stays within its balance. The batch's count and totals follow every
// insert, update and delete.
class ReceiptEntryRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnProcess(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    void OnAfterInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    void OnAfterUpdate(store::View& view) override;
    void OnBeforeDelete(store::View& view) override;

  private:
    static void RequireComplete(store::View& view);
    static void TakeDocument(store::View& view);
    static void TakeFiscalPeriod(store::View& view);
};

// Apply lines (AR0044): checked once written (with their entry, or alone into a stored entry):
// the schedule exists, is open, is of an invoice, debit note or interest charge, and belongs to
// the entry's customer or a member of its national account; the amount is above 0 and, with
// what the other lines of open batches apply to the schedule, not above its balance; one line
// per schedule in an entry; the entry's lines together not above what it may apply.
class ReceiptLineRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnProcess(store::View& view) override;
    void OnAfterInsert(store::View& view) override;
    void OnAfterUpdate(store::View& view) override;
    void OnBeforeDelete(store::View& view) override;

  private:
    static void Verify(store::View& view);
    static void RequireScheduleLeft(store::View& view, const ScheduledPayment& schedule,
                                    const std::string& name);
};

// Pending amounts (AR0450): put the kind, customer, document and payment number; Process fills
// fields 9 to 11 from the unposted receipt entries.
class PendingAmountRules : public store::ViewRules {
  public:
    void OnProcess(store::View& view) override;
};

}  // namespace platform::business
