/*
 * Reads, writes and deletes grid layouts as bytes in the session's property store, one keyword per
 * layout.
 */
#include "platform/ui/SessionGridLayoutStore.h"

#include "platform/erp/PropertyStore.h"

namespace platform::ui {

namespace {
std::unique_ptr<erp::PropertyStore> StoreFor(erp::Session& session, const std::string& keyword) {
    // Asked for on each call, so the program name is the session's current one.
    return session.GetPropertyStore(session.ProgramName(), session.ProgramName(), keyword);
}
}  // namespace

std::optional<Bytes> SessionGridLayoutStore::Get(const std::string& keyword) {
    auto store = StoreFor(*session_, keyword);
    // No store and no saved value look the same to the caller: no layout.
    if (!store) return std::nullopt;
    Variant buffer;
    if (store->Get(buffer, erp::PropertyStore::kBytes) != erp::PropertyStore::kFound)
        return std::nullopt;
    return buffer.ToBytes();
}

void SessionGridLayoutStore::Put(const std::string& keyword, const Bytes& value) {
    // Without a store the value is not kept and the call returns normally.
    if (auto store = StoreFor(*session_, keyword)) store->PutBytes(value);
}

void SessionGridLayoutStore::Delete(const std::string& keyword) {
    if (auto store = StoreFor(*session_, keyword)) store->Delete();
}

}  // namespace platform::ui
