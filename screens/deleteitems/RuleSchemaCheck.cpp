/*
 * Returns an empty problem list on each call and reads neither argument.
 */
#include "screens/deleteitems/RuleSchemaCheck.h"

namespace qz {

std::vector<RuleProblem> CheckRulesAgainstSchema(DBLink& /*link*/,
                                                 const std::vector<ProbeTable>& /*tables*/) {
    return {};
}

}  // namespace qz
