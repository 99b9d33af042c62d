/*
 * Accepts exactly one combination of company, user and password, compared case-sensitively, and
 * answers it with a constant ticket; any other input fails with one and the same error.
 */
#include "testsupport/FakeSignOn.h"

#include "platform/base/PlatformError.h"

namespace testsupport {

platform::erp::SignOnTicket FakeSignOn::SignOn(const std::string& companyId,
                                               const std::string& userId,
                                               std::string_view password) {
    if (userId != "ADMIN" || password != "secret" || companyId != "SAMLTD")
        throw platform::PlatformError(70, "SignOn", "The user ID or password is not valid.");
    signedOn = true;
    return {"handle-not-for-output", 4711};
}

}  // namespace testsupport
