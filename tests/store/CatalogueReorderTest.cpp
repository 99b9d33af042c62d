/*
 * Checks the catalogue entries behind the reorder screen: one test looks up fields by number, the
 * other compares each view's header with the expected one. Both go through Catalogue::Instance()
 * and read definitions only, so neither depends on the other or on a database. A view that is not
 * found ends the running test, since the checks after it need the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/Catalogue.h"

namespace platform::store {
namespace {

// Fields the reorder screen reads or writes by number, per view.
TEST(CatalogueReorder, FieldsTheReorderScreenUsesExist) {
    const std::vector<std::pair<const char*, std::vector<int>>> used = {
        {"IC0310", {1, 3, 5, 7, 8, 9, 11, 14, 107}},
        {"IC0340", {1, 2, 3, 5, 7, 8, 10, 11, 12}},
        {"IC0750", {1, 2, 3, 4}},
        {"IC0290", {1, 2, 3, 4}},
        {"IC0370", {1, 16, 40}},
        {"IC0374", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}},
        {"IC0380", {5, 54}},
        {"IC0599", {1, 2, 3}},
        {"IC0600", {3, 4, 5, 6, 7, 8}},
        {"AP0015", {1, 4, 7}},
        {"PO0760", {10, 11, 12, 32, 159}},
        {"PO0770", {8, 14, 15, 18, 20, 24, 48, 110}},
        {"PO0620", {15, 16, 19, 20, 234, 235}},
        {"PO0630", {16, 17, 20, 22, 26, 43, 44, 120, 173}},
    };
    const Catalogue& catalogue = Catalogue::Instance();
    for (const auto& [id, numbers] : used) {
        const ViewDef* view = catalogue.Find(id);
        ASSERT_NE(view, nullptr) << id;
        for (int number : numbers) {
            const FieldDef* field = view->FindFieldNumber(number);
            ASSERT_NE(field, nullptr) << id << " field " << number;
            // A number can fall on a filler entry that only keeps positions equal to numbers, so
            // the field must also be a real one.
            EXPECT_FALSE(field->filler) << id << " field " << number;
        }
    }
}

// The data sources of the screen and the partners its compositions name.
TEST(CatalogueReorder, ViewSetsAndTheirHeadersExist) {
    struct Member {
        const char* view;
        const char* header;  // "" when none
    };
    const std::vector<Member> members = {
        {"CS0012", ""},       {"IC0313", "IC0310"}, {"IC0340", "IC0310"}, {"IC0750", "IC0310"},
        {"IC0377", ""},       {"PO0760", ""},       {"PO0770", "PO0760"}, {"PO0750", "PO0760"},
        {"PO0759", "PO0760"}, {"PO0763", "PO0760"}, {"PO0773", "PO0770"}, {"PO0777", "PO0770"},
        {"PO0620", ""},       {"PO0630", "PO0620"}, {"PO0610", "PO0620"}, {"PO0632", "PO0620"},
        {"PO0619", "PO0620"}, {"PO0623", "PO0620"}, {"PO0633", "PO0630"}, {"IC0599", ""},
        {"IC0600", "IC0599"}, {"IC0601", "IC0599"},
    };
    for (const Member& member : members) {
        const ViewDef* view = Catalogue::Instance().Find(member.view);
        ASSERT_NE(view, nullptr) << member.view;
        // The empty string is an expected value too: PO0760 gaining a header would fail here, just
        // as PO0773 losing PO0770 would.
        EXPECT_EQ(view->headerView, member.header) << member.view;
    }
}

}  // namespace
}  // namespace platform::store
