/*
 * Carries out the session-bound desktop calls by going through the frame's session to the platform
 * session behind it. PlatformOf makes that step for saved properties, help folder, hidden controls
 * and print set-up alike, and throws when there is nothing to reach. The saved-property calls then
 * take a store from StoreFor and hand its status to Check, so a failure becomes an exception and a
 * missing value stays an ordinary answer. No store or print set-up is kept between calls.
 */
#include "frame/ErpDesktopServices.h"

#include "frame/ScreenServices.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/PrintSetup.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"

namespace qz {

namespace erp = platform::erp;

namespace {

erp::Session& PlatformOf(Session& session) {
    erp::Session* platformSession = session.Platform();
    if (platformSession == nullptr) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "ErpDesktopServices",
                                      "The session has no platform session behind it.");
    }
    return *platformSession;
}

// The program key is passed twice because the store takes two program keys and the frame sets both
// alike. The store returned is not null: a missing one throws here, so callers use the result at
// once.
std::unique_ptr<erp::PropertyStore> StoreFor(Session& session, const std::string& programId,
                                             const std::string& keyword) {
    auto store = PlatformOf(session).GetPropertyStore(programId, programId, keyword);
    if (!store) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "ErpDesktopServices",
                                      "The saved properties cannot be reached.");
    }
    return store;
}

// Throws for kFailed alone. Any other status passes, kNotFound included, so GetSavedProperty can
// still tell an absent value from a failure.
void Check(int status, const std::string& keyword) {
    if (status == erp::PropertyStore::kFailed) {
        throw platform::PlatformError(
            platform::errors::kInvalidCall, "ErpDesktopServices",
            "The saved setting \"" + keyword + "\" could not be reached.");
    }
}

}  // namespace

// The last two pointers are kept as given and may be null; CustomizeBox() and Focus() then answer
// null.
ErpDesktopServices::ErpDesktopServices(std::shared_ptr<platform::os::Shell> shell,
                                       platform::os::WindowSystem windows,
                                       platform::sdk::CustomizeBoxService* customizeBox,
                                       FocusWindows* focus)
    : shell_(std::move(shell)),
      windows_(std::move(windows)),
      customizeBox_(customizeBox),
      focus_(focus) {}

std::optional<std::string> ErpDesktopServices::GetSavedProperty(Session& session,
                                                                const std::string& programId,
                                                                const std::string& keyword) {
    platform::Variant buffer;
    const int status =
        StoreFor(session, programId, keyword)->Get(buffer, erp::PropertyStore::kText);
    // The failure test comes first, as the buffer may be read only when the status is neither
    // failed nor not found.
    Check(status, keyword);
    if (status == erp::PropertyStore::kNotFound) return std::nullopt;
    return buffer.ToText();
}

void ErpDesktopServices::PutSavedProperty(Session& session, const std::string& programId,
                                          const std::string& keyword, const std::string& value) {
    Check(StoreFor(session, programId, keyword)->Put(value), keyword);
}

void ErpDesktopServices::DeleteSavedProperty(Session& session, const std::string& programId,
                                             const std::string& keyword) {
    Check(StoreFor(session, programId, keyword)->Delete(), keyword);
}

std::string ErpDesktopServices::HelpFolder(Session& session) {
    return PlatformOf(session).HelpFolder();
}

std::vector<std::string> ErpDesktopServices::HiddenControlNames(Session& session,
                                                                const std::string& key,
                                                                const std::string& profile) {
    return PlatformOf(session).HiddenControlNames(key, profile);
}

bool ErpDesktopServices::PrintSetupSuppressed(Session& session) {
    return PlatformOf(session).PrintSetupSuppressed();
}

bool ErpDesktopServices::RunPrintSetup(Session& session, const std::string& programId,
                                       long parentWindow) {
    // A missing set-up and a dialog that is not confirmed both answer false, and Save is then not
    // reached, so the stored settings stay as they were.
    auto setup = PlatformOf(session).GetPrintSetup(programId, programId);
    if (!setup || !setup->Show(parentWindow)) return false;
    setup->Save();
    return true;
}

}  // namespace qz
