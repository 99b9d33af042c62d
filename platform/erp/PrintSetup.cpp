/*
 * Holds one program's print settings in memory between the property store and the print dialog.
 * The constructor loads what was saved, Show lets the dialog change it, and Save writes it back. A
 * confirmed choice lasts no longer than the object unless Save follows. Loading and saving each
 * fetch a new store from the session, so the session must be open both times.
 */
#include "platform/erp/PrintSetup.h"

#include <memory>

#include "platform/base/PlatformError.h"
#include "platform/erp/PrintDialog.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"

namespace platform::erp {

namespace {

std::unique_ptr<PropertyStore> StoreFor(Session& session, const std::string& key1,
                                        const std::string& key2) {
    std::unique_ptr<PropertyStore> store =
        session.GetPropertyStore(key1, key2, PrintSetup::kKeyword);
    if (!store)
        throw PlatformError(errors::kObjectMissing, "PrintSetup", "The session is not open.");
    return store;
}

}  // namespace

PrintSetup::PrintSetup(Session& session, std::string programKey1, std::string programKey2)
    : session_(session),
      programKey1_(std::move(programKey1)),
      programKey2_(std::move(programKey2)) {
    Variant saved;
    // Both kNotFound and kFailed leave the settings empty, so an unreadable store does not stop
    // construction.
    if (StoreFor(session_, programKey1_, programKey2_)->Get(saved, PropertyStore::kText) ==
        PropertyStore::kFound)
        settings_ = saved.ToText();
}

bool PrintSetup::Show(std::intptr_t parentWindow) {
    PrintDialog* dialog = session_.Services().printDialog;
    if (dialog == nullptr) return false;
    // The dialog edits a copy, so a refused dialog leaves settings_ as it was.
    std::string chosen = settings_;
    if (!dialog->Choose(parentWindow, chosen)) return false;
    settings_ = std::move(chosen);
    return true;
}

void PrintSetup::Save() {
    if (StoreFor(session_, programKey1_, programKey2_)->Put(settings_) != PropertyStore::kFound) {
        session_.Errors().Put("The print settings cannot be kept.", Severity::Error);
        throw PlatformError(errors::kDatabase, "PrintSetup", "The print settings cannot be kept.");
    }
}

}  // namespace platform::erp
