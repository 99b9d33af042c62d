/*
 * Defines the CRM contact views, their optional field set-up, and the tables that tie contacts to
 * customers and vendors. SourceContacts and ContactLink each describe one table shape and are
 * called twice, with the parent's key row as the main difference. AddCrmViews builds those two
 * parent rows once and passes them to both, so that a parent's key column is the same in its
 * contact and its link table.
 */
#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// Shared by the contact's own key, its optional field values and the link records, so that an id
// fits wherever it is stored. The contact mask repeats the 24 as text and has to be changed with
// it.
constexpr int kContactIdSize = 24;

void AddCrmContacts(Catalogue& catalogue) {
    ViewBuilder contacts("MT0100", "MTCONC", "CRM Contacts");
    contacts.Fields({
        {1, "CONTACTID", Txt, kContactIdSize, 0, "Contact ID"},
        {2, "DATECRTD", Dat, 0, 0, "Date Created"},
        {3, "ACTIVE", YN, 0, 0, "Active"},
        {4, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {5, "LASTNAME", Txt, 30, 0, "Last Name"},
        {6, "FIRSTNAME", Txt, 30, 0, "First Name"},
        {7, "SALUTATION", Txt, 10, 0, "Salutation"},
        {8, "TITLE", Txt, 60, 0, "Title"},
        {9, "TEXTPHON1", Txt, 30, 0, "Office Phone"},
        {10, "TEXTPHON2", Txt, 30, 0, "Mobile Phone"},
        {11, "TEXTPHON3", Txt, 30, 0, "Other Phone"},
        {12, "EMAIL", Txt, 50, 0, "E-mail"},
        {13, "COMMENT1", Txt, 250, 0, "Comment"},
    });
    contacts.Mask("CONTACTID", "%-24C");
    // People can share a name, so the order by name ends with the contact id.
    contacts.Key({"CONTACTID"}).Key({"LASTNAME", "FIRSTNAME", "CONTACTID"}).Composes({"MT0110"});
    // The flag is set on the finished definition, and this has to happen before the definition is
    // moved into the catalogue. It lets a plain SQL UPDATE from the query view change this table's
    // columns, for users who may modify the view.
    ViewDef def = contacts.Build();
    def.sqlColumnUpdates = true;
    catalogue.Add(std::move(def));
    catalogue.Add(InertView("MT0110", "MTCONCO", "CRM Contact Optional Field Values",
                            {{1, "CONTACTID", Txt, kContactIdSize, 0, "Contact ID"},
                             {2, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                            "MT0100", {"MT0100"}));

    // A header and detail pair: one record per set-up number here, and one per optional field
    // under it in MT0405. Each names the other by id.
    ViewBuilder setup("MT0410", "MTOFH", "CRM Optional Field Set-up");
    setup.Fields(
        {{1, "SETUPID", I16, 0, 0, "Set-up Number"}, {2, "DESC", Txt, 60, 0, "Description"}});
    catalogue.Add(setup.Key({"SETUPID"}).Composes({"MT0405"}).Build());
    ViewBuilder fields("MT0405", "MTOFD", "CRM Optional Field Set-up Details");
    // The details repeat SETUPID as field 1 because their key must start with the header's primary
    // key.
    fields.Fields({{1, "SETUPID", I16, 0, 0, "Set-up Number"},
                   {2, "OPTFIELD", Txt, 12, 0, "Optional Field"},
                   {3, "FDESC", Txt, 60, 0, "Description"},
                   {9, "DEFVALSET", YN, 0, 0, "Default Value Set"},
                   {10, "REQUIRED", YN, 0, 0, "Required"},
                   {11, "AUTOINSERT", YN, 0, 0, "Inserted Automatically"}});
    catalogue.Add(
        fields.Key({"SETUPID", "OPTFIELD"}).Header("MT0410").Composes({"MT0410"}).Build());
}

// The product family's contacts of a customer or a vendor: the parent's number, the contact's
// number under it, and the CRM contact id once converted (field 15).
ViewDef SourceContacts(const char* viewId, const char* table, const char* description,
                       const FieldRow& parent) {
    ViewBuilder view(viewId, table, description);
    // The parent's row is used as given, so it must carry number 1; the rows below start at 2.
    view.Fields({
        parent,
        {2, "LASTNAME", Txt, 30, 0, "Last Name"},
        {3, "FIRSTNAME", Txt, 30, 0, "First Name"},
        {4, "CONTACTNO", I32, 0, 0, "Contact Number"},
        {5, "TITLE", Txt, 10, 0, "Title"},
        {6, "POSITION", Txt, 60, 0, "Position"},
        {7, "PHOFFICE", Txt, 30, 0, "Office Phone"},
        {8, "PHMOBILE", Txt, 30, 0, "Mobile Phone"},
        {9, "PHOTHER", Txt, 30, 0, "Other Phone"},
        {10, "EMAIL", Txt, 50, 0, "E-mail"},
        {11, "NOTES", Txt, 250, 0, "Notes"},
        {12, "DATEADDED", Dat, 0, 0, "Date Added"},
        {13, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {14, "INACTIVE", YN, 0, 0, "Inactive"},
        {15, "IDCONTACT", Txt, 30, 0, "CRM Contact ID"},
    });
    // A contact number is unique only under its parent. The second order goes the other way, from
    // a CRM contact id to its source records; contacts without an id yet share a blank value
    // there, and the parent and number keep them apart.
    view.Key({parent.name, "CONTACTNO"}).Key({"IDCONTACT", parent.name, "CONTACTNO"});
    return view.Build();
}

// The record that links a CRM contact to a customer or a vendor; a detail of the parent view,
// whose current record gives the parent's part of the key.
ViewDef ContactLink(const char* viewId, const char* table, const char* description,
                    const FieldRow& parent, const char* parentView) {
    ViewBuilder view(viewId, table, description);
    view.Fields({parent,
                 {2, "IDCONTACT", Txt, kContactIdSize, 0, "CRM Contact ID"},
                 {3, "PRIMARY", YN, 0, 0, "Primary Contact"}});
    // A contact can be linked once to a given parent but to any number of parents. The parent's
    // column leads the key, as a detail view needs, so parent.name must be the whole primary key
    // of parentView: IDCUST for AR0024.
    view.Key({parent.name, "IDCONTACT"}).Header(parentView).Composes({parentView});
    return view.Build();
}

}  // namespace

void AddCrmViews(Catalogue& catalogue) {
    AddCrmContacts(catalogue);
    // The size of 12 matches the customer number in AR0024, whose current record supplies this
    // part of the link's key.
    const FieldRow customer{1, "IDCUST", Txt, 12, 0, "Customer Number"};
    const FieldRow vendor{1, "VENDORID", Txt, 12, 0, "Vendor Number"};
    // These two name no header view, so they can be read across all parents; the link views below
    // follow their parent's current record.
    catalogue.Add(SourceContacts("QZ0440", "QZCUSCT", "Q/Z Customer Contacts", customer));
    catalogue.Add(SourceContacts("QZ0450", "QZVENCT", "Q/Z Vendor Contacts", vendor));
    catalogue.Add(
        ContactLink("AR0222", "ARCUSCT", "A/R Customer CRM Contacts", customer, "AR0024"));
    catalogue.Add(ContactLink("AP0222", "APVENCT", "A/P Vendor CRM Contacts", vendor, "AP0015"));
}

}  // namespace platform::store
