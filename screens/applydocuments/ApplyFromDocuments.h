#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/ApplyModel.h"

namespace platform::store {
class View;
}

namespace qz {

// The Receivables views the model is read from, opened by the screen.
struct ApplyViews {
    platform::store::View* documents = nullptr;  // AR0036, the range data source's view
    platform::store::View* customers = nullptr;  // AR0024
    platform::store::View* schedules = nullptr;  // AR0037
    platform::store::View* pending = nullptr;    // AR0450
};

struct ApplyReadCallbacks {
    // Decimals of a currency; nullopt when the currency is not found.
    std::function<std::optional<int>(const std::string& code)> currencyDecimals;
    // Problems met on the way (an unreadable customer, schedules left incomplete, pending
    // amounts that could not be calculated).
    std::function<void(const ApplyMessage& message)> message;
};

enum class ApplyFromOutcome {
    Added,    // the document and its customer are in the model
    Skipped,  // its customer cannot be read (reported once per customer)
    Failed,   // the currency of its customer is not found; the load ends here
};

struct ApplyFromRow {
    ApplyFromOutcome outcome = ApplyFromOutcome::Failed;
    cCustomer* customer = nullptr;
    cDocument* document = nullptr;
    ApplyMessage failure;  // Failed: what ended the load
};

// Fills the model from the views: the apply-from document of each loaded record, customers,
// national-account members and, on demand, the open schedules of a customer with their
// pending amounts. A failing pending amount counts as 0 and is reported once, by
// ReportPendingFailures, not once per document; the first failure's own messages stay on the
// session's error stack to say why.
class ApplyFromDocuments {
  public:
    ApplyFromDocuments(ApplyViews views, ApplyModel& model, ApplyReadCallbacks callbacks);

    // The customer, read from AR0024 on first use; null when it cannot be read (reported) or
    // its currency is not found.
    cCustomer* GetCustomer(const std::string& idcust);
    // The active members of a national account, read once per load.
    const std::vector<std::string>& GetNationalAccountMembers(const std::string& idnatacct);

    // The customer and apply-from document of the record the documents view stands on.
    ApplyFromRow AddApplyFromDocument();
    // Reads the open schedules that a row (its customer and national account cells) applies
    // to: every member's when the national account is the customer itself, else its own.
    void LoadApplyToDocuments(const std::string& idcust, const std::string& idnatacct);
    // The customer's open schedules, read once per load; null when the customer is unknown.
    // A failure ends the reading; the schedules read so far stay, and it is reported.
    KeyedList<cDocument>* LoadOpenSchedules(const std::string& idcust);
    // The AR0036 document as a fresh cDocument (pending 0); null when it cannot be read.
    std::unique_ptr<cDocument> ReadOpenDocument(const std::string& idcust,
                                                const std::string& idinvc);
    // (applied to + discounts) - applied from, of the unposted receipt entries; 0 on failure.
    Currency GetPendingAmount(const cDocument& document);

    // Reads again the pending amount of every apply-from document and every schedule read.
    void RefreshPendingAmounts();

    // One message when pending amounts failed since the last call; then starts counting anew.
    void ReportPendingFailures();
    // Forgets the customers reported unreadable and the pending failures (a new load).
    void Reset();

  private:
    struct CustomerRead {
        cCustomer* customer = nullptr;
        bool readable = true;  // false: its currency is not found
        std::string currency;
    };
    CustomerRead ReadCustomer(const std::string& idcust);
    void AddSchedule(cCustomer& customer);
    void BrowseAll(platform::store::View& view, int order, const std::string& filter,
                   const std::string& owner, const std::function<void()>& each);
    void Report(const ApplyMessage& message) const;
    std::unique_ptr<cDocument> DocumentOfCurrentRecord();

    ApplyViews views_;
    ApplyModel& model_;
    ApplyReadCallbacks callbacks_;
    std::set<std::string> unreadable_;  // upper-case customer numbers already reported
    int pendingFailures_ = 0;
};

}  // namespace qz
