/*
 * Reads and writes saved range settings through the platform session's property store. Every
 * operation first asks Store for the keyword's store; when there is no platform session it gets
 * null, and the operation then returns its default or false, or does nothing. Text and byte arrays
 * are read with different type codes but through the same kind of buffer.
 */
#include "range/SessionRangeSettings.h"

#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"

namespace qz {

namespace {

std::string WithoutTrailingBlanks(const std::string& text) {
    return std::string(platform::TrimRight(text, platform::kSpaces));
}

}  // namespace

std::unique_ptr<platform::erp::PropertyStore> SessionRangeSettings::Store(
    const std::string& keyword) const {
    const auto& session = connection_->Session();
    platform::erp::Session* platformSession = session ? session->Platform() : nullptr;
    if (platformSession == nullptr) return nullptr;
    // The program name serves as both program keys; changing either one would look for saved
    // settings elsewhere.
    const std::string& program = platformSession->ProgramName();
    return platformSession->GetPropertyStore(program, program, keyword);
}

std::string SessionRangeSettings::GetProperty(const std::string& keyword,
                                              const std::string& sDefault) {
    if (keyword.empty()) return sDefault;
    auto store = Store(keyword);
    if (!store) return sDefault;
    // The buffer goes in as 255 blanks, so the text is trimmed on return: "ABC" followed by blanks
    // comes back as "ABC". Blanks that end a saved value are lost as well.
    platform::Variant buffer(std::string(255, ' '));
    store->Get(buffer, platform::erp::PropertyStore::kText);
    if (buffer.IsEmpty()) return sDefault;
    return WithoutTrailingBlanks(buffer.ToText());
}

void SessionRangeSettings::SetProperty(const std::string& keyword, const std::string& sProperty) {
    if (keyword.empty()) return;
    if (auto store = Store(keyword)) store->Put(sProperty);
}

void SessionRangeSettings::ClearProperty(const std::string& keyword) {
    if (auto store = Store(keyword)) store->Delete();
}

bool SessionRangeSettings::GetPropertyArray(const std::string& keyword, platform::Bytes& aSetting) {
    if (keyword.empty()) return false;
    auto store = Store(keyword);
    if (!store) return false;
    platform::Variant buffer(std::string(255, ' '));
    // `aSetting` is assigned only after a find, so the caller's bytes stay as they were when this
    // returns false.
    if (store->Get(buffer, platform::erp::PropertyStore::kBytes) !=
        platform::erp::PropertyStore::kFound)
        return false;
    aSetting = buffer.ToBytes();
    return true;
}

}  // namespace qz
