#pragma once

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

// Order Entry invoices (view OE0420).
namespace qz::OEINVH {

// The invoice catalogue of range-field records (22 records); built once.
const DictionaryPtr& InvoiceRangeFields();
// A finder on OE0420; order 6 lists the invoices, any other order clears the lists.
void SetupInvoiceFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder);

}  // namespace qz::OEINVH
