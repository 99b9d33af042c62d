// qz_demo_template ROOT: writes the demo installation the tests copy (the CTest fixture
// demo_template runs it once per test run).
#include <exception>
#include <iostream>

#include "testsupport/DemoTemplate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qz_demo_template ROOT\n";
        return 2;
    }
    try {
        testsupport::WriteDemoTemplate(argv[1]);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "qz_demo_template: " << failure.what() << "\n";
        return 1;
    }
}
