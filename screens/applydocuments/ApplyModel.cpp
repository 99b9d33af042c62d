/*
 * Keeps loaded customers, their open schedules and apply-from documents in memory and does the
 * bookkeeping when one is applied to the other. Schedules enter through AddSchedule;
 * SortedSchedules merges the lists of the customers picked by ApplyToCustomers into one ordered
 * sequence. An application is a transaction stored on the schedule, with a pointer to that
 * schedule in the apply-from document, and SetApplied and Unapply move both running totals with
 * it. The version counter tells cached walks when to start over.
 */
#include "screens/applydocuments/ApplyModel.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace qz {

namespace {

// Zero-padded year, month and day, so that comparing keys as text compares the dates.
std::string DateKey(platform::Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", platform::DateYear(date),
                  platform::DateMonth(date), platform::DateDay(date));
    return text;
}

}  // namespace

// Every index other than 1 and 2, a negative one included, falls back to document number order.
DocumentOrder DocumentOrderOf(int listIndex) {
    if (listIndex == 1) return DocumentOrder::DocumentDate;
    if (listIndex == 2) return DocumentOrder::DueDate;
    return DocumentOrder::DocumentNumber;
}

std::string DocumentSortKey(const cDocument& document, DocumentOrder order) {
    std::string key;
    if (order == DocumentOrder::DocumentDate) key = DateKey(document.docdate) + "+++";
    if (order == DocumentOrder::DueDate) key = DateKey(document.duedate) + "+++";
    return key + document.idcust + "+++" + document.idinvc + "+++" +
           std::to_string(document.cntpaym);
}

std::string ScheduleKey(std::string_view idinvc, std::int32_t cntpaym) {
    return std::string(idinvc) + "+" + std::to_string(cntpaym);
}

std::string TransactionKey(std::string_view idcust, std::string_view idinvc) {
    return std::string(idcust) + std::string(idinvc);
}

cApplyTransaction* FindApplyTransaction(std::string_view idcust, std::string_view idinvc,
                                        const KeyedList<cApplyTransaction>* transactions) {
    if (transactions == nullptr) return nullptr;
    return transactions->Find(TransactionKey(idcust, idinvc));
}

// Null customers are passed over, and a list that was started but got no schedule counts as none.
bool AnySchedule(const std::vector<cCustomer*>& customers) {
    return std::any_of(customers.begin(), customers.end(), [](const cCustomer* customer) {
        return customer != nullptr && customer->dctDocuments != nullptr &&
               !customer->dctDocuments->Empty();
    });
}

// The pointers refer to items the customers own; they end with Clear, or when StartSchedules
// replaces a customer's list.
std::vector<cDocument*> SortedSchedules(const std::vector<cCustomer*>& customers,
                                        DocumentOrder order) {
    std::vector<std::pair<std::string, cDocument*>> keyed;
    for (const cCustomer* customer : customers) {
        if (customer == nullptr || customer->dctDocuments == nullptr) continue;
        for (const auto& entry : customer->dctDocuments->Entries())
            keyed.emplace_back(DocumentSortKey(*entry.item, order), entry.item.get());
    }
    // The keys are built once beforehand, not in each comparison. Equal keys keep the order of the
    // customers and, within one, the order of reading.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return platform::CompareNoCase(a.first, b.first) < 0;
    });
    std::vector<cDocument*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& entry : keyed) sorted.push_back(entry.second);
    return sorted;
}

void ApplyModel::Clear() {
    dctCustomers = {};
    dctNationalAccountMembers = {};
    // Counts on instead of returning to 0, so a walk cached before the load cannot meet its old
    // number again.
    ++version_;
}

cDocument* ApplyModel::FindApplyFromDocument(std::string_view idcust,
                                             std::string_view idinvc) const {
    const cCustomer* customer = FindCustomer(idcust);
    if (customer == nullptr || customer->dctApplyFromDocuments == nullptr) return nullptr;
    return customer->dctApplyFromDocuments->Find(idinvc);
}

cDocument* ApplyModel::FindSchedule(std::string_view idcust, std::string_view idinvc,
                                    std::int32_t cntpaym) const {
    const cCustomer* customer = FindCustomer(idcust);
    if (customer == nullptr || customer->dctDocuments == nullptr) return nullptr;
    return customer->dctDocuments->Find(ScheduleKey(idinvc, cntpaym));
}

std::vector<cCustomer*> ApplyModel::ApplyToCustomers(const cCustomer& customer) const {
    std::vector<cCustomer*> customers;
    if (!customer.isNatAcct) {
        // The entry is null when the customer is not in dctCustomers; AnySchedule and
        // SortedSchedules skip null entries.
        customers.push_back(FindCustomer(customer.idcust));
        return customers;
    }
    if (const std::vector<std::string>* members = FindMembers(customer.idcust)) {
        for (const std::string& member : *members)
            if (cCustomer* found = FindCustomer(member)) customers.push_back(found);
    }
    return customers;
}

// Destroys an earlier list with its transactions but leaves the apply-from documents'
// appliedSchedules and totals untouched, so call it only while nothing is applied to those
// schedules.
void ApplyModel::StartSchedules(cCustomer& customer) {
    customer.dctDocuments = std::make_unique<KeyedList<cDocument>>();
    ++version_;
}

cDocument& ApplyModel::AddSchedule(cCustomer& customer, std::unique_ptr<cDocument> schedule) {
    if (customer.dctDocuments == nullptr) StartSchedules(customer);
    // The count before adding is the position: the first schedule gets 0. If the key is held
    // already, Add drops the new schedule and returns the one it has.
    schedule->position = customer.dctDocuments->Count();
    const std::string key = ScheduleKey(schedule->idinvc, schedule->cntpaym);
    ++version_;
    return customer.dctDocuments->Add(key, std::move(schedule));
}

cApplyTransaction& ApplyModel::Transaction(cDocument& schedule, cDocument& from) {
    if (cApplyTransaction* found =
            FindApplyTransaction(from.idcust, from.idinvc, schedule.dctApplyTransactions.get()))
        return *found;
    if (schedule.dctApplyTransactions == nullptr)
        schedule.dctApplyTransactions = std::make_unique<KeyedList<cApplyTransaction>>();
    auto transaction = std::make_unique<cApplyTransaction>();
    transaction->idcust = from.idcust;
    transaction->idinvc = from.idinvc;
    // Done only on creation, so a schedule stands at most once in the list that Unapply walks.
    from.appliedSchedules.push_back(&schedule);
    return schedule.dctApplyTransactions->Add(TransactionKey(from.idcust, from.idinvc),
                                              std::move(transaction));
}

Currency ApplyModel::Applied(const cDocument& schedule, const cDocument& from) {
    const cApplyTransaction* transaction =
        FindApplyTransaction(from.idcust, from.idinvc, schedule.dctApplyTransactions.get());
    return transaction == nullptr ? Currency() : transaction->amtapply;
}

void ApplyModel::SetApplied(cDocument& schedule, cDocument& from, Currency amount) {
    // Checked in debug builds only; callers must refuse negative amounts themselves.
    assert(amount.TenThousandths() >= 0);
    cApplyTransaction& transaction = Transaction(schedule, from);
    const Currency old = transaction.amtapply;
    if (amount < old) ++version_;
    // The old amount is replaced, not added to: going from 30 to 50 takes a schedule total of 30
    // to 50 and an apply-from total of -30 to -50.
    schedule.cyTotalApplied = schedule.cyTotalApplied - old + amount;
    from.cyTotalApplied = from.cyTotalApplied + old - amount;
    transaction.amtapply = amount;
}

void ApplyModel::Unapply(cDocument& from) {
    for (cDocument* schedule : from.appliedSchedules) {
        cApplyTransaction* transaction =
            FindApplyTransaction(from.idcust, from.idinvc, schedule->dctApplyTransactions.get());
        if (transaction == nullptr) continue;
        schedule->cyTotalApplied = schedule->cyTotalApplied - transaction->amtapply;
        // The transaction and the appliedSchedules entry both stay, so applying again reuses them
        // without a second entry.
        transaction->amtapply = Currency();
    }
    from.cyTotalApplied = Currency();
    ++version_;
}

// Looking at the apply-from side is enough: amounts are not negative, so applications of one
// document cannot cancel out to 0.
bool ApplyModel::AnythingApplied() const {
    for (const auto& customer : dctCustomers.Entries()) {
        if (customer.item->dctApplyFromDocuments == nullptr) continue;
        for (const auto& document : customer.item->dctApplyFromDocuments->Entries())
            if (document.item->cyTotalApplied.TenThousandths() != 0) return true;
    }
    return false;
}

void ApplyModel::SetPending(cDocument& document, Currency pending) {
    // An unchanged amount leaves the version alone, so cached walks keep their place.
    if (pending == document.cyPending) return;
    document.cyPending = pending;
    ++version_;
}

}  // namespace qz
