/*
 * Walks the company's application list once and sorts active entries that the rule catalogue
 * leaves uncovered into two lists, by whether the application or only its version is missing.
 */
#include "screens/deleteitems/ApplicationVersionCheck.h"

#include "platform/base/Text.h"
#include "platform/erp/Organizations.h"
#include "screens/deleteitems/DeleteApplication.h"

namespace qz {

ApplicationVersionGaps FindApplicationVersionGaps(
    const DeleteApplication& rules, const std::vector<platform::erp::ActiveApplication>& active) {
    ApplicationVersionGaps gaps;
    for (const platform::erp::ActiveApplication& application : active) {
        if (!application.active ||
            !platform::EqualsNoCase(application.secondCode, application.code))
            continue;
        // Upper-cased before the lookup, because Find compares ids exactly.
        const ApplicationVersion entry{platform::AsciiUpper(application.secondCode),
                                       platform::AsciiUpper(application.version)};
        const DeleteRecordApplication* rule = rules.Find(entry.id);
        if (rule == nullptr) {
            gaps.applicationsWithoutRules.push_back(entry);
        } else if (rule->bCheck && rule->Version(entry.id + entry.version) == nullptr) {
            // Version keys join id and version: "OE" and "66A" look for "OE66A".
            gaps.versionsWithoutRules.push_back(entry);
        }
    }
    return gaps;
}

}  // namespace qz
