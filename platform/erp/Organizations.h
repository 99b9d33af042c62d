#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/Database.h"

namespace platform::erp {

// A company as the system database records it (members named as the platform's company
// object names them).
struct Organization {
    std::string CompanyID;
    std::string Name;
    bool SecurityEnabled = false;
    bool MultiCurrency = false;
    std::string HomeCurrency;
};

// One entry of a company's active-application list.
struct ActiveApplication {
    std::string code;        // "OE"
    std::string version;     // "61A"
    std::string secondCode;  // the application's selector, usually its code again
    bool active = false;
};

// The platform's system version and level code.
struct SystemVersion {
    int major = 0;
    int minor = 0;
    int third = 0;
    int levelCode = 0;
};

std::optional<Organization> FindOrganization(store::Database& systemDb,
                                             const std::string& companyId);
// In the company's order (sequence from 0).
std::vector<ActiveApplication> ReadActiveApplications(store::Database& systemDb,
                                                      const std::string& companyId);
// The version of an active application of the company; empty when it is not active.
std::string ActiveVersion(const std::vector<ActiveApplication>& applications,
                          const std::string& code);
// The recorded version; {7, 1, 0, 1} when none is recorded.
SystemVersion ReadSystemVersion(store::Database& systemDb);

}  // namespace platform::erp
