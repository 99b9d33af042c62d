/*
 * Gives the store tests a small order header and detail definition and a fixture that creates both
 * tables in a new database file. The definitions are built once and shared by reference, so a test
 * that needs a variant copies one and changes the copy. Derived fixtures call SetUp here first and
 * then open their views on db_ and errors_.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/ErrorStack.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "testsupport/ScratchFolder.h"

namespace storetest {

using namespace platform;
using namespace platform::store;

// Sets the basic properties only; flags such as stored or filler keep their defaults until the
// caller changes them.
inline FieldDef MakeField(int number, const std::string& name, FieldType type, int size,
                          int decimals = 0) {
    FieldDef field;
    field.number = number;
    field.name = name;
    field.description = name;
    field.type = type;
    field.size = size;
    field.decimals = decimals;
    return field;
}

// An order header shaped like the real one: unique id, number, customer, dates, five
// salespeople, flags and an amount; key orders by id, by number, by customer and number.
inline const ViewDef& OrderHeader() {
    static const ViewDef view = [] {
        ViewDef v;
        v.viewId = "TT0520";
        v.table = "TTORDH";
        v.description = "Test orders";
        int n = 0;
        // The elements of a braced list are evaluated left to right, so ++n numbers the fields 1
        // to 14 by position.
        v.fields = {MakeField(++n, "ORDUNIQ", FieldType::Int32, 4),
                    MakeField(++n, "ORDNUMBER", FieldType::Text, 22),
                    MakeField(++n, "CUSTOMER", FieldType::Text, 12),
                    MakeField(++n, "ORDDATE", FieldType::Date, 4),
                    MakeField(++n, "ORDTIME", FieldType::Time, 4),
                    MakeField(++n, "SALESPER1", FieldType::Text, 8),
                    MakeField(++n, "SALESPER2", FieldType::Text, 8),
                    MakeField(++n, "SALESPER3", FieldType::Text, 8),
                    MakeField(++n, "SALESPER4", FieldType::Text, 8),
                    MakeField(++n, "SALESPER5", FieldType::Text, 8),
                    MakeField(++n, "ONHOLD", FieldType::Bool, 2),
                    MakeField(++n, "TYPE", FieldType::Int16, 2),
                    MakeField(++n, "TOTAL", FieldType::Decimal, 19, 3),
                    MakeField(++n, "LINES", FieldType::Int32, 4)};
        // Applies to LINES, which must stay last in the list for this to hit the right field.
        v.fields.back().stored = false;
        // The position in this list is the number SetOrder takes: 0 for ORDUNIQ, 1 for ORDNUMBER,
        // 2 for CUSTOMER with ORDNUMBER.
        v.keys = {{{"ORDUNIQ"}}, {{"ORDNUMBER"}}, {{"CUSTOMER", "ORDNUMBER"}}};
        return v;
    }();
    return view;
}

inline const ViewDef& OrderDetail() {
    static const ViewDef view = [] {
        ViewDef v;
        v.viewId = "TT0500";
        v.table = "TTORDD";
        v.description = "Test order lines";
        // Names the header's view id, and the key starts with the header's ORDUNIQ.
        v.headerView = "TT0520";
        v.fields = {MakeField(1, "ORDUNIQ", FieldType::Int32, 4),
                    MakeField(2, "LINENUM", FieldType::Int32, 4),
                    MakeField(3, "ITEM", FieldType::Text, 24),
                    MakeField(4, "QTY", FieldType::Decimal, 19, 4),
                    MakeField(5, "LOCATION", FieldType::Text, 6)};
        v.keys = {{{"ORDUNIQ", "LINENUM"}}, {{"ITEM", "ORDUNIQ", "LINENUM"}}};
        return v;
    }();
    return view;
}

// A fresh database in a temporary folder with the test tables.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is kept so that a test can open a second connection to the same file.
        path_ = (dir_ / "company.db").string();
        db_.Open(path_, OpenMode::Create);
        CreateTable(db_, OrderHeader());
        CreateTable(db_, OrderDetail());
    }
    void TearDown() override { db_.Close(); }

    // Must stay declared before dir_, whose initializer calls it. Being first, it is also
    // destroyed last, after the database.
    testsupport::ScratchFolder scratch_{"qzstore-"};
    std::filesystem::path dir_ = scratch_.Path();
    std::string path_;
    Database db_;
    ErrorStack errors_;
};

}  // namespace storetest
