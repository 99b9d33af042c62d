#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/Text.h"

namespace qz {

using platform::Currency;

// Items under text keys that compare without regard to case, enumerated in insertion order.
// Keys are kept as given; an item keeps its address for the life of the list.
template <class T>
class KeyedList {
  public:
    struct Entry {
        std::string key;
        std::unique_ptr<T> item;
    };

    T* Find(std::string_view key) const {
        auto found = index_.find(platform::AsciiUpper(key));
        return found == index_.end() ? nullptr : entries_[found->second].item.get();
    }
    bool Exists(std::string_view key) const { return Find(key) != nullptr; }
    // Adds the item under key; a key held already keeps its item, which is returned.
    T& Add(std::string key, std::unique_ptr<T> item) {
        auto [at, added] = index_.emplace(platform::AsciiUpper(key), entries_.size());
        if (added) entries_.push_back({std::move(key), std::move(item)});
        return *entries_[at->second].item;
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

class cDocument;

// One application of an apply-from document to the schedule that holds it.
class cApplyTransaction {
  public:
    std::string idcust;  // customer of the apply-from document
    std::string idinvc;  // the apply-from document
    std::int32_t cntpaym = 1;
    Currency amtapply;  // positive; 0 after an unapply (the transaction stays)
};

// An apply-from document (negative amounts, payment 1) or an open schedule (positive amounts).
class cDocument {
  public:
    std::string idcust;
    std::string idinvc;
    std::int32_t cntpaym = 1;
    platform::Date docdate = platform::kBlankDate;
    platform::Date duedate = platform::kBlankDate;
    Currency cyAmount;
    Currency cyBalance;  // as the view reports it
    Currency cyPending;  // what unposted receipt entries already apply
    // Applications made here: apply-from documents run negative, schedules positive.
    Currency cyTotalApplied;
    bool isJob = false;
    bool skip = false;  // kept out of automatic application
    std::string ponumber;
    std::string ordernumber;
    // Schedules only: applications under apply-from customer + document number; null until
    // the first one.
    std::unique_ptr<KeyedList<cApplyTransaction>> dctApplyTransactions;

    // Kept by ApplyModel. Apply-from documents: the schedules holding a transaction of this
    // document, in the order they got it. Schedules: the position in the customer's
    // dctDocuments.
    std::vector<cDocument*> appliedSchedules;
    int position = 0;
};

// A customer of a loaded document or whose open schedules were read.
class cCustomer {
  public:
    std::string idcust;
    std::string idnatacct;
    std::string codecurn;
    std::int16_t curndec = 0;
    bool isNatAcct = false;  // idnatacct equals idcust: its documents apply to the members'
    // Open schedules under document number + "+" + payment number; null until first read.
    std::unique_ptr<KeyedList<cDocument>> dctDocuments;
    // Loaded apply-from documents under document number; null until the first one.
    std::unique_ptr<KeyedList<cDocument>> dctApplyFromDocuments;
};

// The Document Order choice (the list index of the combo).
enum class DocumentOrder { DocumentNumber = 0, DocumentDate = 1, DueDate = 2 };
DocumentOrder DocumentOrderOf(int listIndex);

// The key schedules are applied and listed in: date (yyyyMMdd) when the order has one,
// customer, document and payment number (plain decimal text), joined by "+++"; sorted as text
// without regard to case, so payment 10 comes before payment 2.
std::string DocumentSortKey(const cDocument& document, DocumentOrder order);
// The key of a schedule in dctDocuments: "IN0000105+1".
std::string ScheduleKey(std::string_view idinvc, std::int32_t cntpaym);
// The key of a transaction in dctApplyTransactions: customer directly followed by document.
std::string TransactionKey(std::string_view idcust, std::string_view idinvc);
// The transaction of the apply-from document (idcust, idinvc); null when none (nothing is
// created).
cApplyTransaction* FindApplyTransaction(std::string_view idcust, std::string_view idinvc,
                                        const KeyedList<cApplyTransaction>* transactions);
// Whether any of these customers has a schedule read.
bool AnySchedule(const std::vector<cCustomer*>& customers);
// The schedules of these customers (those read) sorted by DocumentSortKey.
std::vector<cDocument*> SortedSchedules(const std::vector<cCustomer*>& customers,
                                        DocumentOrder order);

// What the screen holds between loads: customers and national-account members, and every
// application in memory. Applications change only through SetApplied and Unapply, which keep
// a schedule's total equal to the sum of its transactions and an apply-from document's total
// equal to minus the sum of its applications.
class ApplyModel {
  public:
    KeyedList<cCustomer> dctCustomers;
    // National account number -> its active members in the customer view's order.
    KeyedList<std::vector<std::string>> dctNationalAccountMembers;

    // Drops every customer, member list and application (a new load).
    void Clear();

    cCustomer* FindCustomer(std::string_view idcust) const { return dctCustomers.Find(idcust); }
    cDocument* FindApplyFromDocument(std::string_view idcust, std::string_view idinvc) const;
    cDocument* FindSchedule(std::string_view idcust, std::string_view idinvc,
                            std::int32_t cntpaym) const;
    // The member list stored for a national account; null when none is stored.
    const std::vector<std::string>* FindMembers(std::string_view idnatacct) const {
        return dctNationalAccountMembers.Find(idnatacct);
    }
    // Customers whose schedules a document of `customer` applies to: the stored members when
    // it is a national account, else itself. Customers not in dctCustomers are left out.
    std::vector<cCustomer*> ApplyToCustomers(const cCustomer& customer) const;

    // Adds a read schedule at the end of the customer's dctDocuments (created when null).
    cDocument& AddSchedule(cCustomer& customer, std::unique_ptr<cDocument> schedule);
    // Gives the customer an empty dctDocuments: its schedules are being read.
    void StartSchedules(cCustomer& customer);

    // The transaction of `from` on `schedule`, created at 0 when missing.
    cApplyTransaction& Transaction(cDocument& schedule, cDocument& from);
    // What `from` applies to `schedule` now (0 when nothing).
    static Currency Applied(const cDocument& schedule, const cDocument& from);
    // Sets the application of `from` to `schedule` to `amount` (not negative), both totals
    // following.
    void SetApplied(cDocument& schedule, cDocument& from, Currency amount);
    // Takes back every application of `from`; its transactions stay at 0.
    void Unapply(cDocument& from);
    // An apply-from document of any customer has an applied total other than 0.
    bool AnythingApplied() const;
    // A pending amount read again: what open batches hold now.
    void SetPending(cDocument& document, Currency pending);

    // Grows whenever an application shrinks or a pending amount changes (room may open again
    // on a schedule) or the set of schedules changes, so that cached walks know to start over.
    std::uint64_t Version() const { return version_; }

  private:
    std::uint64_t version_ = 0;
};

}  // namespace qz
