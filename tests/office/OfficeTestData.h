#pragma once

#include <cstdlib>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/office/CellValue.h"

// A file of tests/data/office, the fixtures written once by a spreadsheet program.
inline std::string OfficeFixture(const std::string& name) {
    const char* root = std::getenv("QZ_TEST_DATA");
    return std::string(root != nullptr ? root : "tests/data") + "/office/" + name;
}

namespace officetest {

// A number cell of the decimal text.
inline platform::office::CellValue Number(const char* text) {
    return platform::office::CellValue::FromDecimal(*platform::Decimal::Parse(text));
}

}  // namespace officetest
