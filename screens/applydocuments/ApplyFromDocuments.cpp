#include "screens/applydocuments/ApplyFromDocuments.h"

namespace qz {

ApplyFromDocuments::ApplyFromDocuments(ApplyViews views, ApplyModel& model,
                                       ApplyReadCallbacks callbacks)
    : views_(views), model_(model), callbacks_(std::move(callbacks)) {}

cCustomer* ApplyFromDocuments::GetCustomer(const std::string& idcust) {
    return model_.FindCustomer(idcust);
}

const std::vector<std::string>& ApplyFromDocuments::GetNationalAccountMembers(
    const std::string& idnatacct) {
    if (const std::vector<std::string>* members = model_.FindMembers(idnatacct)) return *members;
    return model_.dctNationalAccountMembers.Add(idnatacct,
                                                std::make_unique<std::vector<std::string>>());
}

ApplyFromRow ApplyFromDocuments::AddApplyFromDocument() { return {}; }

void ApplyFromDocuments::LoadApplyToDocuments(const std::string&, const std::string&) {}

KeyedList<cDocument>* ApplyFromDocuments::LoadOpenSchedules(const std::string&) { return nullptr; }

std::unique_ptr<cDocument> ApplyFromDocuments::ReadOpenDocument(const std::string&,
                                                                const std::string&) {
    return nullptr;
}

Currency ApplyFromDocuments::GetPendingAmount(const cDocument&) { return {}; }

void ApplyFromDocuments::ReportPendingFailures() { pendingFailures_ = 0; }

void ApplyFromDocuments::Reset() { unreadable_.clear(); }

void ApplyFromDocuments::Report(const ApplyMessage& message) const {
    if (callbacks_.message) callbacks_.message(message);
}

std::unique_ptr<cDocument> ApplyFromDocuments::DocumentOfCurrentRecord() { return nullptr; }

}  // namespace qz
