#include "platform/business/DocumentNumbers.h"

#include <algorithm>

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

std::string Compose(const std::string& prefix, std::int32_t counter) {
    std::string digits = std::to_string(counter);
    if (digits.size() < DocumentNumbers::kDigits) {
        digits.insert(0, DocumentNumbers::kDigits - digits.size(), '0');
    }
    return prefix + digits;
}

bool NumberInUse(store::CompanyDatabase& company, const NumberFields& fields,
                 const std::string& number) {
    const store::ViewDef& def = *company.GetCatalogue().Find(fields.documentView);
    store::Statement query =
        company.Db().Prepare("SELECT 1 FROM " + store::QuoteName(def.table) + " WHERE " +
                             store::QuoteName(fields.numberField) + " = ? LIMIT 1");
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
    std::string number = Compose(prefix, counter);
    while (NumberInUse(company, fields, number)) number = Compose(prefix, ++counter);
    SetField(options, *fields.nextField, counter + 1);
    options.Update();
    return number;
}

Decimal DocumentNumbers::NextUniquifier(store::CompanyDatabase& company,
                                        const std::string& viewId) {
    const store::ViewDef& def = *company.GetCatalogue().Find(viewId);
    const std::string& key = def.keys.at(0).segments.at(0);
    store::Statement query = company.Db().Prepare("SELECT COALESCE(MAX(" + store::QuoteName(key) +
                                                  "), 0) FROM " + store::QuoteName(def.table));
    query.Step();
    return query.Column(0).ToDecimal() + Decimal::FromInt(1);
}

}  // namespace platform::business
