/*
 * Reads, saves and deletes the running program's settings in the platform's property store, with
 * one store object per keyword. The public methods, directly or through ClearProperty, get that
 * object from PropertyStoreFor, which gives none without a platform session: reads then fall back
 * to the default or false, and writes and deletes do nothing. A failure status from the store
 * becomes a warning on the connection, and the caller carries on.
 */
#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"

namespace qz {

namespace {

using platform::erp::PropertyStore;

std::string WithoutTrailingBlanks(const std::string& text) {
    return std::string(platform::TrimRight(text, platform::kSpaces));
}

std::string StoreFailure(const char* what, const std::string& keyword) {
    return std::string("The saved setting \"") + keyword + "\" could not be " + what + ".";
}

}  // namespace

std::unique_ptr<PropertyStore> AccpacConnection::PropertyStoreFor(
    const std::string& keyword) const {
    platform::erp::Session* platformSession = session_ ? session_->Platform() : nullptr;
    if (platformSession == nullptr) return nullptr;
    const std::string& program = platformSession->ProgramName();
    return platformSession->GetPropertyStore(program, program, keyword);
}

std::string AccpacConnection::GetProperty(const std::string& keyword, const std::string& sDefault) {
    if (keyword.empty()) return sDefault;
    auto store = PropertyStoreFor(keyword);
    if (!store) return sDefault;
    // The buffer goes in as 255 blanks and the trailing ones are cut at the end, so a value saved
    // as "AB  " is read as "AB".
    platform::Variant buffer(std::string(255, ' '));
    const int status = store->Get(buffer, PropertyStore::kText);
    if (status == PropertyStore::kFailed) {
        PutWarning(StoreFailure("read", keyword));
        return sDefault;
    }
    if (buffer.IsEmpty()) return sDefault;
    return WithoutTrailingBlanks(buffer.ToText());
}

void AccpacConnection::SetProperty(const std::string& keyword, const std::string& sProperty) {
    if (keyword.empty()) return;
    auto store = PropertyStoreFor(keyword);
    if (store && store->Put(sProperty) != PropertyStore::kFound)
        PutWarning(StoreFailure("saved", keyword));
}

void AccpacConnection::ClearProperty(const std::string& keyword) {
    auto store = PropertyStoreFor(keyword);
    if (store && store->Delete() != PropertyStore::kFound)
        PutWarning(StoreFailure("cleared", keyword));
}

bool AccpacConnection::GetPropertyArray(const std::string& keyword, platform::Bytes& aSetting) {
    if (keyword.empty()) return false;
    auto store = PropertyStoreFor(keyword);
    if (!store) return false;
    platform::Variant buffer(std::string(255, ' '));
    const int status = store->Get(buffer, PropertyStore::kBytes);
    if (status == PropertyStore::kFailed) PutWarning(StoreFailure("read", keyword));
    // A setting that is not there answers false without a warning; aSetting keeps its old content
    // then, as it does after a failure.
    if (status != PropertyStore::kFound) return false;
    aSetting = buffer.ToBytes();
    return true;
}

void AccpacConnection::ClearGridProperties(const std::string& keyword) {
    if (!PropertyStoreFor(keyword)) return;
    // The keyword "GRID" clears "GRID_O", "GRID_V" and "GRID_W", not "GRID" itself. A failure
    // status on one suffix only warns, and the next is still tried.
    for (const char* suffix : {"_O", "_V", "_W"}) ClearProperty(keyword + suffix);
}

}  // namespace qz
