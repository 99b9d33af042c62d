/*
 * Gives each test a new company database in a temporary directory of its own and removes it
 * afterwards. Tests first put rows straight into the tables with the insert helpers, then run
 * Load, which calculates over cached views and leaves its rows and messages in members for the
 * test to compare. Views are opened on first request and kept by name until TearDown, so the
 * calculation and a test's own checks can share one view or, with a suffixed name, hold separate
 * ones. Composition happens as a side effect of opening the last view of a set.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/TableWriter.h"
#include "platform/store/View.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderDocuments.h"

namespace reordertest {

using namespace platform;
using namespace platform::store;
using namespace qz;
using Values = std::map<std::string, Variant>;

// The text must be a number that Parse accepts, because its result is dereferenced unchecked.
inline Decimal Dec(const char* text) { return *Decimal::Parse(text); }

// A company database with the views of the reorder calculation and of both document sets,
// composed as the screen composes them. Vendors V1, V2 (active) and HOLD (on hold); locations
// WH1 and WH2.
class ReorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qzreorderXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real directory name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        db_.Open((dir_ / "company.db").string(), OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        business::RegisterBusinessRules(rules_);
        // Runs after the standard rules are registered, so an override can replace one, and before
        // the company is given the registry.
        AdjustRules(rules_);
        company_ = std::make_unique<CompanyDatabase>(db_, errors, &rules_);
        for (const char* vendor : {"V1", "V2"})
            Insert("AP0015", {{"VENDORID", vendor}, {"SWACTV", 1}});
        Insert("AP0015", {{"VENDORID", "HOLD"}, {"SWACTV", 1}, {"SWHOLD", 1}});
        for (const char* location : {"WH1", "WH2"}) Insert("IC0370", {{"LOCATION", location}});
    }
    // Goes from user to used: the views before the company that opened them, the company before
    // its database, and the database closed before its directory is deleted.
    void TearDown() override {
        views_.clear();
        company_.reset();
        db_.Close();
        std::filesystem::remove_all(dir_);
    }

    // Lets a test replace the rules of a view before the company opens.
    virtual void AdjustRules(RuleRegistry&) {}

    // Writes through the database and not through a view. The view ID must be in the catalogue,
    // since the result of Find is dereferenced.
    void Insert(const std::string& viewId, const Values& values) {
        InsertRow(db_, *Catalogue::Instance().Find(viewId), values);
    }
    // Gives the first column of the first row, or a default Variant when the query finds no row.
    Variant Scalar(const std::string& sql) {
        Statement query = db_.Prepare(sql);
        return query.Step() ? query.Column(0) : Variant();
    }
    int Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table).ToInt32();
    }

    // An item in EA, vendor type 1, with its item vendor of type 1.
    void AddItem(const std::string& item, const std::string& vendor = "V1",
                 const char* conversion = "1", const char* cost = "2", const char* minimum = "0") {
        Insert("IC0310", {{"ITEMNO", item},
                          {"FMTITEMNO", item},
                          {"DESC", "Item " + item},
                          {"STOCKUNIT", "EA"},
                          {"VENDTYPE", 1}});
        Insert("IC0750", {{"ITEMNO", item}, {"UNIT", "EA"}, {"CONVERSION", 1}});
        // Type 1 here matches the VENDTYPE of the item row above, which makes this vendor the
        // item's own; vendors of other types are added with AddItemVendor.
        AddItemVendor(item, 1, vendor, conversion, cost, minimum);
    }
    void AddItemVendor(const std::string& item, int type, const std::string& vendor,
                       const char* conversion = "1", const char* cost = "2",
                       const char* minimum = "0") {
        Insert("IC0340", {{"ITEMNO", item},
                          {"VENDTYPE", type},
                          {"VENDNUM", vendor},
                          {"VENDITEM", "N-" + item},
                          {"CURRENCY", "USD"},
                          {"COST", Dec(cost)},
                          {"CONVERSION", Dec(conversion)},
                          {"BUYUNIT", "EA"},
                          {"MINQTY", Dec(minimum)}});
    }
    // The item at a location, in use unless told, with this many on hand.
    void Stock(const std::string& item, const std::string& location, const char* onHand,
               int active = 1) {
        Insert("IC0290", {{"ITEMNO", item},
                          {"LOCATION", location},
                          {"ACTIVE", active},
                          {"QTYONHAND", Dec(onHand)}});
    }
    // A reorder record (location blank: all locations) with one season.
    void Levels(const std::string& item, const std::string& location, const char* minimum,
                const char* maximum, const char* multiple, int start = 101, int end = 1231) {
        // The same value goes into the record and its season, so the two rows agree on item,
        // location and REORDFOR.
        const int reorderFor = location.empty() ? 2 : 1;
        Insert("IC0599", {{"ITEMNO", item}, {"LOCATION", location}, {"REORDFOR", reorderFor}});
        // Season dates are given as month and day and stored in the year 1900: 101 becomes
        // 19000101 and 1231 becomes 19001231, so the defaults span the whole year.
        Insert("IC0600", {{"ITEMNO", item},
                          {"LOCATION", location},
                          {"REORDFOR", reorderFor},
                          {"SEASON", 1},
                          {"STARTDATE", Variant::FromDate(19000000 + start)},
                          {"ENDDATE", Variant::FromDate(19000000 + end)},
                          {"MINQTY", Dec(minimum)},
                          {"MAXQTY", Dec(maximum)},
                          {"REORDQTY", Dec(multiple)}});
    }

    ReorderViews CalculationViews() {
        // IC0340 and IC0340#ro are two views of the same kind, so each can stand on a different
        // record. IC0600 comes last and links itself to IC0599.
        return {Opened("IC0340"), Opened("IC0310"), Opened("IC0340#ro"), Opened("IC0370"),
                Opened("IC0290"), Opened("IC0374"), Opened("IC0599"),    Opened("IC0600")};
    }
    DocumentViews DocumentSet() {
        // PO0630 must stay last: opening it composes all four views, and a braced list is
        // evaluated from left to right.
        return {Opened("PO0760"), Opened("PO0770"), Opened("PO0620"), Opened("PO0630")};
    }

    // A Load with these options; rows and messages collected.
    ReorderLoadResult Load(ReorderOptions options, ReorderSelection selection = {}) {
        // Cleared first, so a second Load in one test shows only its own results.
        rows.clear();
        messages.clear();
        ReorderCalculation calculation(CalculationViews(), options);
        ReorderCallbacks callbacks;
        callbacks.row = [this](const ReorderRow& row) { rows.push_back(row); };
        callbacks.message = [this](const ReorderMessage& message) { messages.push_back(message); };
        // Compares the rows collected so far: with cancelAfter 2 it turns true once two rows have
        // arrived, with 0 it is true from the start, and the default -1 never cancels.
        callbacks.cancelled = [this] {
            return cancelAfter >= 0 && static_cast<int>(rows.size()) >= cancelAfter;
        };
        // The hook runs after its row is stored, so it can already find that row at the end of
        // rows. It must be set before Load, which tests it once here.
        if (onRow) {
            callbacks.row = [this](const ReorderRow& row) {
                rows.push_back(row);
                onRow();
            };
        }
        return calculation.LoadReorderRows(selection, callbacks);
    }
    // The default is a fixed day, 14 March 2026, so that results do not depend on the clock.
    static ReorderOptions Options(int runDate = 20260314) {
        ReorderOptions options;
        options.runDate = runDate;
        return options;
    }
    // item@location=quantity for each row.
    std::string RowsText() const {
        // Rows keep the order in which they arrived, as in "A@WH1=12,A@WH2=24"; no rows give an
        // empty text.
        std::string text;
        for (const ReorderRow& row : rows) {
            if (!text.empty()) text += ",";
            text += row.item + "@" + row.location + "=" + row.qtyOrdered.ToString();
        }
        return text;
    }

    ErrorStack errors;
    std::vector<ReorderRow> rows;
    std::vector<ReorderMessage> messages;
    int cancelAfter = -1;
    std::function<void()> onRow;
    Database db_;

  protected:
    // The view of a name ("IC0310"); a name with a suffix ("IC0310#own") is a view of its own.
    platform::store::View* Opened(const std::string& name) {
        // The reference stays valid while composing adds further entries, because a std::map does
        // not move its elements.
        auto& view = views_[name];
        // Only the first six characters name the view to open, while the full name is the cache
        // key: IC0310#own opens IC0310 a second time.
        if (!view) view = company_->OpenView(name.substr(0, 6));
        if (name == "IC0600") ComposeReorderLevels();
        if (name == "PO0630") ComposeDocuments();
        return view.get();
    }

  private:
    // Opens IC0599 when it was not requested before, so IC0600 can be asked for first. Each view
    // is then given the other.
    void ComposeReorderLevels() {
        auto& reorders = views_["IC0599"];
        auto& seasons = views_["IC0600"];
        if (!reorders) reorders = company_->OpenView("IC0599");
        reorders->Compose({seasons.get(), nullptr});
        seasons->Compose({reorders.get()});
    }
    // Expects the other three views to be open already. It links two separate pairs, PO0760 with
    // PO0770 and PO0620 with PO0630, each in both directions; slots left null have no view
    // composed.
    void ComposeDocuments() {
        views_["PO0760"]->Compose({nullptr, views_["PO0770"].get(), nullptr, nullptr, nullptr});
        views_["PO0770"]->Compose({views_["PO0760"].get(), nullptr, nullptr, nullptr, nullptr});
        views_["PO0620"]->Compose({nullptr, views_["PO0630"].get(), nullptr, nullptr, nullptr});
        views_["PO0630"]->Compose(
            {views_["PO0620"].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    }

    std::filesystem::path dir_;
    RuleRegistry rules_;
    std::unique_ptr<CompanyDatabase> company_;
    std::map<std::string, std::unique_ptr<platform::store::View>> views_;
};

}  // namespace reordertest
