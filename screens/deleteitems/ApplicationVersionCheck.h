#pragma once

#include <string>
#include <vector>

namespace platform::erp {
struct ActiveApplication;
}

namespace qz {

class DeleteApplication;

// An application id and its installed version, as the company lists them.
struct ApplicationVersion {
    std::string id;
    std::string version;
};
using ApplicationVersionList = std::vector<ApplicationVersion>;

// What the rule catalogue does not cover of the company's active applications.
struct ApplicationVersionGaps {
    // Catalogued and checked, but without rules for the installed version.
    ApplicationVersionList versionsWithoutRules;
    // Not in the catalogue at all.
    ApplicationVersionList applicationsWithoutRules;
    bool Empty() const { return versionsWithoutRules.empty() && applicationsWithoutRules.empty(); }
};

// The gaps of the catalogue over the applications of the list whose active flag is set and
// whose selector equals their id (any case), in list order, ids and versions upper-cased. An
// entry whose check is off counts as covered. Inventory Control takes part like the others.
ApplicationVersionGaps FindApplicationVersionGaps(
    const DeleteApplication& rules, const std::vector<platform::erp::ActiveApplication>& active);

}  // namespace qz
