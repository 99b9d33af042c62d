/*
 * Forwards sign-on and sign-off to a registry built over the installation at the given root. The
 * clock is read at each sign-on, so the date is that day's.
 */
#include "desktop/ErpSignOn.h"

namespace qz::desktop {

ErpSignOn::ErpSignOn(const std::string& root, const platform::os::Clock& clock)
    : registry_(platform::erp::Installation(root)), clock_(clock) {}

platform::erp::SignOnTicket ErpSignOn::SignOn(const std::string& companyId,
                                              const std::string& userId,
                                              std::string_view password) {
    return registry_.SignOn(companyId, userId, password, clock_.Today());
}

void ErpSignOn::SignOff(std::int32_t signonId) { registry_.SignOff(signonId); }

}  // namespace qz::desktop
