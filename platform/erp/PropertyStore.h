#pragma once

#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Database.h"

namespace platform::erp {

// Saved properties of one user in one company, kept in the system database. The key is the
// application code, version, keyword (its first 20 characters), the two program keys, the user
// and the company. Values are kept whole, of any length; an absent value differs from a present
// empty one. Every call catches its own failures: a failing call returns a non-zero status.
class PropertyStore {
  public:
    static constexpr size_t kKeywordLength = 20;
    enum Kind { kBytes = 1, kText = 2 };
    enum Status { kFound = 0, kNotFound = 1, kFailed = 2 };

    // The database must outlive the store.
    PropertyStore(store::Database& systemDb, std::string userId, std::string companyId);

    void SetAppID(std::string appId) { appId_ = std::move(appId); }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    void SetProgramKeys(std::string first, std::string second);
    void SetKeyword(const std::string& keyword);
    const std::string& Keyword() const { return keyword_; }

    // Reads the value as text (kind 2) or bytes (kind 1) into buffer. Found: kFound and the
    // value; absent: kNotFound and buffer Empty; failure: kFailed and buffer unchanged.
    int Get(Variant& buffer, int kind);
    // Stores the first `length` characters of text (the whole text when length < 0); a length
    // past the end of the text is refused with kFailed and nothing is stored.
    int Put(const std::string& text, int length = -1);
    int PutBytes(const Bytes& value);
    // Removes the value; an absent one is no failure.
    int Delete();
    // Why the last call failed (the database's own words where it refused); "" after a call
    // that did not fail.
    const std::string& LastError() const { return lastError_; }

  private:
    int Write(int kind, const Bytes& value);
    int Failed(std::string reason);
    int Done(int status);

    store::Database& db_;
    std::string userId_;
    std::string companyId_;
    std::string appId_;
    std::string appVersion_;
    std::string programKey1_;
    std::string programKey2_;
    std::string keyword_;
    std::string lastError_;
};

}  // namespace platform::erp
