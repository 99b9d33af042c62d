/*
 * Reads, writes and deletes single rows of SYPROP, picked out by a seven-part key that the setters
 * build up beforehand. Get, Put, PutBytes and Delete report through a status, ending in Done or
 * Failed so that the status and lastError_ always agree. Exceptions from the database are turned
 * into kFailed inside each call.
 */
#include "platform/erp/PropertyStore.h"

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/Statement.h"

namespace platform::erp {

namespace {

// Get and Delete share this condition, so their BindAll lists must keep exactly this order. Write
// numbers its first seven parameters the same way.
constexpr const char* kKeyWhere =
    "APPID = ?1 AND APPVER = ?2 AND KEYWORD = ?3 AND PGMID1 = ?4 AND PGMID2 = ?5 AND "
    "USERID = ?6 AND COMPANYID = ?7";

}  // namespace

PropertyStore::PropertyStore(store::Database& systemDb, std::string userId, std::string companyId)
    : db_(systemDb), userId_(std::move(userId)), companyId_(std::move(companyId)) {}

void PropertyStore::SetProgramKeys(std::string first, std::string second) {
    programKey1_ = std::move(first);
    programKey2_ = std::move(second);
}

void PropertyStore::SetKeyword(const std::string& keyword) {
    // The cut happens here, so Keyword() returns the shortened form, and two keywords with the
    // same first 20 characters address the same row.
    keyword_ = Utf8Prefix(keyword, kKeywordLength);
}

// Returns the status so that a caller can record the reason and leave in one statement.
int PropertyStore::Failed(std::string reason) {
    lastError_ = std::move(reason);
    return kFailed;
}

int PropertyStore::Done(int status) {
    lastError_.clear();
    return status;
}

int PropertyStore::Get(Variant& buffer, int kind) {
    // An unknown kind is refused before the database is touched, and buffer keeps its old value.
    if (kind != kBytes && kind != kText) return Failed("The kind of value is not known.");
    try {
        store::Statement query =
            db_.Prepare(std::string("SELECT VALUE FROM SYPROP WHERE ") + kKeyWhere);
        query.BindAll(
            {appId_, appVersion_, keyword_, programKey1_, programKey2_, userId_, companyId_});
        if (!query.Step()) {
            buffer = Variant();
            return Done(kNotFound);
        }
        Variant column = query.Column(0);
        Bytes value;
        // The stored KIND is not consulted: whichever form the column has is first brought to
        // bytes, then handed out as the caller asked. A value written with Put can therefore be
        // read as kBytes, and the reverse.
        if (column.Type() == VariantType::kBytes) {
            value = column.ToBytes();
        } else {
            const std::string text = column.ToText();
            value.assign(text.begin(), text.end());
        }
        if (kind == kBytes)
            buffer = Variant(std::move(value));
        else
            buffer = Variant(std::string(value.begin(), value.end()));
        return Done(kFound);
    } catch (const std::exception& error) {
        return Failed(error.what());
    } catch (...) {
        return Failed("The saved properties cannot be reached.");
    }
}

int PropertyStore::Put(const std::string& text, int length) {
    std::string value = text;
    if (length >= 0) {
        // The length counts characters, not bytes. For "abc", 2 stores "ab", 0 stores an empty
        // value, 3 stores the whole text and 4 is refused.
        if (static_cast<size_t>(length) > Utf8Length(text))
            return Failed("The length passes the end of the value.");
        value = Utf8Prefix(text, static_cast<size_t>(length));
    }
    return Write(kText, Bytes(value.begin(), value.end()));
}

int PropertyStore::PutBytes(const Bytes& value) { return Write(kBytes, value); }

int PropertyStore::Write(int kind, const Bytes& value) {
    try {
        // One statement covers both a new and an existing key, which relies on a uniqueness
        // constraint over the key columns. The coalesce turns a NULL value into an empty blob, so
        // a present but empty value stays a row with a value.
        store::Statement upsert = db_.Prepare(
            "INSERT INTO SYPROP (APPID, APPVER, KEYWORD, PGMID1, PGMID2, USERID, COMPANYID, "
            "KIND, VALUE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, coalesce(?9, X'')) "
            "ON CONFLICT DO UPDATE SET KIND = excluded.KIND, VALUE = excluded.VALUE");
        upsert.BindAll({appId_, appVersion_, keyword_, programKey1_, programKey2_, userId_,
                        companyId_, std::int32_t{kind}, value});
        upsert.Run();
        return Done(kFound);
    } catch (const std::exception& error) {
        return Failed(error.what());
    } catch (...) {
        return Failed("The saved properties cannot be reached.");
    }
}

int PropertyStore::Delete() {
    try {
        store::Statement remove = db_.Prepare(std::string("DELETE FROM SYPROP WHERE ") + kKeyWhere);
        remove.BindAll(
            {appId_, appVersion_, keyword_, programKey1_, programKey2_, userId_, companyId_});
        remove.Run();
        // The number of rows removed is not looked at, so deleting an absent key also answers
        // kFound.
        return Done(kFound);
    } catch (const std::exception& error) {
        return Failed(error.what());
    } catch (...) {
        return Failed("The saved properties cannot be reached.");
    }
}

}  // namespace platform::erp
