/*
 * Checks the deletion of one order, and the check of imported order numbers, against a small
 * company database built from scratch for each use. A delete goes from the test through
 * OrderDeletion to the header view, whose rules are wrapped so that SQL can run after the order
 * was read and before the real rules look at it. That hook is how the tests stage a change by
 * another desk or a database fault. Results are then counted straight from the tables, past the
 * views.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"
#include "platform/store/ViewRules.h"
#include "screens/deleteorders/ImportedOrderCheck.h"
#include "screens/deleteorders/OEOrder.h"
#include "screens/deleteorders/OrderDeletion.h"
#include "testsupport/FaultyRules.h"
#include "testsupport/ScratchFolder.h"

namespace {

using platform::store::Database;
using platform::store::OpenMode;
using qz::OrderDeletionOutcome;

// Runs `meanwhile` (what another desk does between the read and the delete) inside the delete,
// before the order rules look at the order again.
class Meanwhile : public testsupport::ForwardingRules {
  public:
    // The function may be empty, in which case the delete is simply forwarded.
    Meanwhile(platform::store::ViewRules* inner, std::function<void()> meanwhile)
        : ForwardingRules(inner), meanwhile_(std::move(meanwhile)) {}
    void OnBeforeDelete(platform::store::View& view) override {
        if (meanwhile_) meanwhile_();
        // Must come after the hook: the wrapped rules then see the order as the other desk left
        // it, and without this call they would not see the delete at all.
        Inner().OnBeforeDelete(view);
    }

  private:
    std::function<void()> meanwhile_;
};

// Orders 1 (ORD1, two lines and a comment) and 2 (ORD2, shipped) in a new company, reached
// through the order view set.
class Company {
  public:
    // The order of the steps matters: the schema before the rows, both rule registries before the
    // company database that is given them, and the view set last, since it opens its views through
    // that database.
    Company() {
        db = std::make_unique<Database>(scratch.File("company.db"), OpenMode::Create);
        platform::store::CreateSchema(*db, platform::store::Catalogue::Instance());
        db->Exec(
            "INSERT INTO OEORDH (ORDUNIQ, ORDNUMBER, TYPE, NUMSHPMENT) VALUES (1, 'ORD1', 1, 0),"
            " (2, 'ORD2', 1, 1);"
            "INSERT INTO OEORDD (ORDUNIQ, LINENUM, LINETYPE) VALUES (1, 1, 1), (1, 2, 2);"
            "INSERT INTO OECOIN (ORDUNIQ, UNIQUIFIER, COIN) VALUES (1, 1, 'Call first');");
        platform::business::RegisterBusinessRules(business);
        // Only OE0520 gets the hook. The inner lambda reads the SQL at the time of the delete, so
        // a test can set it after the company is built; while it is empty, nothing extra runs.
        testsupport::WrapViewRules(rules, business, "OE0520", [this](auto* inner) {
            return std::make_shared<Meanwhile>(inner, [this] {
                if (!meanwhile.empty()) db->Exec(meanwhile);
            });
        });
        company = std::make_unique<platform::store::CompanyDatabase>(*db, errors, &rules);
        orders.OPEN_([this](const std::string& id) { return company->OpenView(id); });
    }
    // Closes the views while the company database and the connection beneath them still exist, as
    // members are destroyed only after this body.
    ~Company() { orders.CLOSE_(); }

    // Gives the first column of the first row, or -1 when the query has no row, so that no result
    // differs from a count of 0.
    long Count(const std::string& sql) {
        platform::store::Statement query = db->Prepare(sql);
        return query.Step() ? query.Column(0).ToInt64() : -1;
    }
    // The key is the ORDUNIQ as text, not the order number: "1" stands for ORD1.
    OrderDeletionOutcome Delete(const std::string& key) {
        return qz::OrderDeletion(*orders.view(qz::OEOrder::kHeader)).Delete(key);
    }

    testsupport::ScratchFolder scratch{"qzdeleteorders-"};
    std::unique_ptr<Database> db;
    platform::ErrorStack errors;
    // The wrappers in rules are handed pointers to inner rules, so business is declared first and
    // destroyed after them.
    platform::store::RuleRegistry business, rules;
    std::unique_ptr<platform::store::CompanyDatabase> company;
    qz::OEOrder orders;
    std::string meanwhile;  // SQL another desk runs between the read and the delete
};

// Compares, view by view, how many views were composed with how many its definition declares, so a
// partner left out of the set shows up under the view's id.
TEST(OrderDeletionTest, TheSetOpensEveryViewComposedAsItsViewsDeclare) {
    Company company;
    for (const std::string& id : qz::OEOrder::ViewIds()) {
        platform::store::View* view = company.orders.view(id);
        ASSERT_NE(view, nullptr) << id;
        EXPECT_EQ(view->Composed().size(), view->Def().composes.size()) << id;
    }
    EXPECT_EQ(qz::OEOrder::ViewIds().size(), 13u);
}

TEST(OrderDeletionTest, EachOutcomeIsToldApart) {
    struct Case {
        const char* name;
        const char* key;
        const char* meanwhile;
        OrderDeletionOutcome outcome;
    };
    // The first two rows are settled by the order as read and need no SQL. The next two change
    // order 1 inside the delete: it is read with NUMSHPMENT 0, the hook sets 1, and the answer
    // must be HasShipments. The trigger fires when an OECOIN row is deleted, so the last row
    // depends on order 1 having a comment.
    const Case cases[] = {
        {"shipped before the read", "2", "", OrderDeletionOutcome::HasShipments},
        {"no such order", "99", "", OrderDeletionOutcome::NotFound},
        {"shipped after the read", "1", "UPDATE OEORDH SET NUMSHPMENT = 1 WHERE ORDUNIQ = 1",
         OrderDeletionOutcome::HasShipments},
        {"deleted after the read", "1", "DELETE FROM OEORDH WHERE ORDUNIQ = 1",
         OrderDeletionOutcome::NotFound},
        {"a failure", "1",
         "CREATE TRIGGER FAULT BEFORE DELETE ON OECOIN BEGIN SELECT RAISE(ABORT, 'disk'); END",
         OrderDeletionOutcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case, as the trigger or an update would otherwise affect the
        // cases after it.
        Company company;
        company.meanwhile = c.meanwhile;
        EXPECT_EQ(company.Delete(c.key), c.outcome);
        // Nothing was deleted (what the other desk did here went back with the refusal).
        EXPECT_EQ(company.Count("SELECT COUNT(*) FROM OEORDD"), 2);
        EXPECT_EQ(company.Count("SELECT COUNT(*) FROM OECOIN"), 1);
    }
}

TEST(OrderDeletionTest, AnUnshippedOrderGoesWithAllItsRecords) {
    Company company;
    EXPECT_EQ(company.Delete("1"), OrderDeletionOutcome::Deleted);
    // The one header left is order 2; both lines and the comment belonged to order 1, so those
    // tables end up empty.
    EXPECT_EQ(company.Count("SELECT COUNT(*) FROM OEORDH"), 1);
    EXPECT_EQ(company.Count("SELECT COUNT(*) FROM OEORDD"), 0);
    EXPECT_EQ(company.Count("SELECT COUNT(*) FROM OECOIN"), 0);
}

// An imported order qualifies as Load would list it; blank cells are skipped, not counted.
TEST(ImportedOrderCheckTest, QuotesShippedAndUnknownOrdersAreRefused) {
    Company company;
    company.db->Exec("INSERT INTO OEORDH (ORDUNIQ, ORDNUMBER, TYPE) VALUES (3, 'QUOTE3', 4)");
    // One check object serves all the cells, so the outcome of one must not carry over to the
    // next. "  ord1 " qualifies like "ORD1": surrounding blanks and case do not count.
    qz::ImportedOrderCheck check(*company.orders.view(qz::OEOrder::kHeader));
    const struct {
        const char* cell;
        qz::ImportedOrder outcome;
    } cases[] = {
        {"ORD1", qz::ImportedOrder::Qualifies},
        {"  ord1 ", qz::ImportedOrder::Qualifies},
        {"ORD2", qz::ImportedOrder::Refused},    // shipped
        {"QUOTE3", qz::ImportedOrder::Refused},  // a quote
        {"ORD9", qz::ImportedOrder::Refused},    // unknown
        {"AN-ORDER-NUMBER-LONGER-THAN-ITS-FIELD", qz::ImportedOrder::Refused},
        {"   ", qz::ImportedOrder::Skipped},
        {"", qz::ImportedOrder::Skipped},
    };
    for (const auto& c : cases) EXPECT_EQ(check.Check(c.cell), c.outcome) << "[" << c.cell << "]";
}

}  // namespace
