/*
 * Holds the table of document fields that a range can be made on, turned once into range-field
 * records that later calls share.
 */
#include "range/views/AROBL.h"

#include "range/views/ViewCatalogue.h"

namespace qz::AROBL {

const DictionaryPtr& RangeFields() {
    // A record's key is its position, read left to right and then down: IDCUST is 0, IDINVC 1,
    // IDNATACCT 2, DATEINVC 3. A row put in the middle shifts the key of each row after it. An
    // empty view id gives a record with bFinder false, as for DATEDUE.
    static const DictionaryPtr catalogue = ViewCatalogue::BuildCatalogue({
        {"IDCUST", 1, "AR0024", 0, true, false},     {"IDINVC", 2, "AR0036", 1, true, false},
        {"IDNATACCT", -1, "AR0028", 0, true, false}, {"DATEINVC", 17, "AR0036", 1, true, false},
        {"IDORDERNBR", 4, "OE0520", 1, true, false}, {"IDCUSTPO", 5, "", 0, true, false},
        {"DATEDUE", 6, "", 0, true, false},          {"DATEBTCH", 11, "", 0, true, false},
        {"CNTBTCH", 12, "AR0031", 0, true, false},   {"CNTITEM", 13, "", 0, true, false},
        {"IDGRP", 15, "AR0025", 0, true, false},     {"DATEASOF", 18, "", 0, true, false},
        {"CODETERM", 19, "AR0016", 0, true, false},  {"DATEDISC", 20, "", 0, true, false},
        {"CODECURN", 21, "CS0003", 0, true, false},  {"IDRATETYPE", 22, "CS0004", 0, true, false},
        {"CODESLSP1", 73, "AR0018", 0, true, false}, {"CODESLSP2", 74, "AR0018", 0, true, false},
        {"CODESLSP3", 75, "AR0018", 0, true, false}, {"CODESLSP4", 76, "AR0018", 0, true, false},
        {"CODESLSP5", 77, "AR0018", 0, true, false}, {"FISCYR", 91, "", 0, true, false},
        {"FISCPER", 92, "", 0, true, false},         {"SRCEAPPL", 113, "", 0, true, false},
    });
    return catalogue;
}

}  // namespace qz::AROBL
