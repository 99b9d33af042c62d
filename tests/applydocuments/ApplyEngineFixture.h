/*
 * Supplies two bases for the tests of applying credits to schedules. ApplyModelTest fills an
 * ApplyModel in memory, so a test sets exact balances without a database. DemoApplyTest opens a
 * copy of the demo company, registers the rules, opens and composes the views, and lets an
 * ApplyFromDocuments reader carry their rows into its model; messages and errors collect what goes
 * wrong on the way. Its setup order matters, because the rules must be final before views open and
 * the reader holds plain pointers to those views.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"
#include "platform/store/ViewRules.h"
#include "screens/applydocuments/ApplyFromDocuments.h"
#include "screens/applydocuments/ApplyModel.h"
#include "screens/applydocuments/AutoApplication.h"
#include "screens/applydocuments/ManualApplication.h"
#include "screens/applydocuments/ReceiptBatchRun.h"
#include "testsupport/DemoTemplate.h"

namespace applytest {

using namespace qz;
using platform::Currency;

// The parse result is dereferenced at once, so pass only text that is a valid amount, such as
// "-120".
inline Currency Amt(const char* text) { return *Currency::Parse(text); }

// A model built by hand: customers, apply-from documents and schedules.
class ApplyModelTest : public ::testing::Test {
  protected:
    // The model owns the customer, so the returned reference holds until model.Clear().
    // Customer("NA1", "NA1") is the national account itself, Customer("M1", "NA1") one of its
    // members, and the default empty number makes neither.
    cCustomer& Customer(const std::string& id, const std::string& nationalAccount = "") {
        auto customer = std::make_unique<cCustomer>();
        customer->idcust = id;
        customer->idnatacct = nationalAccount;
        customer->codecurn = "USD";
        customer->curndec = 2;
        customer->isNatAcct = platform::EqualsNoCase(nationalAccount, id);
        return model.dctCustomers.Add(id, std::move(customer));
    }
    // Records only the member numbers. The member customers have to be added with Customer, and
    // giving them the account's number there does not put them in this list.
    void Members(const std::string& nationalAccount, std::vector<std::string> members) {
        model.dctNationalAccountMembers.Add(
            nationalAccount, std::make_unique<std::vector<std::string>>(std::move(members)));
    }
    // Amount and balance start out equal, and the sign is the caller's: credits are passed as
    // negative text, with a pending amount of the same sign.
    cDocument& From(cCustomer& customer, const std::string& number, const char* balance,
                    const char* pending = "0") {
        auto document = std::make_unique<cDocument>();
        document->idcust = customer.idcust;
        document->idinvc = number;
        document->cyAmount = document->cyBalance = Amt(balance);
        document->cyPending = Amt(pending);
        // The list stays null until the customer's first document, so it has to be made here
        // before Add.
        if (customer.dctApplyFromDocuments == nullptr)
            customer.dctApplyFromDocuments = std::make_unique<KeyedList<cDocument>>();
        return customer.dctApplyFromDocuments->Add(number, std::move(document));
    }
    // All schedules share one due date unless the test gives another, so under due-date order they
    // fall back to customer, document and payment.
    cDocument& Schedule(cCustomer& customer, const std::string& number, int payment,
                        const char* balance, const char* pending = "0",
                        platform::Date dueDate = 20261201) {
        auto schedule = std::make_unique<cDocument>();
        schedule->idcust = customer.idcust;
        schedule->idinvc = number;
        schedule->cntpaym = payment;
        schedule->docdate = 20261101;
        schedule->duedate = dueDate;
        schedule->cyAmount = schedule->cyBalance = Amt(balance);
        schedule->cyPending = Amt(pending);
        // AddSchedule files it under number and payment, for example "INV-1+1", in the customer's
        // dctDocuments.
        return model.AddSchedule(customer, std::move(schedule));
    }
    // Each schedule's applied total in the order given.
    static std::vector<Currency> Totals(const std::vector<cDocument*>& schedules) {
        std::vector<Currency> totals;
        for (const cDocument* schedule : schedules) totals.push_back(schedule->cyTotalApplied);
        return totals;
    }

    ApplyModel model;
};

// A copy of the demo company with the views of the screen, composed as the screen composes
// them, and the engine on them.
class DemoApplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<platform::store::Database>(
            (std::filesystem::path(demo_.Root()) / "SharedData" / "Company" / "SAMLTD" /
             "SAMLTD.db")
                .string(),
            platform::store::OpenMode::ReadWrite);
        platform::business::RegisterBusinessRules(rules);
        // Runs after the standard rules are registered, so there is something to wrap, and before
        // any view is opened with them.
        AdjustRules();
        company_ = std::make_unique<platform::store::CompanyDatabase>(*db_, errors, &rules);
        // The position in this list is the index used everywhere else: 0 to 3 feed the reader, 4
        // to 6 are the receipt batch views. Changing the order means changing Compose, ApplyViews,
        // BatchViews and the tests that call View.
        for (const char* id :
             {"AR0036", "AR0024", "AR0037", "AR0450", "AR0041", "AR0042", "AR0044"})
            views_.push_back(company_->OpenView(id));
        // The three batch views are linked both ways as a chain, 4 with 5 and 5 with 6. Position
        // in each list counts, so nullptr holds the place of a view that is not opened here.
        views_[4]->Compose({views_[5].get()});
        views_[5]->Compose({views_[4].get(), nullptr, views_[6].get(), nullptr, nullptr});
        views_[6]->Compose({views_[5].get(), nullptr, nullptr});
        ApplyReadCallbacks callbacks;
        // USD is the one currency with known decimals here; any other code answers with no value.
        callbacks.currencyDecimals = [](const std::string& code) -> std::optional<int> {
            if (code == "USD") return 2;
            return std::nullopt;
        };
        callbacks.message = [this](const ApplyMessage& message) { messages.push_back(message); };
        reader = std::make_unique<ApplyFromDocuments>(
            ApplyViews{views_[0].get(), views_[1].get(), views_[2].get(), views_[3].get()}, model,
            callbacks);
    }
    void TearDown() override {
        // Users go before what they use: the reader points into the views, which come from the
        // company, which works on the database. Left to the destructor, the reader would outlive
        // the views, since it is declared before them.
        reader.reset();
        views_.clear();
        company_.reset();
        db_.reset();
    }
    // A test that injects a fault into the rules does it here.
    virtual void AdjustRules() {}

    // Loads the open apply-from documents passing `filter`, in customer and document order.
    std::vector<ApplyFromRef> Load(const std::string& filter = "") {
        std::string all =
            "(SWPAID=0) and (TRXTYPETXT=3 or TRXTYPETXT=5 or TRXTYPETXT=10 or "
            "TRXTYPETXT=11)";
        // The parentheses keep an "or" inside the filter from escaping the conditions on open
        // documents and their types.
        if (!filter.empty()) all += " and (" + filter + ")";
        platform::store::View& documents = *views_[0];
        documents.RecordClear();
        documents.SetOrder(0);
        documents.Browse(all, true);
        std::vector<ApplyFromRef> rows;
        while (documents.Fetch()) {
            // Takes no row argument: it works on the record the view has just fetched, so it is
            // called once per Fetch.
            const ApplyFromRow row = reader->AddApplyFromDocument();
            // Documents with another outcome, such as those of an unreadable customer, are left
            // out of the result.
            if (row.outcome == ApplyFromOutcome::Added)
                rows.push_back({row.customer, row.document});
        }
        // Failed pending amounts are gathered during the loop and reported here in one message.
        reader->ReportPendingFailures();
        return rows;
    }
    // Reads the schedules of every row and applies all of them automatically.
    void AutoApplyAll(const std::vector<ApplyFromRef>& rows,
                      DocumentOrder order = DocumentOrder::DocumentNumber) {
        AutoApplyCallbacks callbacks;
        // The engine passes a position in `rows`. Handing over the national account number as well
        // lets the reader fetch the members' schedules for an account's row.
        callbacks.loadSchedules = [&](int row) {
            const cCustomer& customer = *rows[static_cast<std::size_t>(row)].customer;
            reader->LoadApplyToDocuments(customer.idcust, customer.idnatacct);
        };
        AutoApplication(model).AutoApplyAll(rows, order, callbacks);
    }
    ReceiptBatchViews BatchViews() { return {views_[4].get(), views_[5].get(), views_[6].get()}; }
    platform::store::View& View(int index) { return *views_[static_cast<std::size_t>(index)]; }

    // Returns the first column of each row. It also serves for INSERT and DELETE, which run on the
    // first Step and give no rows.
    std::vector<std::string> Query(const std::string& sql) {
        std::vector<std::string> rows;
        platform::store::Statement query = db_->Prepare(sql);
        while (query.Step()) rows.push_back(query.Column(0).ToText());
        return rows;
    }
    // No row and an empty first value both come back as "".
    std::string Scalar(const std::string& sql) {
        const std::vector<std::string> rows = Query(sql);
        return rows.empty() ? "" : rows.front();
    }
    std::vector<int> TextIds() const {
        std::vector<int> ids;
        for (const ApplyMessage& message : messages) ids.push_back(message.textId);
        return ids;
    }

    testsupport::DemoCopy demo_;
    platform::ErrorStack errors;
    // The company gets this registry's address, so it is declared earlier and destroyed later than
    // company_.
    platform::store::RuleRegistry rules;
    ApplyModel model;
    std::unique_ptr<ApplyFromDocuments> reader;
    std::vector<ApplyMessage> messages;

  private:
    std::unique_ptr<platform::store::Database> db_;
    std::unique_ptr<platform::store::CompanyDatabase> company_;
    std::vector<std::unique_ptr<platform::store::View>> views_;
};

}  // namespace applytest
