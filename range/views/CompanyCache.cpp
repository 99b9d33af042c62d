/*
 * Supplies the keys and the session handle that CompanyCache works with; without a session the
 * keys still come out, but the handle is empty and nothing is kept.
 */
#include "range/views/CompanyCache.h"

#include "frame/AccpacConnection.h"
#include "platform/erp/Session.h"

namespace qz {

std::string CompanyKey(const AccpacConnection& connection) {
    return connection.Session() ? connection.Session()->CompanyID() : std::string();
}

std::string CompanyUserKey(const AccpacConnection& connection) {
    std::string user;
    if (connection.Session() && connection.Session()->Platform() != nullptr) {
        user = connection.Session()->Platform()->UserID();
    }
    // The line feed keeps the parts distinct: "AB" with "C" differs from "A" with "BC".
    return CompanyKey(connection) + "\n" + user;
}

std::shared_ptr<const void> SessionOf(const AccpacConnection& connection) {
    return connection.Session();
}

}  // namespace qz
