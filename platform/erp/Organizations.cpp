/*
 * Reads company records, application lists and the system version from the system database. Each
 * reader prepares its own statement and copies the columns out, so the results do not depend on
 * the statement afterwards. ActiveVersion runs no query; it searches a list such as
 * ReadActiveApplications returns.
 */
#include "platform/erp/Organizations.h"

#include "platform/os/TextCase.h"
#include "platform/store/Statement.h"

namespace platform::erp {

std::optional<Organization> FindOrganization(store::Database& systemDb,
                                             const std::string& companyId) {
    store::Statement query = systemDb.Prepare(
        "SELECT COMPANYID, NAME, SECURITY, MULTICUR, HOMECUR FROM SYORG WHERE COMPANYID = ?1");
    query.Bind(1, companyId);
    if (!query.Step()) return std::nullopt;
    // Columns are read by position, so the SELECT list and the members of Organization must stay
    // in the same order.
    return Organization{query.Column(0).ToText(), query.Column(1).ToText(),
                        query.Column(2).ToInt64() != 0, query.Column(3).ToInt64() != 0,
                        query.Column(4).ToText()};
}

std::vector<ActiveApplication> ReadActiveApplications(store::Database& systemDb,
                                                      const std::string& companyId) {
    store::Statement query = systemDb.Prepare(
        "SELECT PGMID, PGMVER, SELECTOR, ACTIVE FROM SYAPP WHERE COMPANYID = ?1 ORDER BY SEQ");
    query.Bind(1, companyId);
    std::vector<ActiveApplication> applications;
    // Inactive entries are returned too, with their flag; ActiveVersion is what leaves them out.
    while (query.Step())
        applications.push_back({query.Column(0).ToText(), query.Column(1).ToText(),
                                query.Column(2).ToText(), query.Column(3).ToInt64() != 0});
    return applications;
}

std::string ActiveVersion(const std::vector<ActiveApplication>& applications,
                          const std::string& code) {
    for (const auto& application : applications)
        if (application.active && os::EqualsNoCase(application.code, code))
            return application.version;
    return {};
}

SystemVersion ReadSystemVersion(store::Database& systemDb) {
    store::Statement query =
        systemDb.Prepare("SELECT MAJOR, MINOR, THIRD, LEVELCODE FROM SYVERSION WHERE ID = 1");
    // A missing row is not an error; callers get this fixed version instead.
    if (!query.Step()) return SystemVersion{7, 1, 0, 1};
    return SystemVersion{
        static_cast<int>(query.Column(0).ToInt64()), static_cast<int>(query.Column(1).ToInt64()),
        static_cast<int>(query.Column(2).ToInt64()), static_cast<int>(query.Column(3).ToInt64())};
}

}  // namespace platform::erp
