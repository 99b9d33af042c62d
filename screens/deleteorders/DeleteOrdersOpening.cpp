/*
 * Decides whether the screen may open, binds its data sources and holds the order view set that
 * the deletions use. CanOpen and OrderEntryActive ask about the company link, BindSources checks
 * the user's rights and then opens the set, and CloseScreenViews releases it.
 */
#include "frame/AccpacConnection.h"
#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/OptionalFieldSources.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"
#include "support/IniFile.h"

namespace qz {

// A user who may not change orders never gets the screen.
void DeleteOrdersScreen::BindSources() {
    BindDataSource(*Source("adsCSOPTFD"), false);
    OptionalFieldSources::BindAndCompose(*this, RangeSource(), *Source("adsOEORDHOro"));
    // Asked only once the order source is bound, since the right is checked on that source. The
    // error is put first because FailWithLastMessage is given no text of its own.
    if (!Globals::CanChangeView(RangeSource())) {
        Connection().PutError(Globals::FormatStringEscaped(App(26238), UI(101)));
        ScreenRequests::FailWithLastMessage(*this);
    }
    BindDataSource(*Source("adsOEOFD"), false);
    OpenOrderSet();
}

// The order views, in post mode when the shared settings file asks for it.
void DeleteOrdersScreen::OpenOrderSet() {
    constexpr int kPostMode = 10;
    orderSet_ = std::make_unique<OEOrder>();
    orderSet_->OPEN_(Connection());
    if (!IsPostMode()) return;
    // An id without a view is passed over.
    for (const std::string& id : OEOrder::ViewIds())
        if (platform::store::View* view = orderSet_->view(id)) view->SetPostMode(kPostMode);
}

bool DeleteOrdersScreen::IsPostMode() {
    // This is a reference to the connection's own settings object: path, section and key stay
    // changed after the call, so other readers must set theirs before reading.
    IniFile& settings = Connection().ini();
    settings.Path = Connection().Paths().SettingsFilePath();
    settings.Section = "Vantrell Delete Orders";
    settings.key = "PostMode";
    return settings.BooleanValue();
}

// Unlike CanOpen, this passes no "56A". It shows no message either, and a missing link or platform
// simply gives false.
bool DeleteOrdersScreen::OrderEntryActive() {
    auto link = Connection().CompanyDBLinkRW();
    return link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "OE");
}

bool DeleteOrdersScreen::CanOpen() {
    auto link = Connection().CompanyDBLinkRW();
    if (!link || link->Platform() == nullptr ||
        !Globals::IsAppActive(*link->Platform(), "OE", std::string("56A"))) {
        PutErrorAndShow(App(26135));
        return false;
    }
    return true;
}

void DeleteOrdersScreen::CloseScreenViews() {
    platform::GuardedStep(Constants().className, [&] {
        // Closed before it is destroyed. With orderSet_ null, Process no longer starts and a
        // second call does nothing.
        if (orderSet_) orderSet_->CLOSE_();
        orderSet_.reset();
    });
}

}  // namespace qz
