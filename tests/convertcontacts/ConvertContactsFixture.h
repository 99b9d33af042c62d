/*
 * Gives each test a new company database in a scratch folder, with helpers to fill and read it.
 * Exec, Column and One work on the database directly and so bypass the views and their rules,
 * while Open and QueryOpener go through the company. RecordingSql stands in front of another
 * ContactSql, notes each statement and passes it on unless a count is set to fail.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"
#include "platform/store/ViewRights.h"
#include "screens/convertcontacts/ContactSql.h"
#include "testsupport/ScratchFolder.h"

namespace convertcontactstest {

using namespace platform;
using namespace platform::store;
using namespace qz;

// A company database with the CRM, customer and vendor views and their rules.
class CompanyFixture : public ::testing::Test {
  protected:
    // The order matters: the schema needs the open database, WrapRules needs the registered rules
    // to replace, and the company receives the rules only after that.
    void SetUp() override {
        db_.Open((scratch_.Path() / "company.db").string(), OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        business::RegisterBusinessRules(rules_);
        WrapRules();
        company_ = std::make_unique<CompanyDatabase>(db_, errors, &rules_);
    }
    // The company works on db_, so it goes before the database is closed.
    void TearDown() override {
        company_.reset();
        db_.Close();
    }

    // Replaces the rules of a view before the company opens (testsupport::WrapViewRules).
    virtual void WrapRules() {}

    std::unique_ptr<View> Open(const std::string& viewId) { return company_->OpenView(viewId); }
    QueryViewContactSql::Opener QueryOpener() {
        // Each call opens another query view. The function holds the fixture's pointer, so it must
        // not be used after the fixture is gone.
        return [this] { return company_->OpenView(CompanyDatabase::kQueryViewId); };
    }

    // The values are bound to the question marks in order; a statement without values skips the
    // binding.
    void Exec(const std::string& sql, const std::vector<Variant>& values = {}) {
        Statement statement = db_.Prepare(sql);
        if (!values.empty()) statement.BindAll(values);
        statement.Run();
    }
    // The first column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        Statement statement = db_.Prepare(sql);
        std::vector<std::string> values;
        while (statement.Step()) values.push_back(statement.Column(0).ToText());
        return values;
    }
    std::string One(const std::string& sql) {
        std::vector<std::string> values = Column(sql);
        // The marker tells a query that found no row from one that found an empty text.
        return values.empty() ? std::string("<none>") : values.front();
    }

    // Sets just the number and the name; the other columns keep their schema defaults. AddVendor
    // does the same for vendors.
    void AddCustomer(const std::string& id) {
        Exec("INSERT INTO ARCUS (IDCUST, NAMECUST) VALUES (?, ?)", {id, "Customer " + id});
    }
    void AddVendor(const std::string& id) {
        Exec("INSERT INTO APVEN (VENDORID, VENDNAME) VALUES (?, ?)", {id, "Vendor " + id});
    }
    void AddCrmContact(const std::string& id) {
        Exec("INSERT INTO MTCONC (CONTACTID, ACTIVE) VALUES (?, 1)", {id});
    }
    // A test names only the fields it cares about. An empty crmId is stored as an empty IDCONTACT,
    // as for a contact not yet linked to the CRM.
    struct Contact {
        std::string parent;
        std::int32_t number = 1;
        std::string last;
        std::string first;
        std::string email;
        bool inactive = false;
        std::int32_t added = 0;
        std::int32_t maintained = 0;
        std::string crmId;
    };
    void AddContact(const std::string& table, const Contact& c) {
        // Any table other than QZCUSCT is taken as a vendor table. Names of tables and columns
        // cannot be bound as values, so they are joined into the statement.
        const std::string parentColumn = table == "QZCUSCT" ? "IDCUST" : "VENDORID";
        Exec("INSERT INTO " + table + " (" + parentColumn +
                 ", CONTACTNO, LASTNAME, FIRSTNAME, EMAIL, INACTIVE, DATEADDED, DATELASTMN, "
                 "IDCONTACT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {c.parent, c.number, c.last, c.first, c.email, std::int32_t{c.inactive ? 1 : 0},
              c.added, c.maintained, c.crmId});
    }

    testsupport::ScratchFolder scratch_;
    Database db_;
    RuleRegistry rules_;
    RuleRegistry kept_;
    ErrorStack errors;
    std::unique_ptr<CompanyDatabase> company_;
};

// ContactSql that records what runs and can fail its counts.
class RecordingSql : public ContactSql {
  public:
    // The inner object is not owned and must outlive this one.
    explicit RecordingSql(ContactSql& inner) : inner_(inner) {}
    // The statement is noted before the failure is decided, so failed counts are recorded too. A
    // forced failure returns no value and does not reach the inner object.
    std::optional<std::int32_t> Count(const std::string& statement) override {
        counts.push_back(statement);
        if (failCounts) return std::nullopt;
        return inner_.Count(statement);
    }
    // failCounts has no influence here. Both lists grow together, so runValues[i] holds the values
    // of runs[i], whether or not the run succeeds.
    bool Run(const std::string& statement, const std::vector<std::string>& values) override {
        runs.push_back(statement);
        runValues.push_back(values);
        return inner_.Run(statement, values);
    }

    bool failCounts = false;
    std::vector<std::string> counts;
    std::vector<std::string> runs;
    std::vector<std::vector<std::string>> runValues;

  private:
    ContactSql& inner_;
};

}  // namespace convertcontactstest
