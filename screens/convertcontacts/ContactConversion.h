#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::store {
class View;
}

namespace qz {

class ContactKeyGenerator;
class ContactSql;

// The views of one side of the conversion: customer contacts (QZ0440, ARCUS, AR0222) or vendor
// contacts (QZ0450, APVEN, AP0222). A side without its contact view is skipped.
struct ContactSide {
    platform::store::View* contacts = nullptr;  // the source contacts, read and written
    // A second instance of the source contacts to browse (on the read-only link).
    std::function<std::unique_ptr<platform::store::View>()> openBrowse;
    platform::store::View* parent = nullptr;  // the customer or vendor
    platform::store::View* link = nullptr;    // the link record, composed with the parent
    std::string table;                        // the source table, for the count
    std::string title;                        // names the side in the log
};

// The texts of the run ("%s" placeholders as noted).
struct ContactConversionTexts {
    std::string sectionStart;   // side title
    std::string sectionEnd;     // side title
    std::string status;         // parent field's description, its value
    std::string keyLine;        // the contact's key fields, the new CRM key
    std::string orphanDeleted;  // the contact's key fields
    std::string runFailed;      // the failure's description
    std::string screenTitle;
    std::string finished;   // screen title
    std::string cancelled;  // screen title
    std::string failed;     // screen title
    std::string convertedCount;
    std::string failedCount;
    std::string loggedCount;
    std::string queryFailed;  // followed by the statement
};

// How the run reports while it goes.
struct ContactConversionHooks {
    std::function<void(std::int16_t level, const std::string& text)> log;
    // Logs the session's pending messages at a level, clears them and answers their number.
    std::function<std::int32_t(std::int16_t level)> logErrors;
    // Queues an error message on the session.
    std::function<void(const std::string& text)> putError;
    std::function<void(const std::string& text)> showStatus;
    std::function<void(std::int32_t steps)> stepProgress;
    // Lets pending window events run; true when a cancel was requested.
    std::function<bool()> cancelRequested;
};

struct ContactConversionCounts {
    std::int32_t converted = 0;       // link records inserted and committed
    std::int32_t failed = 0;          // contacts whose creation failed
    std::int32_t loggedMessages = 0;  // session messages written to the log
    bool cancelled = false;
    bool broken = false;  // an error outside one contact's creation ended the run
};

// Turns every customer contact and then every vendor contact without a CRM contact id into a
// CRM contact (MT0100) with a generated key, links it to its customer or vendor, writes the id
// back and copies the contact's two dates. Each contact is written whole or not at all; a
// contact whose customer or vendor is definitely gone is deleted. Knows nothing of the screen;
// the views must outlive it.
class ContactConversion {
  public:
    struct Setup {
        platform::store::View& crmContacts;
        ContactSide customers;
        ContactSide vendors;
        ContactKeyGenerator& keys;
        ContactSql& sql;
        ContactConversionTexts texts;
        ContactConversionHooks hooks;
    };

    explicit ContactConversion(Setup setup);

    // The contacts of both sides without a CRM contact id; none when a count fails.
    std::optional<std::int32_t> CountContactsToConvert();
    std::optional<std::int32_t> CountSide(const ContactSide& side);
    // Customers, an empty line when their view is open, then vendors; a cancel request stops
    // before the next contact. Never throws: an error outside one contact's creation is logged
    // and ends the run as broken.
    void Run(std::int16_t level);
    // The summary lines; answers the summary's first line.
    std::string WriteSummary(std::int16_t level);
    const ContactConversionCounts& Counts() const { return counts_; }

    // The key field values of the view's current order, joined by ",".
    static std::string RecordKeyText(platform::store::View& view);
    // yyyymmdd of a date field; 0 when it is empty.
    static std::int32_t DateToNumber(platform::store::View& view, int field);

  private:
    void ConvertSide(ContactSide& side, std::int16_t level);
    void ConvertOne(ContactSide& side, platform::store::View& browse, std::int16_t level);
    void CreateContact(ContactSide& side, std::int16_t level);
    void AssignContactKey(ContactSide& side, std::int16_t level);
    // True when a link record was inserted (none existed for the new id).
    bool LinkContact(ContactSide& side);
    void DeleteOrphan(ContactSide& side, std::int16_t level);
    void CopyMappedFields(platform::store::View& source);
    void SetContactActive(platform::store::View& source);
    void UpdateContactDates(platform::store::View& source, std::int32_t first, std::int32_t second);
    static void CopyKeyFields(platform::store::View& from, platform::store::View& to);
    void LogErrors(std::int16_t level);
    void Log(std::int16_t level, const std::string& text);
    bool CancelRequested();

    Setup setup_;
    ContactConversionCounts counts_;
};

}  // namespace qz
