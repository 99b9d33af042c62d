#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "frame/FrameFakes.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/ViewRules.h"
#include "screens/deleteitems/DeleteApplication.h"
#include "testsupport/ScratchFolder.h"

namespace qz::testing {

// Writes a rule file into a folder.
inline void WriteRuleFile(const std::filesystem::path& folder, const std::string& name,
                          const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
}

// A version file with one grouping element holding a table per (table, column) pair.
inline std::string VersionFile(const std::vector<std::pair<std::string, std::string>>& tables) {
    std::string text = "<rules>\n  <group>\n";
    for (const auto& [table, column] : tables) {
        text += "    <table><name>" + table + "</name><field>" + column + "</field></table>\n";
    }
    return text + "  </group>\n</rules>\n";
}

// An applications file with one checked entry per selector.
inline std::string ApplicationsFile(const std::vector<std::string>& selectors) {
    std::string text = "<applications>\n";
    for (const std::string& selector : selectors) {
        text += "  <application><selector>" + selector + "</selector></application>\n";
    }
    return text + "</applications>\n";
}

// A company database with the whole catalogue's schema and the business rules, in a scratch
// folder, reached through an AccpacConnection whose read/write link opens its views; dbLink
// is open on it.
class CompanyFixture : public ::testing::Test {
  protected:
    struct Link : FakeLink {
        Link(const std::string& path, const platform::store::RuleRegistry& rules)
            : db(path, platform::store::OpenMode::Create), company(db, errors, &rules) {}
        platform::ui::ViewOpener ViewOpener() override {
            return [this](const std::string& viewId) { return company.OpenView(viewId); };
        }
        platform::store::Database db;
        platform::ErrorStack errors;
        platform::store::CompanyDatabase company;
    };

    void SetUp() override {
        platform::business::RegisterBusinessRules(viewRules);
        link = std::make_shared<Link>(CompanyPath(), viewRules);
        platform::store::CreateSchema(link->db, platform::store::Catalogue::Instance());
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(fakes.managers->session);
        connection->SetCompanyDBLinkRW(link);
        ASSERT_TRUE(dbLink.OPEN_(*connection));
    }

    // The company database: a new one in the scratch folder unless a test gives another.
    virtual std::string CompanyPath() { return (dir / "company.db").string(); }
    void Exec(const std::string& sql) { link->db.Exec(sql); }
    int Count(const std::string& sql) {
        platform::store::Statement query = link->db.Prepare(sql);
        return query.Step() ? static_cast<int>(query.Column(0).ToInt64()) : -1;
    }
    void AddItem(const std::string& item, const std::string& formatted) {
        Exec("INSERT INTO ICITEM (ITEMNO, FMTITEMNO) VALUES ('" + item + "', '" + formatted + "')");
    }

    testsupport::ScratchFolder dir;
    FakePlatform fakes;
    platform::store::RuleRegistry viewRules;
    std::shared_ptr<Link> link;
    std::unique_ptr<AccpacConnection> connection;
    DBLink dbLink;
};

}  // namespace qz::testing
