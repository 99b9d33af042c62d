#include "platform/business/DocumentNumbers.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/business/ViewAccess.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

const NamedField kOptionId("OE0480", "OPTIONID");
const NamedField kShipmentPrefix("OE0480", "SHIPREFIX");
const NamedField kShipmentNext("OE0480", "SHINEXT");
const NamedField kCreditNotePrefix("OE0480", "CRDPREFIX");
const NamedField kCreditNoteNext("OE0480", "CRDNEXT");
const NamedField kInvoicePrefix("OE0480", "INVPREFIX");
const NamedField kInvoiceNext("OE0480", "INVNEXT");

struct NumberFields {
    const NamedField* prefixField;
    const NamedField* nextField;
    const char* defaultPrefix;
    const char* documentView;
    const char* numberField;
};

NumberFields FieldsOf(DocumentNumbers::Kind kind) {
    switch (kind) {
        case DocumentNumbers::Kind::Shipment:
            return {&kShipmentPrefix, &kShipmentNext, "SH", "OE0692", "SHINUMBER"};
        case DocumentNumbers::Kind::CreditNote:
            return {&kCreditNotePrefix, &kCreditNoteNext, "CN", "OE0240", "CRDNUMBER"};
        case DocumentNumbers::Kind::Invoice:
            break;
    }
    return {&kInvoicePrefix, &kInvoiceNext, "IN", "OE0420", "INVNUMBER"};
}

// Prefix and zero-padded counter, into `number` (its buffer serves again).
void Compose(const std::string& prefix, std::int32_t counter, std::string& number) {
    const std::string digits = std::to_string(counter);
    number.assign(prefix);
    if (digits.size() < DocumentNumbers::kDigits)
        number.append(DocumentNumbers::kDigits - digits.size(), '0');
    number.append(digits);
}

// Texts of one kind of query over a catalogue view's table, built once per view id of the
// process's catalogue (whose definitions stay put) and each time for another catalogue.
class QueryTexts {
  public:
    using Build = std::string (*)(const store::ViewDef& def, const char* field);

    explicit QueryTexts(Build build) : build_(build) {}

    store::Statement Prepare(store::CompanyDatabase& company, const std::string& viewId,
                             const char* field = nullptr) const {
        const store::Catalogue& catalogue = company.GetCatalogue();
        if (&catalogue != &store::Catalogue::Instance())
            return company.Db().Prepare(build_(*catalogue.Find(viewId), field));
        const std::string* text = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            auto found = texts_.find(viewId);
            if (found == texts_.end())
                found = texts_.emplace(viewId, build_(*catalogue.Find(viewId), field)).first;
            text = &found->second;  // map nodes stay put
        }
        return company.Db().Prepare(*text);
    }

  private:
    Build build_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string, std::less<>> texts_;
};

// Whether a document of the view has the number in `field` (one field per view).
const QueryTexts kNumberInUse([](const store::ViewDef& def, const char* field) {
    return "SELECT 1 FROM " + store::QuoteName(def.table) + " WHERE " + store::QuoteName(field) +
           " = ? LIMIT 1";
});

// The highest uniquifier in use: the first segment of the primary key.
const QueryTexts kHighestUniquifier([](const store::ViewDef& def, const char* /*field*/) {
    return "SELECT COALESCE(MAX(" + store::QuoteName(def.keys.at(0).segments.at(0)) +
           "), 0) FROM " + store::QuoteName(def.table);
});

bool NumberInUse(store::CompanyDatabase& company, const NumberFields& fields,
                 const std::string& number) {
    store::Statement query = kNumberInUse.Prepare(company, fields.documentView, fields.numberField);
    query.Bind(1, number);
    return query.Step();
}

// Makes the options record current, creating it when the company has none yet. The record
// the view holds already is read by its key (taken back without a statement while nothing
// wrote the table since); a view without one browses for it.
void LoadOptions(store::View& options) {
    if (ReadBy(options, 0, kOptionId, TextOf(options, kOptionId))) return;
    BrowseAll(options);
    if (options.Fetch()) return;
    options.RecordClear();
    options.Insert();
}

}  // namespace

std::string DocumentNumbers::Take(store::CompanyDatabase& company, Kind kind) {
    const NumberFields fields = FieldsOf(kind);
    const store::ViewPool::Loan loan = LendView(company, "OE0480");
    store::View& options = loan[0];
    LoadOptions(options);
    std::string prefix = TextOf(options, *fields.prefixField);
    if (prefix.empty()) prefix = fields.defaultPrefix;
    std::int32_t counter = std::max(IntOf(options, *fields.nextField), 1);
    std::string number;
    Compose(prefix, counter, number);
    while (NumberInUse(company, fields, number)) Compose(prefix, ++counter, number);
    SetField(options, *fields.nextField, counter + 1);
    options.Update();
    return number;
}

Decimal DocumentNumbers::NextUniquifier(store::CompanyDatabase& company,
                                        const std::string& viewId) {
    store::Statement query = kHighestUniquifier.Prepare(company, viewId);
    query.Step();
    return query.Column(0).ToDecimal() + Decimal::FromInt(1);
}

}  // namespace platform::business
