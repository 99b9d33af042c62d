#pragma once

#include <string>
#include <vector>

#include "screens/deleteitems/ItemReferenceProbe.h"

namespace qz {

class DBLink;

// A rule that names a table or column the company database does not have.
struct RuleProblem {
    std::string file;  // the version file
    int line = 0;
    std::string table;
    std::string column;
    bool tableMissing = false;  // else the table exists and the column does not
};

// Checks each planned table (and its item column) against the company database through the
// query link; one problem per rule that does not fit, in plan order. Nothing here throws.
std::vector<RuleProblem> CheckRulesAgainstSchema(DBLink& link,
                                                 const std::vector<ProbeTable>& tables);

}  // namespace qz
