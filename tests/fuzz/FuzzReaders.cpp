// Feeds seeded random mutations of sound inputs to every reader of outside data: .xls and .xlsx
// workbooks, INI files, JSON texts, browse filters, workbook queries and Delete Items' rule
// files. A reader may refuse an input with its own error; anything else (a crash, a sanitizer
// report, an unexpected exception) fails the run. Deterministic for a seed: a failure is
// replayed with the same --seed and --runs. The inputs of <folder>/damaged-xls (files that once
// crashed a reader) are read as they are first.
//
//   fuzz_readers --seed N --runs N <folder of seed workbooks>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/ImportQuery.h"
#include "platform/os/FileSystem.h"
#include "platform/os/IniDocument.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Filter.h"
#include "screens/deleteitems/DeleteApplication.h"
#include "support/JsonReader.h"

namespace {

namespace fs = std::filesystem;

// One way of damaging an input: flip bits, overwrite with boundary bytes, insert, delete,
// duplicate a span, truncate.
std::string Mutate(std::string input, std::mt19937& random) {
    auto pick = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const int edits = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = pick(input.size() + 1);
        switch (pick(6)) {
            case 0:
                if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << pick(8)));
                break;
            case 1: {
                static const unsigned char kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
                if (at < input.size()) input[at] = static_cast<char>(kEdges[pick(6)]);
                break;
            }
            case 2:
                input.insert(at, 1 + pick(16), static_cast<char>(pick(256)));
                break;
            case 3:
                input.erase(at, 1 + pick(64));
                break;
            case 4: {
                const std::size_t from = pick(input.size() + 1);
                input.insert(at, input.substr(from, 1 + pick(256)));
                break;
            }
            default:
                if (pick(4) == 0) input.resize(at);
                break;
        }
    }
    return input;
}

using Reader = std::function<void(const std::string& input)>;

struct Target {
    std::string name;
    std::vector<std::string> seeds;
    Reader read;
    std::vector<std::string> regressions = {};  // inputs that once failed, read as they are
};

// The files of a folder with the extension, in name order; none when there is no folder.
std::vector<std::string> FilesOf(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == extension) paths.push_back(it->path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> files;
    for (const auto& path : paths) files.push_back(platform::os::ReadWholeFile(path).value_or(""));
    return files;
}

std::vector<Target> Targets(const fs::path& data, const fs::path& scratch) {
    std::vector<Target> targets;
    for (const char* extension : {".xls", ".xlsx"}) {
        Target workbook{std::string("workbook") + extension,
                        FilesOf(data, extension),
                        {},
                        FilesOf(data / (std::string("damaged-") + (extension + 1)), extension)};
        const std::string path = (scratch / (std::string("input") + extension)).string();
        workbook.read = [path](const std::string& input) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
            platform::office::ImportProvider::Open(path).FirstTable();
        };
        targets.push_back(std::move(workbook));
    }
    targets.push_back({"ini",
                       {"[ShipOrders]\nPostMode=1\n; note\n[Other]\nKey = value\n"},
                       [](const std::string& input) {
                           auto ini = platform::os::IniDocument::Parse(input, "fuzz.ini");
                           for (const auto& section : ini.SectionNames()) ini.KeyNames(section);
                           ini.SetValue("ShipOrders", "PostMode", "0");
                       }});
    targets.push_back({"json",
                       {"{\"a\": [1, 2.5, 'x', {b: true}], /* c */ \"d\": null}"},
                       [](const std::string& input) { qz::JsonReader(input).Parse(); }});
    targets.push_back(
        {"filter",
         {"(LINETYPE=1) AND (COMPLETE=0)", "ORDNUMBER >= \"A\\\"B\" OR CUSTOMER LIKE \"%1_\""},
         [](const std::string& input) {
             const auto* view = platform::store::Catalogue::Instance().Find("OE0500");
             if (view != nullptr) platform::store::Filter::Parse(input, *view);
         }});
    targets.push_back({"import query",
                       {"SELECT * FROM [Orders$]", "SELECT [ORDNUMBER] FROM ['My Sheet$']"},
                       [](const std::string& input) {
                           platform::office::ImportQuery::Parse(input, "fuzz.xlsx");
                       }});
    // Delete Items' rule files: the input as the OE version file, then as the applications
    // file; the catalogue refuses by failing its load, never by throwing.
    const std::string rules = (scratch / "rules").string();
    fs::create_directories(rules);
    const std::string versionSeed =
        "<rules>\n<orders>\n<table><name>OEORDD</name><field>ITEM</field></table>\n</orders>\n"
        "</rules>\n";
    const std::string applicationsSeed =
        "<applications><application><selector>OE</selector><name>Order Entry</name>"
        "<check>yes</check></application></applications>";
    targets.push_back({"delete items rules",
                       {versionSeed, applicationsSeed},
                       [rules, versionSeed, applicationsSeed](const std::string& input) {
                           const bool asVersion = input.size() % 2 == 0;
                           std::ofstream(rules + "/Applications.XML", std::ios::trunc)
                               << (asVersion ? applicationsSeed : input);
                           std::ofstream(rules + "/OE61A.XML", std::ios::trunc)
                               << (asVersion ? input : versionSeed);
                           qz::DeleteApplication catalogue;
                           catalogue.LoadXML(rules);
                       }});
    return targets;
}

// Whether the target read the input or refused it with its own error; anything else is told.
bool ReadsOrRefuses(const Target& target, const std::string& input) {
    try {
        target.read(input);
    } catch (const platform::PlatformError&) {
        // Refused with the reader's own error: what bad input should get.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: unexpected %s\n", target.name.c_str(), e.what());
        return false;
    }
    return true;
}

int Run(unsigned seed, long runs, const fs::path& data) {
    char pattern[] = "/tmp/qzfuzzXXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const fs::path scratch(pattern);
    int failures = 0;
    for (const Target& target : Targets(data, scratch)) {
        if (target.seeds.empty()) {
            std::fprintf(stderr, "%s: no seed inputs\n", target.name.c_str());
            ++failures;
            continue;
        }
        for (std::size_t i = 0; i < target.regressions.size(); ++i) {
            if (!ReadsOrRefuses(target, target.regressions[i])) {
                std::fprintf(stderr, "%s regression input %zu failed\n", target.name.c_str(), i);
                ++failures;
            }
        }
        std::mt19937 random(seed);
        for (long run = 0; run < runs; ++run) {
            const std::string& seedInput =
                target.seeds[static_cast<std::size_t>(run) % target.seeds.size()];
            if (!ReadsOrRefuses(target, Mutate(seedInput, random))) {
                std::fprintf(stderr, "%s run %ld failed\n", target.name.c_str(), run);
                ++failures;
            }
        }
        std::printf("%s: %zu regression inputs, %ld mutated inputs\n", target.name.c_str(),
                    target.regressions.size(), runs);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    long runs = 100;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else {
            data = arg;
        }
    }
    if (data.empty()) {
        std::fprintf(stderr, "usage: fuzz_readers [--seed N] [--runs N] <seed workbook folder>\n");
        return 2;
    }
    return Run(seed, runs, data);
}
