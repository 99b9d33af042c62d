/*
 * Builds a small company database in a scratch folder and works on it as a desktop would, for
 * tests of order, shipment and invoice views. The test fixture writes rows and reads results over
 * its own connection, whereas a Desk goes through composed views with business rules on a second
 * connection to the same file. A shipment runs through StartShipment, then ShipAll or SetQuantity,
 * then InsertShipment; InvoiceShipment takes a shipment number after that. The tables must exist
 * before the Desk is made, and the Desk goes before the fixture's connection closes.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/base/ErrorStack.h"
#include "platform/base/PlatformError.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/TableWriter.h"
#include "platform/store/View.h"
#include "testsupport/ScratchFolder.h"

namespace businesstest {

using namespace platform;
using namespace platform::store;
using platform::business::ApprovalResult;
using platform::business::BusinessServices;
using Values = std::map<std::string, Variant>;

// The text must be a valid decimal, because the parsed result is dereferenced at once.
inline Decimal Dec(const char* text) { return *Decimal::Parse(text); }

// Accepts BOSS with the password "Secret1" and nobody else.
inline ApprovalResult FakeApprover(const std::string& user, const std::string& password) {
    if (user == "BOSS" && password == "Secret1") return {true, ""};
    return {false, "The password of " + user + " is not valid."};
}

// One desktop: its own connection to the company database, error stack, rules and the shipment
// and invoice view sets composed as the screen composes them.
class Desk {
  public:
    explicit Desk(const std::string& path, BusinessServices services = {&FakeApprover})
        : db_(path, OpenMode::ReadWrite), company_(db_, errors, &rules_) {
        // The registry is filled before the first view is opened, so the views below are opened
        // with the rules in place.
        business::RegisterBusinessRules(rules_, services);
        shipment = company_.OpenView("OE0692");
        shipmentLines = company_.OpenView("OE0691");
        invoice = company_.OpenView("OE0420");
        invoiceLines = company_.OpenView("OE0400");
        // Header and lines are composed with each other in both directions. The lists go by
        // position: the partner stands first, and the places not used here stay null.
        shipment->Compose({shipmentLines.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        shipmentLines->Compose(
            {shipment.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        invoice->Compose({invoiceLines.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        invoiceLines->Compose({invoice.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    }

    static void Put(View& view, int field, const Variant& value) {
        view.GetFields().ByNumber(field).Put(value);
    }
    static Variant Get(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }

    // RecordClear, RecordGenerate, order number, 455 = 1, 433 = 0, Process.
    void StartShipment(const std::string& order) {
        shipment->RecordClear();
        shipment->RecordGenerate(false);
        Put(*shipment, 3, order);
        Put(*shipment, 455, 1);
        Put(*shipment, 433, 0);
        shipment->Process();
    }
    // 433 = 1 and Process: the view fills the quantities to ship.
    void ShipAll() {
        Put(*shipment, 433, 1);
        shipment->Process();
    }
    // Sets the quantity to ship of the line with this order line number.
    void SetQuantity(int orderLine, const char* quantity) {
        // orderLine is matched with ORDLINENUM, the line's number on the order. If no line is
        // found, ASSERT_TRUE returns from this function alone, and the calling test runs on with
        // the failure recorded.
        shipmentLines->RecordClear();
        shipmentLines->Browse("ORDLINENUM = " + std::to_string(orderLine), true);
        ASSERT_TRUE(shipmentLines->Fetch());
        Put(*shipmentLines, 23, quantity);
        shipmentLines->Update();
    }
    void Approve(const std::string& user, const std::string& password, int approver = 61,
                 int pwd = 453, int command = 477) {
        // The approver's field number picks the view: 61 means the shipment, another number the
        // invoice. The three defaults belong to the shipment, so a call for an invoice has to pass
        // all three.
        View& view = approver == 61 ? *shipment : *invoice;
        Put(view, approver, user);
        Put(view, pwd, password);
        Put(view, command, 6);
        view.Process();
    }
    std::string InsertShipment(Date date = 20261210) {
        Put(*shipment, 46, Variant::FromDate(date));
        Put(*shipment, 457, false);
        shipment->Insert();
        return Get(*shipment, 2).ToText();
    }
    std::string InvoiceShipment(const std::string& shipmentNumber, Date date = 20261211) {
        invoice->RecordClear();
        invoice->RecordGenerate(false);
        Put(*invoice, 188, shipmentNumber);
        Put(*invoice, 230, 1);
        invoice->Process();
        // The date is put after Process, so Insert sees the caller's date whatever Process left in
        // field 47.
        Put(*invoice, 47, Variant::FromDate(date));
        invoice->Insert();
        return Get(*invoice, 191).ToText();
    }
    bool ErrorsMention(const std::string& text) const {
        for (const auto& entry : errors.Entries()) {
            if (entry.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Database& Db() { return db_; }
    // Another view of this desk's company, with the rules.
    std::unique_ptr<View> Open(const std::string& viewId) { return company_.OpenView(viewId); }

    ErrorStack errors;
    std::unique_ptr<View> shipment, shipmentLines, invoice, invoiceLines;

  private:
    // Members are built in the order they are declared, so db_ and rules_, like errors above,
    // exist by the time company_ is given them. Moving company_ up would hand it members not yet
    // built.
    Database db_;
    RuleRegistry rules_;
    CompanyDatabase company_;
};

// A company database with one customer and order ORD1: item A (10 at 2.50), item B (4 at 10),
// and a miscellaneous charge of 15.
class OrderEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = (dir_ / "company.db").string();
        // The file, its tables and its rows are made first. The Desk comes last because it opens
        // the same file without creating anything.
        db_.Open(path_, OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        Insert("AR0024", {{"IDCUST", "C1"}, {"NAMECUST", "Customer One"}, {"SWACTV", 1}});
        AddOrder(1, "ORD1", {});
        AddLine(1, 1, 1, "A", "10", "2.5");
        AddLine(1, 2, 1, "B", "4", "10");
        // A charge is line type 2: no item, quantity and price 0, and its 15 in EXTINVMISC, which
        // stays 0 on the item lines.
        AddLine(1, 3, 2, "", "0", "0", "15");
        desk = std::make_unique<Desk>(path_);
    }
    void TearDown() override {
        // The desk's connection is closed before the fixture's own, and both before the scratch
        // folder is destroyed.
        desk.reset();
        db_.Close();
    }

    void Insert(const std::string& viewId, const Values& values) {
        // The row goes straight into the table over the fixture's connection, without a view and
        // its rules. The catalogue must know viewId, since the entry found is dereferenced.
        InsertRow(db_, *Catalogue::Instance().Find(viewId), values);
    }
    void AddOrder(int uniq, const std::string& number, Values extra) {
        Values values = {{"ORDUNIQ", uniq},
                         {"ORDNUMBER", number},
                         {"CUSTOMER", "C1"},
                         {"TYPE", 1},
                         {"ORDDATE", Variant::FromDate(20261201)},
                         {"COMPLETE", 1}};
        // A value in extra replaces the default of the same name or adds a column: {"TYPE", 2}
        // would turn the 1 above into 2.
        for (auto& [name, value] : extra) values[name] = value;
        Insert("OE0520", values);
    }
    void AddLine(int uniq, int line, int type, const char* item, const char* qty, const char* price,
                 const char* amount = "0") {
        Insert("OE0500", {{"ORDUNIQ", uniq},
                          {"LINENUM", line},
                          {"LINETYPE", type},
                          {"ITEM", item},
                          {"QTYORDERED", Dec(qty)},
                          {"UNITPRICE", Dec(price)},
                          {"EXTINVMISC", Dec(amount)},
                          {"LOCATION", "WH1"}});
    }
    void Exec(const std::string& sql) { db_.Exec(sql); }
    // The first column of the first row of a query on the fixture's own connection.
    Variant Scalar(const std::string& sql) {
        Statement query = db_.Prepare(sql);
        // A query without rows gives an empty Variant and not an error.
        return query.Step() ? query.Column(0) : Variant();
    }
    Decimal OrderLine(int line, const std::string& column) {
        return Scalar("SELECT " + column +
                      " FROM OEORDD WHERE ORDUNIQ = 1 AND LINENUM = " + std::to_string(line))
            .ToDecimal();
    }

    // Declared first so that it outlives the connections, as members are destroyed in reverse
    // order. dir_ takes its path from it while being built and must stay below it.
    testsupport::ScratchFolder scratch_{"qzbusiness-"};
    std::filesystem::path dir_ = scratch_.Path();
    std::string path_;
    Database db_;  // the fixture's connection: writes the data, checks the outcome
    std::unique_ptr<Desk> desk;
};

}  // namespace businesstest
