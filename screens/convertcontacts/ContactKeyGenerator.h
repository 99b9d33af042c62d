#pragma once

#include <cstdint>
#include <string>

#include "screens/convertcontacts/ContactKeySettings.h"

namespace platform::store {
class View;
}

namespace qz {

class ContactSql;

// Builds the key of a new CRM contact from its source contact by the key settings, and makes it
// unique among the CRM contact ids by a numeric suffix found by counts of the ids that begin
// with each candidate (one indexed count per candidate, so the cost of a key does not grow
// with the number of contacts).
class ContactKeyGenerator {
  public:
    // keySize and keyFieldName: the CRM contact id's size and column name.
    ContactKeyGenerator(ContactKeySettings settings, int keySize, std::string keyFieldName,
                        ContactSql& sql);

    // The unique key for the contact current in `contacts` (QZ0440 or QZ0450). Leaves a value
    // in the contact's "IDCONTACT", which the caller overwrites with the final key.
    std::string BuildContactKey(platform::store::View& contacts);
    std::string MakeUniqueContactKey(const std::string& key);

    const ContactKeySettings& Settings() const { return settings_; }

  private:
    std::string Segment(platform::store::View& contacts, int segment);
    // The value put through the contact's "IDCONTACT" field and taken back.
    static std::string ThroughIdField(platform::store::View& contacts, const std::string& value);
    std::int32_t CountBeginningWith(const std::string& candidate);

    ContactKeySettings settings_;
    int keySize_;
    std::string keyFieldName_;
    ContactSql& sql_;
};

// The first `count` characters of text (UTF-8).
std::string FirstCharacters(const std::string& text, int count);

}  // namespace qz
