#include "screens/deleteitems/RuleSchemaCheck.h"

#include "frame/DBLink.h"

namespace qz {

namespace {

// True when the statement runs; its query is freed.
bool Runs(DBLink& link, const std::string& statement) {
    std::int32_t handle = -1;
    if (!link.QueryRun(statement, handle)) return false;
    link.QueryFree(handle);
    return true;
}

}  // namespace

std::vector<RuleProblem> CheckRulesAgainstSchema(DBLink& link,
                                                 const std::vector<ProbeTable>& tables) {
    std::vector<RuleProblem> problems;
    for (const ProbeTable& table : tables) {
        const DeleteRecordTable& rule = *table.rule;
        std::string from = " FROM " + ItemReferenceProbe::QuoteIdentifier(rule.sName);
        if (Runs(link, "SELECT TOP 1 " + ItemReferenceProbe::QuoteIdentifier(rule.sField) + from)) {
            continue;
        }
        bool tableMissing = !Runs(link, "SELECT TOP 1 *" + from);
        problems.push_back(
            {rule.sourceFile, rule.sourceLine, rule.sName, rule.sField, tableMissing});
    }
    return problems;
}

}  // namespace qz
