#pragma once

#include <string>
#include <vector>

#include "platform/erp/Organizations.h"
#include "platform/erp/Session.h"
#include "platform/store/Database.h"

namespace platform::erp {

// Writing the platform's set-up into a system database (installers, the demo, tests). Each
// call is one transaction: whole or not at all; bad input throws PlatformError.

void SetSystemVersion(store::Database& systemDb, const SystemVersion& version);
// Adds or replaces a company.
void SaveOrganization(store::Database& systemDb, const Organization& company);
// Replaces the company's active-application list (kept in the order given).
void SetActiveApplications(store::Database& systemDb, const std::string& companyId,
                           const std::vector<ActiveApplication>& applications);
void RegisterUI(store::Database& systemDb, const UIRegistration& registration);
// The user's security group for an application in a company (CSAUTH).
void AssignProfile(store::Database& systemDb, const std::string& userId,
                   const std::string& companyId, const std::string& pgmId,
                   const std::string& profileId);
// A resource the security group holds in an application version (CSSEC).
void GrantResource(store::Database& systemDb, const std::string& pgmId, const std::string& pgmVer,
                   const std::string& profileId, const std::string& resourceId);
// What the security group may do with a view of the application version (SYVIEWSEC); the
// view's id starts with the application's code.
enum class ViewAccess { Inquire, Change };
void GrantViewAccess(store::Database& systemDb, const std::string& pgmId, const std::string& pgmVer,
                     const std::string& profileId, const std::string& viewId, ViewAccess access);
// The controls a customisation profile hides under a key; and the profile a user works with.
void SetHiddenControls(store::Database& systemDb, const std::string& profileId,
                       const std::string& key, const std::vector<std::string>& controls);
void SetUserProfile(store::Database& systemDb, const std::string& userId, const std::string& key,
                    const std::string& profileId);

}  // namespace platform::erp
