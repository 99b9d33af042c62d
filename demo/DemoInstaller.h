#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/Database.h"

namespace demo {

struct DemoOptions {
    std::string root;  // the installation's root folder
    int scale = 0;     // orders to write; 0 takes kDefaultOrders
};

struct DemoSummary {
    std::string root;
    std::string systemDatabase;
    std::string companyDatabase;
    int orders = 0;
    std::vector<std::pair<std::string, std::int64_t>> companyRows;  // table, rows
    std::vector<std::pair<std::string, std::int64_t>> systemRows;
};

// Writes a complete demo installation under one root folder:
//   <root>/registry.qzr, settings files  folders named relative to the root (DemoSettings.h)
//   <root>/Programs/Runtime, <root>/Programs/QZ61A
//   <root>/Programs/QZ61A/Resources      the project's string resources (resources/)
//   <root>/Programs/QZ61A/DeleteItemsXML Delete Items' where-used rules (demo/DeleteItemsXML)
//   <root>/SharedData/COMPANY
//   <root>/SharedData/SYSTEM.db                 system database (SeedSystemDatabase: company,
//                                                applications, users with DemoPassword())
//   <root>/SharedData/Company/SAMLTD/SAMLTD.db   company database with the sample data
//   <root>/QZDEMO.txt                            marks the folder as a demo installation
// The installation is built in a new folder beside the root and moved into place at the end,
// so a failure leaves nothing behind. An existing root must be empty or a previous demo
// installation (it holds QZDEMO.txt), which is replaced. Failures throw PlatformError with a
// message for the user; nothing is written then.
class DemoInstaller {
  public:
    static constexpr const char* kCompanyId = "SAMLTD";
    static constexpr const char* kCompanyName = "Sample Company Ltd.";
    static constexpr const char* kMarkerFile = "QZDEMO.txt";
    static constexpr int kDefaultOrders = 200;
    static constexpr int kMaxOrders = 1000000;
    static constexpr std::uint64_t kSeed = 0x5A4D4C5444454D4FULL;

    explicit DemoInstaller(DemoOptions options);

    DemoSummary Install();

  private:
    using RowCounts = std::vector<std::pair<std::string, std::int64_t>>;

    void CheckTarget() const;
    std::string MakeStagingFolder() const;
    DemoSummary WriteInto(const std::string& folder);
    RowCounts WriteCompany(const std::string& path);
    RowCounts WriteSystem(const std::string& path);
    void CopyResources(const std::string& folder) const;
    void CopyDeleteItemsRules(const std::string& folder) const;
    void MoveIntoPlace(const std::string& staging) const;

    DemoOptions options_;
    std::filesystem::path root_;  // absolute, without a trailing separator
};

// Rows per table of the database, tables by name.
std::vector<std::pair<std::string, std::int64_t>> CountRows(platform::store::Database& db);

}  // namespace demo
