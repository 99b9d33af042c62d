/*
 * Turns records of the receivables views into customers, documents and schedules of the shared
 * model. A loaded record first resolves its customer, then becomes an apply-from document with its
 * pending amount; open schedules are browsed later, when a row asks for them. Customers, member
 * lists and schedule lists already in the model are returned without another read. View failures
 * are caught near the call and become messages or a count, and the session's error stack is cut
 * back to its earlier length. Reset belongs at the start of a load, and ReportPendingFailures
 * after the work that calculates pending amounts.
 */
#include "screens/applydocuments/ApplyFromDocuments.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/store/View.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

using platform::Severity;
using platform::Variant;
using platform::store::View;

Variant ValueOf(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }
std::string TextOf(View& view, int field) { return ValueOf(view, field).ToText(); }
Currency AmountOf(View& view, int field) { return ValueOf(view, field).ToCurrency(); }
void PutKey(View& view, int field, const Variant& value) {
    view.GetFields().ByNumber(field).PutWithoutVerification(value);
}

// Takes the messages a failed view call queued back off the session's error stack: the
// engine reports the failure itself.
class ErrorsSince {
  public:
    // Remembers the stack's length, so it must be constructed before the view calls whose messages
    // Drop may have to remove.
    explicit ErrorsSince(platform::ErrorStack& errors) : errors_(errors), count_(errors.Count()) {}
    void Drop() {
        if (errors_.Count() <= count_) return;
        // The older entries are copied, the stack is emptied and they are put back in order. With
        // 2 entries at construction and 5 now, entries 0 and 1 return and the other three are
        // gone.
        std::vector<platform::ErrorStack::Entry> kept(errors_.Entries().begin(),
                                                      errors_.Entries().begin() + count_);
        errors_.Clear();
        for (auto& entry : kept) errors_.Put(std::move(entry.text), entry.severity);
    }

  private:
    platform::ErrorStack& errors_;
    int count_;
};

// AR0036 fields of a document.
constexpr int kDocCustomer = 1, kDocNumber = 2, kDocOrder = 4, kDocPurchaseOrder = 5,
              kDocDueDate = 6, kDocDate = 17, kDocAmount = 31, kDocBalance = 32, kDocJob = 101;
// AR0037 fields of a schedule.
constexpr int kSchNumber = 2, kSchPayment = 3, kSchDueDate = 5, kSchAmount = 13, kSchBalance = 16,
              kSchDocDate = 24, kSchJob = 26;
constexpr int kScheduleOrder = 10;
// AR0024 fields of a customer.
constexpr int kCusNumber = 1, kCusNationalAccount = 4, kCusActive = 5, kCusCurrency = 32;
constexpr int kCustomerOrder = 0, kNationalAccountOrder = 5;

}  // namespace

ApplyFromDocuments::ApplyFromDocuments(ApplyViews views, ApplyModel& model,
                                       ApplyReadCallbacks callbacks)
    : views_(views), model_(model), callbacks_(std::move(callbacks)) {}

void ApplyFromDocuments::Report(const ApplyMessage& message) const {
    if (callbacks_.message) callbacks_.message(message);
}

void ApplyFromDocuments::Reset() {
    // Only the reporting state is cleared here; the customers and lists held by the model are left
    // as they are.
    unreadable_.clear();
    pendingFailures_ = 0;
}

cCustomer* ApplyFromDocuments::GetCustomer(const std::string& idcust) {
    // Both kinds of failure come back as null here. An unknown currency is not reported on this
    // path; only AddApplyFromDocument turns it into a message.
    return ReadCustomer(idcust).customer;
}

// A customer the view cannot read is reported once and left out; it never takes the values
// of the customer read before it.
ApplyFromDocuments::CustomerRead ApplyFromDocuments::ReadCustomer(const std::string& idcust) {
    if (cCustomer* known = model_.FindCustomer(idcust)) return {known, true, {}};
    // Folded to upper case so that "abc1" and "ABC1" count as one customer and give one warning.
    const std::string folded = platform::AsciiUpper(idcust);
    // A null customer marked readable means skip this one. AddApplyFromDocument relies on that
    // pair to go on with the load without a second message.
    if (unreadable_.count(folded) != 0) return {nullptr, true, {}};
    View& customers = *views_.customers;
    ErrorsSince errors(customers.Errors());
    bool found = false;
    try {
        customers.RecordClear();
        customers.SetOrder(kCustomerOrder);  // the member browse leaves its own order
        PutKey(customers, kCusNumber, idcust);
        found = customers.Read();
    } catch (const std::exception&) {
        // An exception and a plain "no such record" end the same way: warning, entry in
        // unreadable_, null customer.
        found = false;
    }
    if (!found) {
        errors.Drop();
        unreadable_.insert(folded);
        Report(ApplyMessage::Of(Severity::Warning, applytext::kCustomerUnreadable, {idcust}));
        return {nullptr, true, {}};
    }
    auto customer = std::make_unique<cCustomer>();
    customer->idcust = idcust;
    customer->idnatacct = TextOf(customers, kCusNationalAccount);
    customer->codecurn = TextOf(customers, kCusCurrency);
    std::optional<int> decimals;
    if (callbacks_.currencyDecimals) decimals = callbacks_.currencyDecimals(customer->codecurn);
    // Returned before the customer is added, so the model never holds one without decimals. The
    // number is not put in unreadable_ either, and a later call reads the view again.
    if (!decimals) return {nullptr, false, customer->codecurn};
    customer->curndec = static_cast<std::int16_t>(*decimals);
    // A customer is its own national account when both numbers match without regard to case, for
    // example customer "N100" with national account "n100".
    customer->isNatAcct = platform::EqualsNoCase(customer->idnatacct, idcust);
    return {&model_.dctCustomers.Add(idcust, std::move(customer)), true, {}};
}

const std::vector<std::string>& ApplyFromDocuments::GetNationalAccountMembers(
    const std::string& idnatacct) {
    // The reference returned points into the model's list, so a caller that reads further
    // customers while walking it should take a copy, as LoadApplyToDocuments does.
    if (const std::vector<std::string>* members = model_.FindMembers(idnatacct)) return *members;
    auto members = std::make_unique<std::vector<std::string>>();
    View& customers = *views_.customers;
    BrowseAll(customers, kNationalAccountOrder,
              Globals::FormatStringEscaped("(IDNATACCT=\"%s\") and (SWACTV=1)",
                                           Globals::QuoteFilterValue(idnatacct)),
              idnatacct, [&] { members->push_back(TextOf(customers, kCusNumber)); });
    return model_.dctNationalAccountMembers.Add(idnatacct, std::move(members));
}

ApplyFromRow ApplyFromDocuments::AddApplyFromDocument() {
    View& documents = *views_.documents;
    const std::string idcust = TextOf(documents, kDocCustomer);
    const CustomerRead read = ReadCustomer(idcust);
    // The two null cases differ in effect: a readable result skips this record, whereas an unknown
    // currency ends the load with an error naming the customer and the currency code.
    if (read.customer == nullptr && read.readable)
        return {ApplyFromOutcome::Skipped, nullptr, nullptr, {}};
    if (read.customer == nullptr)
        return {ApplyFromOutcome::Failed, nullptr, nullptr,
                ApplyMessage::Of(Severity::Error, applytext::kCurrencyUnknown,
                                 {idcust, read.currency})};
    std::unique_ptr<cDocument> document = DocumentOfCurrentRecord();
    // Needs the customer, document and payment numbers already filled in, since they form the key
    // of the calculation.
    document->cyPending = GetPendingAmount(*document);
    cCustomer& customer = *read.customer;
    // The list is created with the first document, so it stays null for customers that are only
    // known through their schedules. RefreshPendingAmounts checks for that.
    if (customer.dctApplyFromDocuments == nullptr)
        customer.dctApplyFromDocuments = std::make_unique<KeyedList<cDocument>>();
    // Copied first because the document is moved away in the same call that needs its number as
    // the key.
    const std::string key = document->idinvc;
    cDocument& added = customer.dctApplyFromDocuments->Add(key, std::move(document));
    return {ApplyFromOutcome::Added, &customer, &added, {}};
}

std::unique_ptr<cDocument> ApplyFromDocuments::DocumentOfCurrentRecord() {
    View& documents = *views_.documents;
    auto document = std::make_unique<cDocument>();
    document->idcust = TextOf(documents, kDocCustomer);
    document->idinvc = TextOf(documents, kDocNumber);
    // An apply-from document is treated as payment 1; GetPendingAmount passes this number as part
    // of its key. Schedules carry their own payment number instead.
    document->cntpaym = 1;
    document->docdate = ValueOf(documents, kDocDate).ToDate();
    document->duedate = ValueOf(documents, kDocDueDate).ToDate();
    document->cyAmount = AmountOf(documents, kDocAmount);
    document->cyBalance = AmountOf(documents, kDocBalance);
    document->isJob = ValueOf(documents, kDocJob).ToInt64() != 0;
    document->ponumber = TextOf(documents, kDocPurchaseOrder);
    document->ordernumber = TextOf(documents, kDocOrder);
    return document;
}

void ApplyFromDocuments::LoadApplyToDocuments(const std::string& idcust,
                                              const std::string& idnatacct) {
    // An empty or different national account means the row applies to its own customer's schedules
    // only. With both cells "N100" the schedules of each active member of N100 are loaded.
    if (!platform::EqualsNoCase(idnatacct, idcust)) {
        LoadOpenSchedules(idcust);
        return;
    }
    // Copied: reading a member may add to the member lists.
    const std::vector<std::string> members = GetNationalAccountMembers(idnatacct);
    for (const std::string& member : members) LoadOpenSchedules(member);
}

KeyedList<cDocument>* ApplyFromDocuments::LoadOpenSchedules(const std::string& idcust) {
    cCustomer* customer = GetCustomer(idcust);
    if (customer == nullptr) return nullptr;
    // An existing list is returned as it stands, even if the browse that filled it ended early, so
    // a failed read is not repeated and its message not shown twice.
    if (customer->dctDocuments != nullptr) return customer->dctDocuments.get();
    model_.StartSchedules(*customer);
    // Restricts the walk to unpaid schedules of this customer with transaction type 1, 2 or 4. The
    // customer number goes through QuoteFilterValue because it is placed inside a quoted filter
    // value.
    BrowseAll(*views_.schedules, kScheduleOrder,
              Globals::FormatStringEscaped("(SWPAID=0) and (IDCUST=\"%s\")",
                                           Globals::QuoteFilterValue(idcust)) +
                  Globals::FormatString(" and (TXTTRXTYPE=%i or TXTTRXTYPE=%i or TXTTRXTYPE=%i)", 1,
                                        2, 4),
              idcust, [&] { AddSchedule(*customer); });
    return customer->dctDocuments.get();
}

// Every record of the view under the filter, in the order; a failure ends the walk and is
// reported naming the customer (or national account) whose records they are.
void ApplyFromDocuments::BrowseAll(View& view, int order, const std::string& filter,
                                   const std::string& owner, const std::function<void()>& each) {
    // The callback runs inside the same try block, so an exception from AddSchedule also ends the
    // walk. Nothing is thrown to the caller; the cause travels in the message, which is why the
    // queued entries can be dropped.
    ErrorsSince errors(view.Errors());
    try {
        view.RecordClear();
        view.SetOrder(order);
        view.Browse(filter, true);
        while (view.Fetch()) each();
    } catch (const std::exception& failure) {
        errors.Drop();
        Report(ApplyMessage::Of(Severity::Error, applytext::kSchedulesIncomplete,
                                {owner, failure.what()}));
    }
}

// The schedule the schedules view stands on; fails when its document cannot be read.
void ApplyFromDocuments::AddSchedule(cCustomer& customer) {
    View& schedules = *views_.schedules;
    const std::string idinvc = TextOf(schedules, kSchNumber);
    const auto cntpaym = static_cast<std::int32_t>(ValueOf(schedules, kSchPayment).ToInt64());
    // This read moves the documents view, the one AddApplyFromDocument takes its current record
    // from. Schedules must therefore not be loaded between positioning that view and adding its
    // document.
    std::unique_ptr<cDocument> document = ReadOpenDocument(customer.idcust, idinvc);
    // Thrown for BrowseAll to catch: the rest of this customer's schedules are not read, and the
    // text ends up in the message to the user.
    if (document == nullptr)
        throw std::runtime_error("Document " + idinvc + " of customer " + customer.idcust +
                                 " cannot be read.");
    auto schedule = std::make_unique<cDocument>();
    schedule->idcust = customer.idcust;
    schedule->idinvc = idinvc;
    schedule->cntpaym = cntpaym;
    schedule->docdate = ValueOf(schedules, kSchDocDate).ToDate();
    schedule->duedate = ValueOf(schedules, kSchDueDate).ToDate();
    schedule->cyAmount = AmountOf(schedules, kSchAmount);
    schedule->cyBalance = AmountOf(schedules, kSchBalance);
    schedule->isJob = ValueOf(schedules, kSchJob).ToInt64() != 0;
    // Purchase order and order number are taken from the document read above; the other values
    // come from the schedule itself.
    schedule->ponumber = document->ponumber;
    schedule->ordernumber = document->ordernumber;
    schedule->cyPending = GetPendingAmount(*schedule);
    model_.AddSchedule(customer, std::move(schedule));
}

std::unique_ptr<cDocument> ApplyFromDocuments::ReadOpenDocument(const std::string& idcust,
                                                                const std::string& idinvc) {
    View& documents = *views_.documents;
    ErrorsSince errors(documents.Errors());
    try {
        PutKey(documents, kDocCustomer, idcust);
        PutKey(documents, kDocNumber, idinvc);
        if (documents.Read()) return DocumentOfCurrentRecord();
    } catch (const std::exception&) {
    }
    // Reached both when no record exists and when the read threw; the caller sees only null and
    // words its own error.
    errors.Drop();
    return nullptr;
}

Currency ApplyFromDocuments::GetPendingAmount(const cDocument& document) {
    View& pending = *views_.pending;
    ErrorsSince errors(pending.Errors());
    try {
        PutKey(pending, 1, std::int16_t{1});
        PutKey(pending, 2, document.idcust);
        PutKey(pending, 3, document.idinvc);
        PutKey(pending, 4, static_cast<std::int16_t>(document.cntpaym));
        pending.Process();
        // The result is the net of the entries for this one payment: with 100.00 applied to it,
        // 5.00 of discounts and 30.00 applied from it, the pending amount is 75.00.
        return AmountOf(pending, 9) + AmountOf(pending, 10) - AmountOf(pending, 11);
    } catch (const std::exception&) {
        // The first failure's own messages stay queued to tell why; the rest are counted.
        if (pendingFailures_++ != 0) errors.Drop();
        return Currency();
    }
}

void ApplyFromDocuments::RefreshPendingAmounts() {
    for (const auto& customer : model_.dctCustomers.Entries()) {
        for (KeyedList<cDocument>* documents :
             {customer.item->dctApplyFromDocuments.get(), customer.item->dctDocuments.get()}) {
            if (documents == nullptr) continue;
            // The new amount goes through the model's SetPending rather than straight into the
            // field, unlike the first calculation, where the document is not yet in the model.
            for (const auto& document : documents->Entries())
                model_.SetPending(*document.item, GetPendingAmount(*document.item));
        }
    }
}

void ApplyFromDocuments::ReportPendingFailures() {
    if (pendingFailures_ == 0) return;
    Report(ApplyMessage::Of(Severity::Warning, applytext::kPendingFailed,
                            {std::to_string(pendingFailures_)}));
    // Cleared after reporting, so the next failure counts as a first one again and its own
    // messages stay on the error stack.
    pendingFailures_ = 0;
}

}  // namespace qz
