/*
 * Walks the source contacts that have no CRM id, customers first and then vendors, and creates,
 * links and marks a CRM contact for each. A separate browse view drives the loop, while a working
 * view of the same contacts is read, updated or deleted by key. Reading the parent decides between
 * creation and deletion. The CRM record, its link and the id written back share one transaction;
 * the dates follow in a direct SQL statement after the commit. Tallies and the cancel flag gather
 * in counts_, which is not reset between runs and from which WriteSummary takes its text once Run
 * has ended.
 */
#include "screens/convertcontacts/ContactConversion.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/View.h"
#include "screens/convertcontacts/ContactKeyGenerator.h"
#include "screens/convertcontacts/ContactSql.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

using platform::store::View;

// These numbers belong to different views. kParentField is used on both the source contact and its
// parent, the two date fields and kCrmIdField on the source contact, the other kCrm numbers on the
// CRM contact, and kLinkCrmIdField on the link record.
constexpr int kParentField = 1;
constexpr int kFirstDateField = 13;   // copied to the CRM contact's field 4
constexpr int kSecondDateField = 12;  // copied to the CRM contact's field 2
constexpr int kCrmIdField = 15;
constexpr int kCrmKeyField = 1;
constexpr int kCrmCreatedField = 2;
constexpr int kCrmActiveField = 3;
constexpr int kCrmMaintainedField = 4;
constexpr int kLinkCrmIdField = 2;

// Source contact field, CRM contact field; copied in this order.
constexpr std::pair<const char*, const char*> kFieldMap[] = {
    {"LASTNAME", "LASTNAME"}, {"FIRSTNAME", "FIRSTNAME"}, {"TITLE", "SALUTATION"},
    {"POSITION", "TITLE"},    {"PHOFFICE", "TEXTPHON1"},  {"PHMOBILE", "TEXTPHON2"},
    {"PHOTHER", "TEXTPHON3"}, {"EMAIL", "EMAIL"},         {"NOTES", "COMMENT1"},
};

platform::store::Field& Numbered(View& view, int number) {
    return view.GetFields().ByNumber(number);
}

std::string Format(const std::string& text, const Globals::VariantList& args) {
    return Globals::FormatStringEscaped(text, args);
}

}  // namespace

ContactConversion::ContactConversion(Setup setup) : setup_(std::move(setup)) {}

void ContactConversion::Log(std::int16_t level, const std::string& text) {
    if (setup_.hooks.log) setup_.hooks.log(level, text);
}

void ContactConversion::LogErrors(std::int16_t level) {
    // The running total also lets CreateContact see whether a call logged anything. Without the
    // hook it does not move.
    if (setup_.hooks.logErrors) counts_.loggedMessages += setup_.hooks.logErrors(level);
}

bool ContactConversion::CancelRequested() {
    // A cancel is remembered: once the hook has answered true, later calls stay true whatever it
    // answers.
    if (setup_.hooks.cancelRequested && setup_.hooks.cancelRequested()) counts_.cancelled = true;
    return counts_.cancelled;
}

std::optional<std::int32_t> ContactConversion::CountSide(const ContactSide& side) {
    if (side.contacts == nullptr) return 0;
    const std::string condition = Format("%s=''", {Numbered(*side.contacts, kCrmIdField).Name()});
    return setup_.sql.CountRecords(side.table, condition);
}

std::optional<std::int32_t> ContactConversion::CountContactsToConvert() {
    const std::optional<std::int32_t> customers = CountSide(setup_.customers);
    const std::optional<std::int32_t> vendors = CountSide(setup_.vendors);
    // A half total is never given: 12 customers with a failed vendor count answers none, not 12. A
    // side without a view counts as 0 and does not spoil the total.
    if (!customers || !vendors) return std::nullopt;
    return *customers + *vendors;
}

void ContactConversion::Run(std::int16_t level) {
    // One try covers both sides, so an error that escapes the customers also skips the vendors.
    try {
        if (!CancelRequested()) {
            ConvertSide(setup_.customers, level);
            if (setup_.customers.contacts != nullptr) Log(level, "");
        }
        if (!CancelRequested()) ConvertSide(setup_.vendors, level);
    } catch (const std::exception& e) {
        counts_.broken = true;
        // Queued before LogErrors, so the failure reaches the log together with the messages
        // already pending.
        if (setup_.hooks.putError)
            setup_.hooks.putError(Format(setup_.texts.runFailed, {e.what()}));
        LogErrors(static_cast<std::int16_t>(level + 1));
    }
}

void ContactConversion::ConvertSide(ContactSide& side, std::int16_t level) {
    if (side.contacts == nullptr) return;
    Log(level, Format(setup_.texts.sectionStart, {side.title}));
    // The loop needs its own view: reading, updating and deleting through side.contacts would
    // otherwise disturb the browse position.
    std::unique_ptr<View> browse = side.openBrowse();
    browse->RecordClear();
    // The same condition as in CountSide, written as a view filter with double quotes instead of
    // SQL's single quotes.
    browse->Browse(Format("(%s=%s)", {Numbered(*browse, kCrmIdField).Name(), "\"\""}), true);
    while (true) {
        const bool found = browse->Fetch();
        // Cancel is polled after the fetch, so a contact already fetched at that moment is left
        // unconverted.
        if (CancelRequested() || !found) break;
        ConvertOne(side, *browse, level);
    }
    browse.reset();
    Log(level, Format(setup_.texts.sectionEnd, {side.title}));
}

void ContactConversion::ConvertOne(ContactSide& side, View& browse, std::int16_t level) {
    platform::store::Field& parentKey = Numbered(browse, kParentField);
    const std::string status =
        Format(setup_.texts.status, {parentKey.Description(), parentKey.Value().ToText()});
    if (setup_.hooks.showStatus) setup_.hooks.showStatus(status);
    Log(level, status);
    CopyKeyFields(browse, *side.contacts);
    // The record is read again through the working view. If it has gone since the browse fetched
    // it, nothing is created or deleted.
    if (side.contacts->Read()) {
        Numbered(*side.parent, kParentField).PutWithoutVerification(parentKey.Value());
        // A read that fails throws past here: only a definite "not found" deletes the contact.
        if (side.parent->Read())
            CreateContact(side, level);
        else
            DeleteOrphan(side, level);
    }
    // One step for each fetched contact, including those that failed, were deleted or had already
    // gone.
    if (setup_.hooks.stepProgress) setup_.hooks.stepProgress(1);
}

void ContactConversion::DeleteOrphan(ContactSide& side, std::int16_t level) {
    // Taken while the record is still there, since the log line is written after the delete.
    const std::string key = RecordKeyText(*side.contacts);
    try {
        side.contacts->Delete();
        Log(static_cast<std::int16_t>(level + 1), Format(setup_.texts.orphanDeleted, {key}));
    } catch (const platform::PlatformError&) {
        LogErrors(static_cast<std::int16_t>(level + 2));
    }
}

void ContactConversion::CreateContact(ContactSide& side, std::int16_t level) {
    View& crm = setup_.crmContacts;
    View& source = *side.contacts;
    // Optional so that it can start late inside the try and still be ended in the catch. Key,
    // mapped fields and dates are prepared first, so an error there comes before any insert.
    std::optional<platform::store::Transaction> transaction;
    try {
        crm.RecordClear();
        AssignContactKey(side, static_cast<std::int16_t>(level + 1));
        CopyMappedFields(source);
        const std::int32_t first = DateToNumber(source, kFirstDateField);
        const std::int32_t second = DateToNumber(source, kSecondDateField);
        transaction.emplace(crm.Company().Db());
        // The insert comes first because the link and the source record both take their id from
        // the CRM record. Writing that id into the source is what keeps the contact out of the
        // next run's browse.
        crm.Insert();
        const bool linked = LinkContact(side);
        SetContactActive(source);
        Numbered(source, kCrmIdField).Put(Numbered(crm, kCrmKeyField).Value());
        source.Update();
        transaction->Commit();
        // Counted once committed: a contact rolled back is not converted.
        if (linked) ++counts_.converted;
        // Outside the transaction: if the statement reports failure, the contact stays converted
        // and the queued message is logged by the next line.
        UpdateContactDates(source, first, second);
        LogErrors(static_cast<std::int16_t>(level + 2));
    } catch (const std::exception& e) {
        // The uncommitted work is given up before anything is logged, so the failure leaves no
        // half-written contact.
        transaction.reset();
        ++counts_.failed;
        const std::int32_t before = counts_.loggedMessages;
        LogErrors(static_cast<std::int16_t>(level + 2));
        // The exception text is a fallback. If the total was 3 and is still 3, the session had
        // nothing to say and e.what() is logged; if it rose to 5, two messages already explain the
        // failure.
        if (counts_.loggedMessages == before) Log(static_cast<std::int16_t>(level + 2), e.what());
    }
}

void ContactConversion::AssignContactKey(ContactSide& side, std::int16_t level) {
    const std::string key = setup_.keys.BuildContactKey(*side.contacts);
    Log(level, Format(setup_.texts.keyLine, {RecordKeyText(*side.contacts), key}));
    Numbered(setup_.crmContacts, kCrmKeyField).Put(platform::Variant(key));
    setup_.crmContacts.Process();
}

bool ContactConversion::LinkContact(ContactSide& side) {
    View& link = *side.link;
    const platform::Variant id = Numbered(setup_.crmContacts, kCrmKeyField).Value();
    link.RecordClear();
    Numbered(link, kLinkCrmIdField).PutWithoutVerification(id);
    // An existing link is left as it is. The contact is still committed, but the false answer
    // keeps it out of the converted count.
    if (link.Read()) return false;
    // The lookup left its id in the record, so the view is cleared and a new record generated; the
    // id must then be put again.
    link.RecordClear();
    link.RecordGenerate(false);
    Numbered(link, kLinkCrmIdField).Put(id);
    link.Insert();
    return true;
}

void ContactConversion::CopyMappedFields(View& source) {
    // TITLE moves to SALUTATION while POSITION moves to TITLE: a contact with title Dr and
    // position Buyer gets salutation Dr and title Buyer.
    for (const auto& [from, to] : kFieldMap)
        setup_.crmContacts.GetFields().ByName(to).Put(source.GetFields().ByName(from).Value());
}

void ContactConversion::SetContactActive(View& source) {
    const bool inactive = source.GetFields().ByName("INACTIVE").Value().ToBool();
    // The sense is reversed: INACTIVE true stores 0, false stores 1. The update runs only if this
    // left the record changed, and it needs the record to be inserted already.
    Numbered(setup_.crmContacts, kCrmActiveField).Put(platform::Variant(inactive ? 0 : 1));
    if (setup_.crmContacts.Dirty()) setup_.crmContacts.Update();
}

void ContactConversion::UpdateContactDates(View& source, std::int32_t first, std::int32_t second) {
    View& crm = setup_.crmContacts;
    // Column names go into the text and values are bound to the question marks in the same order:
    // first goes to the maintained column, second to the created column, then the key. An empty
    // source date is written as 0.
    const std::string statement =
        Format("UPDATE [MTCONC] SET [%s]=?, [%s]=? WHERE [%s]=?",
               {Numbered(crm, kCrmMaintainedField).Name(), Numbered(crm, kCrmCreatedField).Name(),
                Numbered(crm, kCrmKeyField).Name()});
    // Stored text has no trailing blanks; a bound value keeps them.
    const std::string id = source.GetFields().ByName("IDCONTACT").Value().ToText();
    const std::vector<std::string> values = {std::to_string(first), std::to_string(second),
                                             std::string(platform::TrimRight(id, " "))};
    // Run stands first in the condition, so the statement executes even without a putError hook. A
    // failure is queued, not thrown.
    if (!setup_.sql.Run(statement, values) && setup_.hooks.putError)
        setup_.hooks.putError(setup_.texts.queryFailed + statement);
}

void ContactConversion::CopyKeyFields(View& from, View& to) {
    // The segments come from the key the browse is ordered by. An order without a key makes at()
    // throw, which ends the whole run as broken.
    const auto& segments = from.Def().keys.at(static_cast<size_t>(from.Order())).segments;
    for (const std::string& name : segments) {
        platform::store::Field& field = from.GetFields().ByName(name);
        Numbered(to, field.Number()).PutWithoutVerification(field.Value());
    }
}

std::string ContactConversion::RecordKeyText(View& view) {
    std::string text;
    const auto& segments = view.Def().keys.at(static_cast<size_t>(view.Order())).segments;
    for (const std::string& name : segments) {
        // The comma depends on the text so far, not on the position: 1200 and 3 give "1200,3", but
        // an empty first segment and 3 give just "3".
        if (!text.empty()) text += ",";
        text += view.GetFields().ByName(name).Value().ToText();
    }
    return text;
}

std::int32_t ContactConversion::DateToNumber(View& view, int field) {
    const platform::Variant& value = Numbered(view, field).Value();
    if (value.IsEmpty()) return 0;
    return value.ToDate();
}

std::string ContactConversion::WriteSummary(std::int16_t level) {
    const ContactConversionTexts& texts = setup_.texts;
    // Broken outranks cancelled: a run that was cancelled and also failed is reported as failed.
    const std::string& ending = counts_.broken      ? texts.failed
                                : counts_.cancelled ? texts.cancelled
                                                    : texts.finished;
    const std::string text = Format(ending, {texts.screenTitle});
    Log(level, "");
    Log(level, text);
    Log(level, "");
    Log(level, Format(texts.convertedCount, {counts_.converted}));
    // The converted count is written even when it is 0; failures and logged messages get a line
    // only when there are some.
    if (counts_.failed > 0) Log(level, Format(texts.failedCount, {counts_.failed}));
    if (counts_.loggedMessages > 0) Log(level, Format(texts.loggedCount, {counts_.loggedMessages}));
    Log(level, "");
    Log(level, std::string(80, '='));
    return text;
}

}  // namespace qz
