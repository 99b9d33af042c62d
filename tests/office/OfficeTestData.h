#pragma once

#include <cstdlib>
#include <string>

// A file of tests/data/office, the fixtures written once by a spreadsheet program.
inline std::string OfficeFixture(const std::string& name) {
    const char* root = std::getenv("QZ_TEST_DATA");
    return std::string(root != nullptr ? root : "tests/data") + "/office/" + name;
}
