// Values a field refuses, typed by a user at the desktop, through the qzdesk program on a copy
// of the demo installation: the user sees a message box naming the field as the screen shows
// it and why, never a failure of the command and never the name of another field; the field
// keeps its value.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testsupport/ScreenDeskRun.h"

namespace typeddesk {
namespace {

using testsupport::ScreenDeskRun;

struct TypedValue {
    const char* name;
    const char* ui;
    const char* control;
    const char* typed;
    // The text of the box, as qzdesk prints it (JSON).
    std::string box;
};

const TypedValue kCases[] = {
    {"ShipmentDateNoDay", "QZ6101", "afecShipmentDate", "13/45/2026",
     R"j(Shipment Date: \"13/45/2026\" is not a date.)j"},
    {"ShipmentDateDigits", "QZ6101", "afecShipmentDate", "20261345",
     "Shipment Date: 20261345 is not a date."},
    {"InvoiceDateWord", "QZ6101", "afecInvoiceDate", "tomorrow",
     R"j(Invoice Date: \"tomorrow\" is not a date.)j"},
    {"RunDateNoDay", "QZ6102", "afecRunDate", "02/30/2026",
     R"j(Run Date: \"02/30/2026\" is not a date.)j"},
    {"DocumentTypeNotListed", "QZ6102", "afecDocumentType", "5",
     "Document Type: 5 is not one of its values (0 Requisition, 1 Purchase Order)."},
    {"VendorTypeNotListed", "QZ6102", "afecVendorType", "99",
     "Vendor Type: 99 is not one of its values ("},
    {"CreditNoteDateNoMonth", "QZ6106", "afecCreditNoteDate", "31/12/2026",
     R"j(Credit Note Date: \"31/12/2026\" is not a date.)j"},
    {"ReturnTypeNotListed", "QZ6106", "afecReturnType", "4",
     "Return Type: 4 is not one of its values ("},
};

void PrintTo(const TypedValue& value, std::ostream* out) { *out << value.name; }

class TypedValueUserTest : public ::testing::TestWithParam<TypedValue> {};

TEST_P(TypedValueUserTest, RefusedValueShowsTheFieldsMessageAndKeepsItsValue) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const TypedValue& c = GetParam();
    ScreenDeskRun desk(c.ui);
    ASSERT_EQ(desk.Run(std::string("dump ") + c.control + "\n"), 0) << desk.Out();
    const std::string before = desk.Dumped(c.control, "Value");
    EXPECT_EQ(
        desk.Run(std::string("set ") + c.control + " " + c.typed + "\ndump " + c.control + "\n"), 0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"msgbox","title":"Error","text":")j" + c.box))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("icon":"Critical")j")) << desk.Out();
    EXPECT_EQ(desk.Dumped(c.control, "Value"), before) << desk.Out();
    for (const char* unexpected : {"Field ", "ORDDATE", "DATELASTMN", "DOCTYPE", "RETURNTYPE"})
        EXPECT_FALSE(desk.Printed(unexpected)) << unexpected << "\n" << desk.Out();
}

INSTANTIATE_TEST_SUITE_P(Screens, TypedValueUserTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TypedValue>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace typeddesk
