#include "screens/applydocuments/ReceiptBatchRun.h"

namespace qz {

ReceiptRunResult ReceiptBatchRun::ProcessApplications(const BatchChoices&,
                                                      const ReceiptRunCallbacks&) {
    return {};
}

std::vector<cDocument*> ReceiptBatchRun::DocumentsToWrite() const {
    std::vector<cDocument*> documents;
    for (const auto& customer : model_.dctCustomers.Entries()) {
        if (customer.item->dctApplyFromDocuments == nullptr) continue;
        for (const auto& document : customer.item->dctApplyFromDocuments->Entries())
            if (document.item->cyTotalApplied != Currency())
                documents.push_back(document.item.get());
    }
    return documents;
}

}  // namespace qz
