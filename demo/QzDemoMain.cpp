// qzdemo --root DIR [--scale N]: writes a demo installation into DIR.
#include <cstdlib>
#include <iostream>
#include <string>

#include "demo/DemoInstaller.h"
#include "platform/base/PlatformError.h"

namespace {

// Exit code 2 marks bad arguments, apart from the 1 that main returns for a failed install. An
// empty problem prints the usage alone.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "qzdemo: " << problem << "\n";
    std::cerr << "usage: qzdemo --root DIR [--scale N]\n"
                 "  writes a demo installation (company SAMLTD) into DIR; N orders (default "
              << demo::DemoInstaller::kDefaultOrders << ")\n";
    return 2;
}

// The length test keeps std::stoi from throwing, since seven digits make at most 9999999. "0005"
// gives 5, while "0" parses but fails the range. `scale` is overwritten even when the range check
// fails, so it means nothing after false.
bool ParseScale(const std::string& text, int& scale) {
    if (text.empty() || text.size() > 7 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    scale = std::stoi(text);
    return scale >= 1 && scale <= demo::DemoInstaller::kMaxOrders;
}

void PrintSummary(const demo::DemoSummary& summary) {
    std::cout << "Demo installation written to " << summary.root << "\n"
              << "  system database:  " << summary.systemDatabase << "\n"
              << "  company database: " << summary.companyDatabase << "\n"
              << "Company tables (rows):\n";
    for (const auto& [table, rows] : summary.companyRows) {
        if (rows > 0) std::cout << "  " << table << " " << rows << "\n";
    }
    std::cout << "System tables (rows):\n";
    for (const auto& [table, rows] : summary.systemRows)
        std::cout << "  " << table << " " << rows << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    demo::DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Tested before the name is looked at, so a lone "--help" is reported as missing its
        // value, not as unknown.
        if (i + 1 >= argc) return Usage("missing value after " + argument);
        const std::string value = argv[++i];
        if (argument == "--root") {
            options.root = value;
        } else if (argument == "--scale") {
            if (!ParseScale(value, options.scale))
                return Usage("--scale takes a number from 1 to 1000000");
        } else {
            return Usage("unknown argument " + argument);
        }
    }
    // A bare call has argc 1 and gets the usage without a complaint; "--scale 5" alone is told
    // that the root is required.
    if (options.root.empty()) return Usage(argc > 1 ? "--root is required" : "");
    try {
        // Install finishes before PrintSummary is entered, so a failed install prints no summary.
        PrintSummary(demo::DemoInstaller(options).Install());
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "qzdemo: " << failure.what() << "\n";
        return 1;
    }
}
