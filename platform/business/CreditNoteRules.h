#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// The credit-note header view OE0240. An invoice number put on it must name a posted invoice;
// the note then takes the invoice's header data and its lines (what is left to credit, with the
// invoice lines' discounts). CRDLINES reads the number of lines that credit something. Insert,
// in one transaction, checks the user's right and the invoice again, numbers the note and
// writes it with its lines.
class CreditNoteRules : public store::ViewRules {
  public:
    // The access right that lets a user write credit notes.
    static constexpr const char* kResource = "OECRDNOTE";
    static constexpr int kCreditNote = 1;

    void OnPut(store::View& view, store::Field& field) override;
    void OnRecordClear(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    Variant ComputeField(store::View& view, const store::Field& field) override;

  private:
    static void TakeInvoice(store::View& view);
};

// The credit-note detail view OE0220: a return type only on item lines, a discount percentage
// from 0 to 100.
class CreditNoteLineRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
};

}  // namespace platform::business
