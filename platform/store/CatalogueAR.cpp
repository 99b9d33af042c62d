/*
 * Defines the receivables set-up and customer views and hands them to the catalogue. Each function
 * describes a table as rows of field number, column name, type, size, decimals and description,
 * lets a ViewBuilder gather them with lists, masks and key orders, and passes the built definition
 * to Catalogue::Add. CodeTable does this for the tables that share five leading columns.
 * AddReceivablesViews is the one entry point; its helpers share no state but the catalogue they
 * fill, and it also pulls in the documents and receipts through AddReceiptViews.
 */
#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// Code, description, active: the shape of most set-up records.
ViewDef CodeTable(const char* viewId, const char* table, const char* description, const char* code,
                  int codeSize, std::vector<FieldRow> more = {}) {
    ViewBuilder view(viewId, table, description);
    // Numbers 1 to 5 are taken here, so a row in `more` must be numbered 6 or higher. Only the
    // name and size of field 1 vary between these tables.
    view.Fields({{1, code, Txt, codeSize, 0, "Code"},
                 {2, "TEXTDESC", Txt, 60, 0, "Description"},
                 {3, "SWACTV", YN, 0, 0, "Active"},
                 {4, "DATEINAC", Dat, 0, 0, "Inactive Date"},
                 {5, "DATELASTMN", Dat, 0, 0, "Last Maintained"}});
    // With `more` left empty the view keeps just the five common fields. The code alone is the
    // primary key, so it has to be unique within its table.
    view.Fields(more).Key({code});
    return view.Build();
}

// One record per customer number. The field numbers have gaps, for example from 9 to 14, because
// each row keeps the platform's own number; a new row takes its platform number, not the next free
// one.
void AddCustomers(Catalogue& catalogue) {
    ViewBuilder view("AR0024", "ARCUS", "A/R Customers");
    // Only text and decimal rows give a size; the other types pass 0. A Dec row of 15 and 3 has 12
    // digits before the point, so the credit limit reaches 999,999,999,999.999.
    view.Fields({
        {1, "IDCUST", Txt, 12, 0, "Customer Number"},
        {2, "TEXTSNAM", Txt, 10, 0, "Short Name"},
        {3, "IDGRP", Txt, 6, 0, "Group Code"},
        {4, "IDNATACCT", Txt, 12, 0, "National Account"},
        {5, "SWACTV", YN, 0, 0, "Active"},
        {6, "DATEINAC", Dat, 0, 0, "Inactive Date"},
        {7, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {8, "SWHOLD", YN, 0, 0, "On Hold"},
        {9, "DATESTART", Dat, 0, 0, "Start Date"},
        {14, "NAMECUST", Txt, 60, 0, "Customer Name"},
        {15, "TEXTSTRE1", Txt, 60, 0, "Address Line 1"},
        {16, "TEXTSTRE2", Txt, 60, 0, "Address Line 2"},
        {17, "TEXTSTRE3", Txt, 60, 0, "Address Line 3"},
        {18, "TEXTSTRE4", Txt, 60, 0, "Address Line 4"},
        {19, "NAMECITY", Txt, 30, 0, "City"},
        {20, "CODESTTE", Txt, 30, 0, "State/Prov."},
        {21, "CODEPSTL", Txt, 20, 0, "Zip/Postal Code"},
        {22, "CODECTRY", Txt, 30, 0, "Country"},
        {23, "NAMECTAC", Txt, 60, 0, "Contact Name"},
        {24, "TEXTPHON1", Txt, 30, 0, "Phone Number"},
        {25, "TEXTPHON2", Txt, 30, 0, "Fax Number"},
        {26, "CODETERR", Txt, 6, 0, "Territory Code"},
        {27, "IDACCTSET", Txt, 6, 0, "Account Set"},
        {29, "IDBILLCYCL", Txt, 6, 0, "Billing Cycle"},
        {30, "IDSVCCHRG", Txt, 6, 0, "Interest Profile"},
        {32, "CODECURN", Txt, 3, 0, "Currency Code"},
        {34, "SWBALFWD", YN, 0, 0, "Balance Forward"},
        {35, "CODETERM", Txt, 6, 0, "Terms Code"},
        {36, "CODETAXGRP", Txt, 12, 0, "Tax Group"},
        {41, "PRICLIST", Txt, 6, 0, "Price List"},
        {42, "CUSTTYPE", I16, 0, 0, "Customer Type"},
        {43, "AMTCRLIMT", Dec, 15, 3, "Credit Limit"},
        {44, "AMTBALDUET", Dec, 15, 3, "Balance Due"},
        {47, "CODESLSP1", Txt, 8, 0, "Salesperson 1"},
        {48, "CODESLSP2", Txt, 8, 0, "Salesperson 2"},
        {49, "CODESLSP3", Txt, 8, 0, "Salesperson 3"},
        {50, "CODESLSP4", Txt, 8, 0, "Salesperson 4"},
        {51, "CODESLSP5", Txt, 8, 0, "Salesperson 5"},
        {52, "LOCATION", Txt, 6, 0, "Location"},
        {53, "SHPVIACODE", Txt, 6, 0, "Ship Via"},
        {54, "PAYMCODE", Txt, 12, 0, "Payment Code"},
        {128, "EMAIL1", Txt, 50, 0, "E-mail"},
        {129, "EMAIL2", Txt, 50, 0, "Contact's E-mail"},
        {141, "CTACPHONE", Txt, 30, 0, "Contact's Phone"},
        {142, "CTACFAX", Txt, 30, 0, "Contact's Fax"},
    });
    // The column holds the number and the list gives its text: 0 reads as Base, 3 as C.
    view.List("CUSTTYPE", {{0, "Base"}, {1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
    // The 12 in the mask repeats the column's size of 12, so the two must change together.
    view.Mask("IDCUST", "%-12C");
    // Callers can pick an order by its place in this chain: 0 is the customer number, 1 the name,
    // 5 the national account. A new order belongs at the end, or the later ones shift. Names,
    // groups and postal codes can repeat, so each further order ends with IDCUST to tell such
    // customers apart.
    view.Key({"IDCUST"})
        .Key({"NAMECUST", "IDCUST"})
        .Key({"IDGRP", "IDCUST"})
        .Key({"TEXTSNAM", "IDCUST"})
        .Key({"CODEPSTL", "IDCUST"})
        .Key({"IDNATACCT", "IDCUST"});
    catalogue.Add(view.Build());
}

// Several addresses per customer. Columns that match the customer's do not always share its number
// or name: the tax group is field 23 here and 36 there, and the ship-via code is SHIPVIA here but
// SHPVIACODE there.
void AddShipToLocations(Catalogue& catalogue) {
    ViewBuilder view("AR0023", "ARCSP", "A/R Ship-To Locations");
    view.Fields({
        {1, "IDCUST", Txt, 12, 0, "Customer Number"},
        {2, "IDCUSTSHPT", Txt, 6, 0, "Ship-To Location Code"},
        {3, "SWACTV", YN, 0, 0, "Active"},
        {4, "DATEINAC", Dat, 0, 0, "Inactive Date"},
        {5, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {7, "NAMELOCN", Txt, 60, 0, "Location Name"},
        {8, "TEXTSTRE1", Txt, 60, 0, "Address Line 1"},
        {9, "TEXTSTRE2", Txt, 60, 0, "Address Line 2"},
        {10, "TEXTSTRE3", Txt, 60, 0, "Address Line 3"},
        {11, "TEXTSTRE4", Txt, 60, 0, "Address Line 4"},
        {12, "NAMECITY", Txt, 30, 0, "City"},
        {13, "CODESTTE", Txt, 30, 0, "State/Prov."},
        {14, "CODEPSTL", Txt, 20, 0, "Zip/Postal Code"},
        {15, "CODECTRY", Txt, 30, 0, "Country"},
        {16, "NAMECTAC", Txt, 60, 0, "Contact Name"},
        {17, "TEXTPHON1", Txt, 30, 0, "Phone Number"},
        {18, "TEXTPHON2", Txt, 30, 0, "Fax Number"},
        {19, "CODETERR", Txt, 6, 0, "Territory Code"},
        {20, "LOCATION", Txt, 6, 0, "Location"},
        {21, "SHIPVIA", Txt, 6, 0, "Ship Via"},
        {22, "PRICLIST", Txt, 6, 0, "Price List"},
        {23, "CODETAXGRP", Txt, 12, 0, "Tax Group"},
        {56, "EMAIL", Txt, 50, 0, "E-mail"},
        {57, "CTACPHONE", Txt, 30, 0, "Contact's Phone"},
        {58, "CTACFAX", Txt, 30, 0, "Contact's Fax"},
        {59, "CTACEMAIL", Txt, 50, 0, "Contact's E-mail"},
    });
    // Two customers may use the same location code, so it takes both columns to identify a record.
    // Order 0 reads one customer's locations together; order 1 brings together the customers that
    // use one code.
    view.Key({"IDCUST", "IDCUSTSHPT"}).Key({"IDCUSTSHPT", "IDCUST"});
    catalogue.Add(view.Build());
}

void AddOptionalFieldViews(Catalogue& catalogue) {
    ViewBuilder values("AR0400", "ARCUSO", "A/R Customer Optional Field Values");
    // The argument 2 is the number that follows the customer row's 1. The shared rows also bring
    // the OPTFIELD column that the key below names.
    values.Fields({{1, "IDCUST", Txt, 12, 0, "Customer Number"}}).Fields(OptionalFieldValueRows(2));
    values.Key({"IDCUST", "OPTFIELD"});
    catalogue.Add(values.Build());
    // InertView returns a finished definition in one call, so it goes straight to Add without a
    // builder.
    catalogue.Add(InertView("AR0411", "ARNATO", "A/R National Account Optional Field Values",
                            {{1, "IDNATACCT", Txt, 12, 0, "National Account"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}}));

    ViewBuilder setup("AR0500", "AROFD", "A/R Optional Field Set-up");
    // LOCATION is a 16-bit number in this view, while the customer and ship-to views have a text
    // column of the same name. DEFVAL is text of 60 characters whatever TYPE holds.
    setup.Fields({
        {1, "LOCATION", I16, 0, 0, "Location"},
        {2, "OPTFIELD", Txt, 12, 0, "Optional Field"},
        {4, "DEFVAL", Txt, 60, 0, "Default Value"},
        {5, "TYPE", I16, 0, 0, "Type"},
        {6, "LENGTH", I16, 0, 0, "Length"},
        {7, "DECIMALS", I16, 0, 0, "Decimals"},
        {8, "REQUIRED", YN, 0, 0, "Required"},
        {43, "FDESC", Txt, 60, 0, "Optional Field Description"},
    });
    // The same optional field can be set up once for each LOCATION value, with its own default and
    // its own required flag.
    setup.Key({"LOCATION", "OPTFIELD"});
    catalogue.Add(setup.Build());
}

// Two option tables with the same key column, of which just the fields listed are described. In
// the second, the numbers 2 to 61 have no field, yet RETAINAGE must still be found as number 62.
void AddOptions(Catalogue& catalogue) {
    ViewBuilder options("AR0001", "AROPT1", "A/R Options");
    options.Fields(
        {{1, "OPTIONID", Txt, 6, 0, "Options Key"}, {6, "SWMULTCURN", YN, 0, 0, "Multicurrency"}});
    catalogue.Add(options.Key({"OPTIONID"}).Build());
    ViewBuilder more("AR0002", "AROPT2", "A/R Processing Options");
    more.Fields({{1, "OPTIONID", Txt, 6, 0, "Options Key"},
                 {62, "RETAINAGE", I16, 0, 0, "Retainage Accounting"}});
    catalogue.Add(more.Key({"OPTIONID"}).Build());
}

// The first six tables fit CodeTable; salespersons and national accounts number their columns
// differently and are written out in full.
void AddSetupCodes(Catalogue& catalogue) {
    catalogue.Add(CodeTable("AR0012", "ARBCC", "A/R Billing Cycles", "IDBILLCYCL", 6,
                            {{6, "FREQINVC", I16, 0, 0, "Frequency"}}));
    // The extra row keeps its platform number 11, which leaves 6 to 10 without a field.
    catalogue.Add(CodeTable("AR0013", "ARRAS", "A/R Account Sets", "IDACCTSET", 6,
                            {{11, "CURNCODE", Txt, 3, 0, "Currency Code"}}));
    catalogue.Add(CodeTable("AR0014", "ARDST", "A/R Distribution Codes", "IDDIST", 6));
    catalogue.Add(CodeTable("AR0016", "ARRTA", "A/R Terms", "CODETERM", 6,
                            {{6, "CNTDUEDAYS", I16, 0, 0, "Number of Days"}}));
    catalogue.Add(CodeTable("AR0020", "ARSVC", "A/R Interest Profiles", "IDSVCCHRG", 6));
    catalogue.Add(CodeTable("AR0025", "ARGRO", "A/R Customer Groups", "IDGRP", 6));

    // CodeTable does not fit here: number 2 is the active flag instead of a description, and the
    // name comes last, as field 6.
    ViewBuilder salespersons("AR0018", "ARSAP", "A/R Salespersons");
    salespersons.Fields({
        {1, "CODESLSP", Txt, 8, 0, "Salesperson Code"},
        {2, "SWACTV", YN, 0, 0, "Active"},
        {3, "DATEINAC", Dat, 0, 0, "Inactive Date"},
        {4, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {5, "CODEEMPL", Txt, 15, 0, "Employee Number"},
        {6, "NAMEEMPL", Txt, 60, 0, "Salesperson Name"},
    });
    catalogue.Add(salespersons.Key({"CODESLSP"}).Build());

    // The active flag is field 3 and the name field 10. IDNATACCT has the same size of 12 as the
    // customer's column, so a customer's value can be looked up here.
    ViewBuilder national("AR0028", "ARNAT", "A/R National Accounts");
    national.Fields({
        {1, "IDNATACCT", Txt, 12, 0, "National Account"},
        {2, "IDGRP", Txt, 6, 0, "Group Code"},
        {3, "SWACTV", YN, 0, 0, "Active"},
        {6, "SWHOLD", YN, 0, 0, "On Hold"},
        {10, "NAMEACCT", Txt, 60, 0, "National Account Name"},
        {27, "CODECURN", Txt, 3, 0, "Currency Code"},
        {30, "AMTCRLIMT", Dec, 15, 3, "Credit Limit"},
    });
    catalogue.Add(national.Key({"IDNATACCT"}).Build());
}

}  // namespace

// Call this only while the catalogue is being built. The catalogue keeps its views in a vector,
// and growing that vector can move them, so a pointer to a view should not be held across these
// calls.
void AddReceivablesViews(Catalogue& catalogue) {
    AddCustomers(catalogue);
    AddShipToLocations(catalogue);
    AddReceiptViews(catalogue);
    AddOptionalFieldViews(catalogue);
    AddOptions(catalogue);
    AddSetupCodes(catalogue);
}

}  // namespace platform::store
