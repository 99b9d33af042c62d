/*
 * Turns an issued handle and sign-on id into a session, then opens the company database on it.
 */
#include "desktop/LaunchedScreenSession.h"

#include "platform/erp/Installation.h"
#include "platform/erp/SessionManager.h"

namespace qz::desktop {

LaunchedScreenSession::LaunchedScreenSession(const std::string& deskRoot,
                                             const std::string& serverName,
                                             const std::string& objectHandle,
                                             std::int32_t signonId) {
    const platform::erp::Installation installation(serverName.empty() ? deskRoot : serverName);
    platform::erp::SessionManager manager(installation);
    std::int32_t id = signonId;
    session_ = manager.CreateSession(objectHandle, id);
    // The link is made from session_, so it comes second; company_ is also declared after session_
    // and is therefore destroyed first.
    company_ = std::make_unique<platform::erp::DatabaseLink>(
        session_, platform::erp::Session::kCompanyDatabase, true);
}

}  // namespace qz::desktop
