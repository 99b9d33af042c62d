/*
 * Checks that the catalogue's view definitions hold what the receipt apply screen relies on: field
 * numbers, key orders, batch composition, finder views, filters and pending amounts. Each test
 * looks views up by id in the Catalogue::Instance() singleton and compares them with a table of
 * expected values written into the test. Only definitions are read and no database is opened, so
 * the tests do not depend on each other's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Filter.h"

namespace platform::store {
namespace {

// Throws instead of returning null, so callers can use the result at once and the failure names
// the id that was not found.
const ViewDef& ReceivablesView(const char* id) {
    const ViewDef* view = Catalogue::Instance().Find(id);
    if (view == nullptr) throw std::logic_error(std::string("no view ") + id);
    return *view;
}

// Fields the apply screen reads or writes by number (range fields, grid columns, the load, the
// schedules, the pending amounts and the receipt batch it writes), per view.
TEST(CatalogueReceivables, FieldsTheApplyScreenUsesExist) {
    const std::vector<std::pair<const char*, std::vector<int>>> used = {
        {"AR0024", {1, 4, 5, 32}},
        {"AR0036", {1,  2,  4,  5,  6,  7,  10, 11, 12, 13, 15, 17,  18,  19, 20,
                    21, 22, 31, 32, 73, 74, 75, 76, 77, 91, 92, 101, 113, 153}},
        {"AR0037", {1, 2, 3, 5, 13, 16, 24, 26}},
        {"AR0041", {1, 2, 3, 4}},
        {"AR0042", {5, 6, 7, 21, 42, 56}},
        {"AR0044", {5, 6, 7, 10, 32, 39}},
        {"AR0450", {1, 2, 3, 4, 9, 10, 11}},
    };
    for (const auto& [id, numbers] : used) {
        for (int number : numbers) {
            const FieldDef* field = ReceivablesView(id).FindFieldNumber(number);
            ASSERT_NE(field, nullptr) << id << " field " << number;
            // Gaps in a view's numbering are held by filler fields, so finding an entry does not
            // yet prove that the number is a defined field.
            EXPECT_FALSE(field->filler) << id << " field " << number;
        }
    }
}

TEST(CatalogueReceivables, KeyOrdersTheScreenSetsExist) {
    struct Order {
        const char* view;
        size_t order;
        std::vector<std::string> segments;  // leading segments; empty: any
    };
    const std::vector<Order> orders = {
        {"AR0024", 5, {"IDNATACCT", "IDCUST"}},
        {"AR0036", 0, {"IDCUST", "IDINVC"}},
        {"AR0036", 4, {}},
        {"AR0037", 10, {"IDCUST"}},
        {"AR0450", 0, {"IDCUST", "IDINVC", "CNTPAYM"}},
    };
    for (const Order& order : orders) {
        const ViewDef& view = ReceivablesView(order.view);
        // Orders count from zero, so order 10 of AR0037 needs at least eleven keys. This must hold
        // before the key is indexed.
        ASSERT_GT(view.keys.size(), order.order) << order.view;
        const std::vector<std::string>& segments = view.keys[order.order].segments;
        // A key may have more segments than listed but not fewer, since the loop below indexes it
        // by the expected count. With an empty list, as for order 4 of AR0036, only the key's
        // existence is tested.
        ASSERT_GE(segments.size(), order.segments.size()) << order.view;
        for (size_t i = 0; i < order.segments.size(); ++i)
            EXPECT_EQ(segments[i], order.segments[i]) << order.view << " order " << order.order;
    }
}

// The receipt batch set, composed as the screen composes it.
TEST(CatalogueReceivables, ReceiptViewsComposeAndNestAsTheBatchSet) {
    struct Member {
        const char* view;
        const char* header;
        std::vector<std::string> composes;
    };
    // The composes lists are compared whole, so their order counts, and an empty string is a place
    // in the list that names no view.
    const std::vector<Member> members = {
        {"AR0041", "", {"AR0042"}},
        {"AR0042", "AR0041", {"AR0041", "AR0043", "AR0044", "AR0406", ""}},
        {"AR0043", "AR0042", {"AR0042"}},
        {"AR0044", "AR0042", {"AR0042", "AR0045", ""}},
        {"AR0045", "AR0044", {"AR0044"}},
        {"AR0406", "AR0042", {"AR0042"}},
    };
    for (const Member& member : members) {
        const ViewDef& view = ReceivablesView(member.view);
        EXPECT_EQ(view.headerView, member.header) << member.view;
        EXPECT_EQ(view.composes, member.composes) << member.view;
        if (*member.header == '\0') continue;
        const std::vector<std::string>& header = ReceivablesView(member.header).keys[0].segments;
        const std::vector<std::string>& key = view.keys[0].segments;
        // A detail key repeats the header's key and adds at least one segment. The length test
        // also keeps std::equal, which is given no end for the second range, inside the detail
        // key.
        ASSERT_GT(key.size(), header.size()) << member.view;
        EXPECT_TRUE(std::equal(header.begin(), header.end(), key.begin())) << member.view;
    }
}

TEST(CatalogueReceivables, FinderAndDataSourceViewsExist) {
    for (const char* id : {"AR0016", "AR0018", "AR0024", "AR0025", "AR0028", "AR0031", "AR0036",
                           "AR0403", "AR0500", "CS0003", "CS0004", "CS0012", "OE0520"}) {
        EXPECT_NE(Catalogue::Instance().Find(id), nullptr) << id;
    }
}

// The filters the screen builds parse over their views.
TEST(CatalogueReceivables, TheScreensFiltersParse) {
    // The second filter wants TRXTYPETXT both equal to 0 and different from 0, so it can match no
    // record, yet it must still parse.
    const std::vector<std::pair<const char*, std::string>> filters = {
        {"AR0036",
         "(SWPAID=0) AND (TRXTYPETXT=10 OR TRXTYPETXT=11 OR TRXTYPETXT=5 OR TRXTYPETXT=3)"},
        {"AR0036", "(SWPAID=0) AND ((TRXTYPETXT=0) AND (TRXTYPETXT<>0))"},
        {"AR0036", "IDCUST=\"R2000\" and IDINVC=\"CRN-2001\""},
        {"AR0037",
         "(SWPAID=0) and (IDCUST=\"R2000\") and (TXTTRXTYPE=1 or TXTTRXTYPE=2 or "
         "TXTTRXTYPE=4)"},
        {"AR0024", "(IDNATACCT=\"NA1000\") and (SWACTV=1)"},
    };
    for (const auto& [id, text] : filters)
        EXPECT_NO_THROW(Filter::Parse(text, ReceivablesView(id))) << id << ": " << text;
}

TEST(CatalogueReceivables, PendingAmountsAreComputedOverTheSchedules) {
    const ViewDef& pending = ReceivablesView("AR0450");
    EXPECT_TRUE(pending.readOnly);
    EXPECT_EQ(pending.table, ReceivablesView("AR0037").table);
    // The existence of these four numbers is covered by the AR0450 row of the field test above.
    for (int number : {1, 9, 10, 11}) EXPECT_FALSE(pending.FindFieldNumber(number)->stored);
}

}  // namespace
}  // namespace platform::store
