/*
 * Describes the tables of the payables, ledger, purchasing, bank, tax, common services and
 * security areas as ViewDef records and registers them in the Catalogue it is given. AddOtherViews
 * is the entry point: it hands the same catalogue to one helper per area, and the helpers keep no
 * state of their own. A definition takes one of three routes: FinderView for a lookup list,
 * InertView for a table described by a few fields and sometimes a header view, or a ViewBuilder
 * driven step by step, as for value lists, computed fields, generated rows and system database
 * tables.
 */
#include <string>
#include <vector>

#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// A finder view no screen reads yet: its named fields, and text fields "INFO<n>" for the other
// numbers its finder shows. Key order 0 is `primaryKey`; `otherKeys` follow.
ViewDef FinderView(const char* viewId, const char* table, const char* description,
                   const std::vector<FieldRow>& named, const std::vector<int>& others,
                   std::vector<std::vector<std::string>> keys) {
    // Named fields go in first and the generated INFO fields after them, so the rows are not in
    // number order: GL0001 gets 1, 3, 4, 6, 13 and 21, then 8, 9, 10 and 19. Callers keep the two
    // lists disjoint, so no number gets two names.
    ViewBuilder view(viewId, table, description);
    view.Fields(named);
    std::vector<std::string> names;
    names.reserve(others.size());
    // Finish all the names before any c_str() is taken below: a push_back that reallocates moves
    // the strings, and pointers taken earlier could dangle. `names` must also stay alive until
    // Fields has read the rows.
    for (int number : others) names.push_back("INFO" + std::to_string(number));
    std::vector<FieldRow> rows;
    for (size_t i = 0; i < others.size(); ++i)
        rows.push_back({others[i], names[i].c_str(), Txt, 30, 0, "Information"});
    // When `others` is empty, as for AP0006, both loops do nothing and this passes an empty list.
    view.Fields(rows);
    // Each inner list is one key and its position is the key order, so reordering the lists
    // renumbers the keys. `keys` is this function's own copy, so its strings can be moved out.
    for (auto& key : keys) view.Key(std::move(key));
    return view.Build();
}

void AddPayablesViews(Catalogue& catalogue) {
    ViewBuilder options("AP0001", "APOPT", "A/P Options");
    options.Fields(
        {{1, "PROGRAM", Txt, 6, 0, "Options Key"}, {3, "SWMULTCURN", YN, 0, 0, "Multicurrency"}});
    catalogue.Add(options.Key({"PROGRAM"}).Build());
    catalogue.Add(FinderView("AP0006", "APRAS", "A/P Account Sets",
                             {{1, "ACCTSET", Txt, 6, 0, "Account Set"},
                              {2, "TEXTDESC", Txt, 60, 0, "Description"},
                              {3, "SWACTV", YN, 0, 0, "Active"},
                              {10, "CURRCODE", Txt, 3, 0, "Currency Code"}},
                             {}, {{"ACCTSET"}}));
    // The {6} yields one extra field, INFO6, while {{"IDDISTSET"}} is a list holding a single key
    // of a single field.
    catalogue.Add(FinderView("AP0010", "APDSH", "A/P Distribution Sets",
                             {{1, "IDDISTSET", Txt, 6, 0, "Distribution Set"},
                              {2, "TEXTDESC", Txt, 60, 0, "Description"},
                              {3, "SWACTV", YN, 0, 0, "Active"}},
                             {6}, {{"IDDISTSET"}}));
    catalogue.Add(FinderView("AP0012", "APDIS", "A/P Distribution Codes",
                             {{1, "IDDIST", Txt, 6, 0, "Distribution Code"},
                              {2, "TEXTDESC", Txt, 60, 0, "Description"},
                              {3, "SWACTV", YN, 0, 0, "Active"}},
                             {6}, {{"IDDIST"}}));
    // The currency is field 7, CURNCODE, here but field 10, CURRCODE, in the account sets, so
    // neither number nor name carries over from one view to another.
    catalogue.Add(FinderView("AP0016", "APVGR", "A/P Vendor Groups",
                             {{1, "GROUPID", Txt, 6, 0, "Group Code"},
                              {2, "TEXTDESC", Txt, 60, 0, "Description"},
                              {3, "SWACTV", YN, 0, 0, "Active"},
                              {7, "CURNCODE", Txt, 3, 0, "Currency Code"}},
                             {6, 9, 14, 18}, {{"GROUPID"}}));
    ViewBuilder vendors("AP0015", "APVEN", "A/P Vendors");
    // The numbers are explicit and have gaps (4 to 7, 21 to 24, 24 to 121). Inserting a row must
    // not shift the ones after it.
    vendors.Fields({
        {1, "VENDORID", Txt, 12, 0, "Vendor Number"},
        {2, "SHORTNAME", Txt, 10, 0, "Short Name"},
        {3, "IDGRP", Txt, 6, 0, "Group Code"},
        {4, "SWACTV", YN, 0, 0, "Active"},
        {7, "SWHOLD", YN, 0, 0, "On Hold"},
        {10, "VENDNAME", Txt, 60, 0, "Vendor Name"},
        {11, "TEXTSTRE1", Txt, 60, 0, "Address Line 1"},
        {12, "TEXTSTRE2", Txt, 60, 0, "Address Line 2"},
        {13, "TEXTSTRE3", Txt, 60, 0, "Address Line 3"},
        {14, "TEXTSTRE4", Txt, 60, 0, "Address Line 4"},
        {15, "NAMECITY", Txt, 30, 0, "City"},
        {16, "CODESTTE", Txt, 30, 0, "State/Prov."},
        {17, "CODEPSTL", Txt, 20, 0, "Zip/Postal Code"},
        {18, "CODECTRY", Txt, 30, 0, "Country"},
        {19, "NAMECTAC", Txt, 60, 0, "Contact Name"},
        {20, "TEXTPHON1", Txt, 30, 0, "Phone Number"},
        {21, "TEXTPHON2", Txt, 30, 0, "Fax Number"},
        {24, "CURNCODE", Txt, 3, 0, "Currency Code"},
        {121, "EMAIL1", Txt, 50, 0, "E-mail"},
        {122, "EMAIL2", Txt, 50, 0, "Contact's E-mail"},
        {124, "CTACPHONE", Txt, 30, 0, "Contact's Phone"},
        {125, "CTACFAX", Txt, 30, 0, "Contact's Fax"},
    });
    // Order 0 finds a vendor by number and order 1 walks them by name. VENDORID closes the second
    // key so that vendors sharing a name still have distinct entries.
    catalogue.Add(vendors.Key({"VENDORID"}).Key({"VENDNAME", "VENDORID"}).Build());
    // The last argument ties these rows to the vendor view AP0015, whose VENDORID has the same
    // number, type and size as the one here. Change both together.
    catalogue.Add(InertView("AP0407", "APVENO", "A/P Vendor Optional Field Values",
                            {{1, "VENDORID", Txt, 12, 0, "Vendor Number"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                            "AP0015"));
    // No header view is given: these rows are keyed to a location rather than to a vendor. GL0500
    // and PO0580 repeat the same two fields.
    catalogue.Add(InertView(
        "AP0500", "APOFD", "A/P Optional Field Set-up",
        {{1, "LOCATION", I16, 0, 0, "Location"}, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}));
}

void AddLedgerViews(Catalogue& catalogue) {
    // Two separate keys: order 0 looks up the unformatted account, order 1 the formatted account
    // number. Swapping them would change which form a lookup by order 0 expects.
    catalogue.Add(FinderView("GL0001", "GLAMF", "G/L Accounts",
                             {{1, "ACCTID", Txt, 45, 0, "Unformatted Account"},
                              {3, "ACCTDESC", Txt, 60, 0, "Description"},
                              {4, "ACCTTYPE", Txt, 1, 0, "Account Type"},
                              {6, "ACTIVESW", YN, 0, 0, "Active"},
                              {13, "MCSW", YN, 0, 0, "Multicurrency"},
                              {21, "ACCTFMTTD", Txt, 45, 0, "Account Number"}},
                             {8, 9, 10, 19}, {{"ACCTID"}, {"ACCTFMTTD"}}));
    // Unlike GL0001, this is one key made of two fields, since a segment code identifies a row
    // only together with its segment number.
    catalogue.Add(FinderView("GL0008", "GLSEGV", "G/L Segment Codes",
                             {{1, "IDSEG", Txt, 6, 0, "Segment Number"},
                              {3, "SEGVAL", Txt, 15, 0, "Segment Code"},
                              {4, "SEGVALDESC", Txt, 60, 0, "Description"}},
                             {7, 8, 10, 11, 12, 15}, {{"IDSEG", "SEGVAL"}}));
    catalogue.Add(FinderView("GL0023", "GLACGRP", "G/L Account Groups",
                             {{1, "ACCTGRPCOD", Txt, 12, 0, "Account Group"},
                              {2, "ACCTGRPDES", Txt, 60, 0, "Description"}},
                             {}, {{"ACCTGRPCOD"}}));
    catalogue.Add(FinderView(
        "GL0041", "GLSRCE", "G/L Source Codes",
        {{1, "SRCELEDGER", Txt, 2, 0, "Source Ledger"}, {2, "SRCETYPE", Txt, 2, 0, "Source Type"}},
        {4, 5, 6, 7, 20}, {{"SRCELEDGER", "SRCETYPE"}}));
    catalogue.Add(FinderView(
        "GL0055", "GLACCSET", "G/L Account Structures",
        {{1, "ACSID", Txt, 6, 0, "Structure Code"}, {2, "ACSDESC", Txt, 60, 0, "Description"}},
        {3, 4}, {{"ACSID"}}));
    // Rows join to GL0001 through ACCTID, the unformatted account, so a formatted number has to be
    // resolved through GL0001 first.
    catalogue.Add(InertView("GL0400", "GLAMFO", "G/L Account Optional Field Values",
                            {{1, "ACCTID", Txt, 45, 0, "Unformatted Account"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                            "GL0001"));
    catalogue.Add(InertView(
        "GL0500", "GLOFD", "G/L Optional Field Set-up",
        {{1, "LOCATION", I16, 0, 0, "Location"}, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}));
}

void AddPurchasingViews(Catalogue& catalogue) {
    // Order 0 is the internal sequence number and order 1 the document number a user sees. PO0700
    // follows the same pattern with its receipt fields.
    catalogue.Add(FinderView("PO0420", "PORQNH1", "P/O Requisitions",
                             {{1, "RQNHSEQ", Dec, 15, 0, "Requisition Uniquifier"},
                              {18, "RQNNUMBER", Txt, 22, 0, "Requisition Number"}},
                             {15, 19, 21, 42, 43, 268}, {{"RQNHSEQ"}, {"RQNNUMBER"}}));
    catalogue.Add(FinderView("PO0700", "PORCPH1", "P/O Receipts",
                             {{1, "RCPHSEQ", Dec, 15, 0, "Receipt Uniquifier"},
                              {23, "RCPNUMBER", Txt, 22, 0, "Receipt Number"}},
                             {15, 17, 20, 26, 28, 42, 43, 44, 45, 241},
                             {{"RCPHSEQ"}, {"RCPNUMBER"}}));
    catalogue.Add(FinderView(
        "PO0900", "POVCST", "P/O Vendor Contract Costs",
        {{1, "VDCODE", Txt, 12, 0, "Vendor Number"}, {2, "VDNAME", Txt, 60, 0, "Vendor Name"}}, {},
        {{"VDCODE"}}));
    // The header PO0620 is built in CataloguePO.cpp, where its composed list names PO0623 in turn.
    // Renaming either view means changing both files.
    catalogue.Add(InertView("PO0623", "POPORHO", "P/O Purchase Order Optional Field Values",
                            {{1, "PORHSEQ", Dec, 15, 0, "Purchase Order Uniquifier"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                            "PO0620"));
    catalogue.Add(InertView("PO0703", "PORCPHO", "P/O Receipt Optional Field Values",
                            {{1, "RCPHSEQ", Dec, 15, 0, "Receipt Uniquifier"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                            "PO0700"));
    catalogue.Add(InertView(
        "PO0580", "POOFD", "P/O Optional Field Set-up",
        {{1, "LOCATION", I16, 0, 0, "Location"}, {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}));
}

void AddBankAndTaxViews(Catalogue& catalogue) {
    // INACTIVE has the opposite sense to the SWACTV and ACTIVE flags of other views: a usable bank
    // is one where it is false.
    catalogue.Add(FinderView("BK0001", "BKACCT", "Bank Accounts",
                             {{1, "BANK", Txt, 8, 0, "Bank Code"},
                              {2, "NAME", Txt, 60, 0, "Description"},
                              {18, "CURNSTMT", Txt, 3, 0, "Statement Currency"},
                              {19, "INACTIVE", YN, 0, 0, "Inactive"}},
                             {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 20, 21, 23, 24, 26},
                             {{"BANK"}}));
    ViewBuilder taxGroups("TX0003", "TXGRP", "Tax Groups");
    taxGroups.Fields({
        {1, "GROUPID", Txt, 12, 0, "Tax Group"},
        {2, "TTYPE", I16, 0, 0, "Transaction Type"},
        {3, "DESC", Txt, 60, 0, "Description"},
        {4, "SRCCURN", Txt, 3, 0, "Tax Reporting Currency"},
        {15, "LASTMAINT", Dat, 0, 0, "Last Maintained"},
        {16, "CALCMETHOD", I16, 0, 0, "Tax Calculation Method"},
    });
    // TTYPE is part of the key below, so one group code can have two rows: tax group X with 1 for
    // sales and X with 2 for purchases.
    taxGroups.List("TTYPE", {{1, "Sales"}, {2, "Purchases"}});
    catalogue.Add(taxGroups.Key({"GROUPID", "TTYPE"}).Build());
}

void AddFiscalCalendar(Catalogue& catalogue) {
    std::vector<std::string> names;
    // The three loops must stay separate because a name's position fixes its field number. In one
    // combined loop BGNDATE2 would be fourth and get number 8 instead of 6.
    for (int period = 1; period <= 13; ++period)
        names.push_back("BGNDATE" + std::to_string(period));
    for (int period = 1; period <= 13; ++period)
        names.push_back("ENDDATE" + std::to_string(period));
    for (int period = 1; period <= 13; ++period)
        names.push_back("PERDSTAT" + std::to_string(period));
    // The fixed fields surround the generated block: 1 to 4 come before it, 44 and 45 after it.
    std::vector<FieldRow> rows = {{1, "FSCYEAR", Txt, 4, 0, "Fiscal Year"},
                                  {2, "PERIODS", I16, 0, 0, "Number of Fiscal Periods"},
                                  {3, "QTR4PERD", I16, 0, 0, "Quarter with Four Periods"},
                                  {4, "ACTIVE", YN, 0, 0, "Active"},
                                  {44, "STATUSADJ", YN, 0, 0, "Adjustment Period Open"},
                                  {45, "STATUSCLS", YN, 0, 0, "Closing Period Open"}};
    // The 39 names take numbers 5 to 43: BGNDATE 5 to 17, ENDDATE 18 to 30, PERDSTAT 31 to 43. A
    // fortieth name would collide with STATUSADJ at 44.
    for (size_t i = 0; i < names.size(); ++i) {
        // Indexes 0 to 25 are the 13 start and 13 end dates. Index 26 is PERDSTAT1, number 31, the
        // first yes/no field. The 26 here and in the description below must change together if the
        // number of periods does.
        const FieldType type = i < 26 ? Dat : YN;
        // The cast is needed because a size_t does not convert to int inside braces without a
        // narrowing error.
        rows.push_back({5 + static_cast<int>(i), names[i].c_str(), type, 0, 0,
                        i < 26 ? "Period Date" : "Period Open"});
    }
    ViewBuilder calendar("CS0002", "CSFSC", "Fiscal Calendars");
    catalogue.Add(calendar.Fields(rows).Key({"FSCYEAR"}).Build());
}

void AddCommonServicesViews(Catalogue& catalogue) {
    ViewBuilder currencies("CS0003", "CSCCD", "Currency Codes");
    currencies.Fields({
        {1, "CURID", Txt, 3, 0, "Currency Code"},
        {2, "CURNAME", Txt, 60, 0, "Description"},
        {3, "SYMBOL", Txt, 4, 0, "Currency Symbol"},
        {4, "DECIMALS", I16, 0, 0, "Decimal Places"},
        {5, "SYMBOLPOS", I16, 0, 0, "Symbol Position"},
        {6, "THOUSSEP", Txt, 1, 0, "Thousands Separator"},
        {7, "DECSEP", Txt, 1, 0, "Decimal Separator"},
        {8, "NEGDISP", I16, 0, 0, "Negative Display"},
    });
    catalogue.Add(currencies.Key({"CURID"}).Build());
    catalogue.Add(InertView("CS0004", "CSRTG", "Currency Rate Types",
                            {{1, "RATETYPE", Txt, 2, 0, "Rate Type"}}));

    ViewBuilder values("CS0012", "CSOPTFD", "Optional Field Values");
    // One row has a separate VALIF field for each data type, beside the text form in VALUE.
    // Amounts are declared with 3 decimals and numbers with 5, so the two are not interchangeable.
    values.Fields({
        {1, "OPTFIELD", Txt, 12, 0, "Optional Field"},
        {2, "VALUE", Txt, 60, 0, "Value"},
        {4, "VDESC", Txt, 60, 0, "Value Description"},
        {5, "TYPE", I16, 0, 0, "Type"},
        {6, "LENGTH", I16, 0, 0, "Length"},
        {7, "DECIMALS", I16, 0, 0, "Decimals"},
        {8, "ALLOWNULL", YN, 0, 0, "Allow Blank"},
        {9, "VALIDATE", YN, 0, 0, "Validate"},
        {10, "VALIFTEXT", Txt, 60, 0, "Text Value"},
        {11, "VALIFMONEY", Dec, 15, 3, "Amount Value"},
        {12, "VALIFNUM", Dec, 15, 5, "Number Value"},
        {13, "VALIFLONG", I32, 0, 0, "Integer Value"},
        {14, "VALIFINT", I16, 0, 0, "Short Integer Value"},
        {15, "VALIFBOOL", YN, 0, 0, "Yes/No Value"},
        {16, "VALIFDATE", Dat, 0, 0, "Date Value"},
        {17, "VALIFTIME", Tim, 0, 0, "Time Value"},
        {21, "VALINDEX", I16, 0, 0, "Value Field Index"},
    });
    values.Computed({"VALINDEX"});
    // Both keys start with OPTFIELD, which keeps the values of one optional field together. The
    // second sorts them by description, with VALUE last to separate equal descriptions.
    catalogue.Add(values.Key({"OPTFIELD", "VALUE"}).Key({"OPTFIELD", "VDESC", "VALUE"}).Build());
}

void AddSecurityTables(Catalogue& catalogue) {
    ViewBuilder authorizations("CSAUTH", "CSAUTH", "User Authorizations");
    authorizations.Fields({
        {1, "USERID", Txt, 8, 0, "User ID"},
        {2, "COMPANYID", Txt, 6, 0, "Company ID"},
        {3, "PGMID", Txt, 2, 0, "Application"},
        {4, "PROFILEID", Txt, 8, 0, "Security Group"},
    });
    // One row per user, company and application, so a user has at most one security group for each
    // application in a company. PROFILEID is the result of the lookup, not part of the key.
    authorizations.Key({"USERID", "COMPANYID", "PGMID"}).SystemDatabase();
    catalogue.Add(authorizations.Build());

    ViewBuilder rights("CSSEC", "CSSEC", "Security Group Rights");
    rights.Fields({
        {1, "PGMID", Txt, 2, 0, "Application"},
        {2, "PGMVER", Txt, 3, 0, "Application Version"},
        {3, "PROFILEID", Txt, 8, 0, "Security Group"},
        {4, "RESOURCEID", Txt, 10, 0, "Resource"},
    });
    // All four fields form the key, so a row carries nothing beyond its own presence. PGMVER comes
    // before PROFILEID, and CSAUTH has no version field, so going from a user's group to its
    // rights needs the version from elsewhere.
    rights.Key({"PGMID", "PGMVER", "PROFILEID", "RESOURCEID"}).SystemDatabase();
    catalogue.Add(rights.Build());
}

}  // namespace

// The helpers above are local to this file, so a new area takes effect only once its helper is
// called here.
void AddOtherViews(Catalogue& catalogue) {
    AddPayablesViews(catalogue);
    AddLedgerViews(catalogue);
    AddPurchasingViews(catalogue);
    AddBankAndTaxViews(catalogue);
    AddFiscalCalendar(catalogue);
    AddCommonServicesViews(catalogue);
    AddSecurityTables(catalogue);
}

}  // namespace platform::store
