/*
 * Prepares one template installation per test program and gives each test its own copy of it.
 * Template's constructor fills the system database and creates the company schema, and Root()
 * hands out the folder where both lie. ErpTest copies that folder into its own scratch folder, so
 * rows a test changes or tables it drops do not reach the next test. SignOn() and OpenSession()
 * then use the copy through the same registry and manager classes that the tests check.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/Session.h"
#include "platform/erp/SessionManager.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "testsupport/ScratchFolder.h"

namespace erptest {

using namespace platform;
using namespace platform::erp;
namespace fs = std::filesystem;

inline constexpr const char* kCompany = "SAMLTD";
inline constexpr const char* kPassword = "Secret-1";

// An installation with one company (SAMLTD, security on, multicurrency) and three users of
// password kPassword: ADMIN holds "**ADMIN**", CLERK only "QZDELOE", APPR the credit right.
// Hashing is slow on purpose, so the users are made once and the installation is copied
// for each test.
class Template {
  public:
    // The static is built on the first call and lives until the program ends, so the returned
    // reference stays valid for later tests. If the constructor throws, the next call tries again.
    static const std::string& Root() {
        static Template instance;
        return instance.root_;
    }

  private:
    Template() {
        Installation installation(folder_.Path());
        fs::create_directories(installation.CompanyFolder(kCompany));
        store::Database system(installation.SystemDatabasePath(), store::OpenMode::Create);
        system.Exec("PRAGMA synchronous = OFF");  // a scratch file: no need to wait for the disk
        CreateSystemTables(system);
        // SessionTest reads this back as major 7, minor 1, third 0 and level code 3.
        SetSystemVersion(system, {7, 1, 0, 3});
        SaveOrganization(system, {kCompany, "Sample Company Ltd.", true, true, "USD"});
        // PM is listed but not active, the case where ModuleTest must answer 1 although the row
        // exists.
        SetActiveApplications(system, kCompany,
                              {{"CS", "61A", "CS", true},
                               {"OE", "61A", "OE", true},
                               {"IC", "61A", "IC", true},
                               {"AS", "61A", "AS", true},
                               {"PM", "60A", "PM", false},
                               {"QZ", "61A", "QZ", true}});
        // ADMIN must exist before the insert below: with no such row its SELECT would yield
        // nothing and add no users, without an error. Copying the hash works only while it does
        // not depend on the user id.
        AddUser(system, "ADMIN", "Administrator", kPassword);
        // Same password, so the others take ADMIN's hash (one slow hash instead of three).
        system.Exec(
            "INSERT INTO SYUSER (USERID, NAME, PWHASH, LANGUAGE) SELECT 'CLERK', 'Order Clerk', "
            "PWHASH, 'ENG' FROM SYUSER WHERE USERID = 'ADMIN'; "
            "INSERT INTO SYUSER (USERID, NAME, PWHASH, LANGUAGE) SELECT 'APPR', 'Approver', "
            "PWHASH, 'FRA' FROM SYUSER WHERE USERID = 'ADMIN'");
        // Rights take two steps: a user gets a profile per company and application, and the
        // profile gets resources per application and version.
        AssignProfile(system, "ADMIN", kCompany, "CS", "ADMINS");
        GrantResource(system, "CS", "61A", "ADMINS", "**ADMIN**");
        AssignProfile(system, "CLERK", kCompany, "QZ", "CLERKS");
        GrantResource(system, "QZ", "61A", "CLERKS", "QZDELOE");
        GrantResource(system, "QZ", "60A", "CLERKS", "QZSTOCKR");
        AssignProfile(system, "APPR", kCompany, "OE", "APPROVE");
        GrantResource(system, "OE", "61A", "APPROVE", "OECREDIT");
        RegisterUI(system, {"OE1100", "AccpacOE1100UICtrl", "oe1100.ocx"});
        system.Close();
        store::Database company(installation.CompanyDatabasePath(kCompany),
                                store::OpenMode::Create);
        company.Exec("PRAGMA synchronous = OFF");
        store::CreateSchema(company, store::Catalogue::Instance());
    }

    testsupport::ScratchFolder folder_{"qzerp-"};
    // Must stay declared after folder_, since members are initialised in declaration order and
    // this one reads it.
    std::string root_ = folder_.Path().string();
};

// A fresh copy of the template installation.
class ErpTest : public ::testing::Test {
  protected:
    ErpTest() : installation_(folder_.Path()) {
        // The target folder already exists, so the contents of the template go straight into it.
        // Without an overwrite option the copy throws if a file of the same name is there.
        fs::copy(Template::Root(), folder_.Path(), fs::copy_options::recursive);
    }

    store::Database SystemDb() { return OpenSystemDatabase(installation_); }

    // The date is a yyyymmdd number, here 17 December 2026.
    SignOnTicket SignOn(const std::string& user) {
        return SignOnRegistry(installation_).SignOn(kCompany, user, kPassword, 20261217);
    }

    std::shared_ptr<Session> OpenSession(const std::string& user,
                                         const std::string& program = "QZ6101") {
        SignOnTicket ticket = SignOn(user);
        SessionManager manager(installation_);
        // The session takes over these four values, so they are set before CreateSession.
        manager.SetAppID("QZ");
        manager.SetAppVersion("61A");
        manager.SetProgramName(program);
        manager.SetServerName("server");
        return manager.CreateSession(ticket.objectHandle, ticket.signonId);
    }

    // Declared before installation_, whose initialiser needs the path.
    testsupport::ScratchFolder folder_{"qzerp-"};
    Installation installation_;
};

}  // namespace erptest
