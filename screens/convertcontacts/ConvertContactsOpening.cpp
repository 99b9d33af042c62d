/*
 * Opens, checks and closes the data that the contact conversion works on. OpenDataSources opens
 * the SQL link and, when MT is active, the CRM views plus the vendor and customer views of the
 * applications in use. InitScreen tests whether the screen may run at all and then prepares its
 * key controls. Views opened through Open are shared in views_ and found again with ViewOf, while
 * OpenBrowse hands out a separate view. Closing releases the SQL objects first and then the views
 * in a fixed order.
 */
#include "frame/DBLink.h"
#include "frame/HelpIDs.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "screens/convertcontacts/ConvertContactsScreen.h"
#include "screens/convertcontacts/DBLinkContactSql.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr long kHelpContext = 6109;

// Each view and the views it is composed with, in the order of the compositions.
struct Composition {
    const char* view;
    std::vector<const char*> with;
};
// Compositions can run both ways: MT0100 lists MT0110, and MT0110 lists MT0100. Each view named in
// a list must have been opened by the time the set is composed, or ViewOf yields null for it.
const Composition kCrmViews[] = {
    {"MT0100", {"MT0110"}}, {"MT0110", {"MT0100"}}, {"MT0410", {"MT0405"}}, {"MT0405", {"MT0410"}}};
const Composition kVendorViews[] = {{"QZ0450", {}},
                                    {"AP0015", {"AP0407", "AP0222"}},
                                    {"AP0407", {"AP0015"}},
                                    {"AP0222", {"AP0015"}}};
const Composition kCustomerViews[] = {{"QZ0440", {}},
                                      {"AR0024", {"AR0400", "AR0222"}},
                                      {"AR0400", {"AR0024"}},
                                      {"AR0222", {"AR0024"}}};
// The order in which the views are closed.
const char* const kClosingOrder[] = {"QZ0450", "AP0015", "AP0407", "AP0222", "QZ0440", "AR0024",
                                     "AR0400", "AR0222", "MT0100", "MT0110", "MT0410", "MT0405"};

}  // namespace

// Null means that the view was not opened, for example because its application is inactive.
platform::store::View* ConvertContactsScreen::ViewOf(const std::string& viewId) const {
    const auto found = views_.find(viewId);
    return found == views_.end() ? nullptr : found->second.get();
}

// views_ owns the opened view; the returned pointer holds until that entry is erased or the same
// id is opened again.
platform::store::View* ConvertContactsScreen::Open(const std::string& viewId) {
    auto link = Connection().CompanyDBLinkRW();
    if (!link || link->Platform() == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                      "The company database link is not open.");
    views_[viewId] = link->Platform()->OpenView(viewId);
    return views_[viewId].get();
}

// The caller owns this view. It comes from the read-only link and is not entered in views_, so it
// is not composed and CloseDataSources does not close it.
std::unique_ptr<platform::store::View> ConvertContactsScreen::OpenBrowse(
    const std::string& viewId) {
    auto link = Connection().CompanyDBLinkRO();
    if (!link || link->Platform() == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                      "The company database link is not open.");
    return link->Platform()->OpenView(viewId);
}

// A missing link counts as inactive, so this answers false where Open would throw.
bool ConvertContactsScreen::AppActive(const std::string& code) {
    auto link = Connection().CompanyDBLinkRW();
    return link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), code);
}

void ConvertContactsScreen::OpenDataSources() {
    try {
        // sql_ keeps a reference to the link, so the link is created first and released last.
        sqlLink_ = std::make_unique<DBLink>();
        sqlLink_->OPEN_(Connection());
        sql_ = std::make_unique<DBLinkContactSql>(*sqlLink_);
        // Not treated as a failure here: no views are opened, and InitScreen repeats the test and
        // shows the message.
        if (!AppActive("MT")) return;
        auto openSet = [this](const auto& set) {
            for (const Composition& entry : set) Open(entry.view);
            // Composing needs a second pass because the views refer to each other: MT0100 needs
            // MT0110, which comes later in the table.
            for (const Composition& entry : set) {
                std::vector<platform::store::View*> with;
                for (const char* other : entry.with) with.push_back(ViewOf(other));
                // QZ0450 and QZ0440 have empty lists and stay uncomposed.
                if (!with.empty()) ViewOf(entry.view)->Compose(with);
            }
        };
        openSet(kCrmViews);
        if (AppActive("AP")) openSet(kVendorViews);
        if (AppActive("AR")) openSet(kCustomerViews);
    } catch (...) {
        // Taken before the clean-up, so that the caller receives the failure that stopped the
        // opening.
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        platform::GuardedStep(Constants().className, [&] { ClearScreenHook(); });
        platform::GuardedStep(Constants().className, [&] { CloseDataSources(); });
        throw failure;
    }
}

bool ConvertContactsScreen::InitScreen() {
    try {
        logFileName_ = Connection().getLogFileName("ConvertContacts", "");
        if (!AppActive("MT")) {
            PutErrorAndShow(App(26307));
            return false;
        }
        if (!Connection().Session() || Connection().Session()->ModuleTest("MT", "") != 0) {
            PutErrorAndShow(App(26308));
            return false;
        }
        if (!Connection().INICreate()) {
            PutErrorAndShow(Globals::FormatStringEscaped(App(26022), Connection().ProductName()));
            return false;
        }
        HelpIDs::SetHelpContextIDs(Surface(), kHelpContext);
        PrepareKeyControls();
        LoadKeySettings();
        EnableAfterProcessing();
        return true;
    } catch (...) {
        // Failures are shown here and answered with false instead of being passed on to the
        // caller.
        Connection().PutError(platform::CurrentError(Constants().className).Description());
        Connection().ShowErrors();
    }
    return false;
}

void ConvertContactsScreen::CloseDataSources() {
    platform::GuardedStep(Constants().className, [&] {
        if (sqlLink_) sqlLink_->CLOSE_();
        sql_.reset();
        sqlLink_.reset();
    });
    // The list names the twelve views of the three tables. Erasing an id that was not opened does
    // nothing, so inactive applications need no test. A view added to a table needs a place in
    // this order too.
    for (const char* view : kClosingOrder)
        platform::GuardedStep(Constants().className, [&] { views_.erase(view); });
}

void ConvertContactsScreen::ReleaseScreenObjects() {
    platform::GuardedStep(Constants().className, [&] { views_.clear(); });
}

}  // namespace qz
