#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "shiporders/ShipOrdersFixture.h"
#include "testsupport/ProgramRun.h"

namespace reorderdesk {

namespace fs = std::filesystem;

// Plays scripts through the qzdesk program itself (qzdesk run --ui QZ6102, or the screen
// given) on one copy of the demo installation, so that a later script sees what an earlier one
// saved or created.
class DeskProgram {
  public:
    explicit DeskProgram(std::string ui = "QZ6102") : ui_(std::move(ui)) {}

    static fs::path Program() { return testsupport::BuiltProgram("desktop/qzdesk"); }
    static bool Available() {
        return !shipordertest::ProjectResources().empty() && fs::exists(Program());
    }

    // Answers qzdesk's exit code; Out() holds what it printed.
    int Run(const std::string& script, const std::string& user = "ADMIN") {
        const fs::path folder = fs::path(demo_.Root()).parent_path();
        std::ofstream(folder / "script.qzs") << script;
        const testsupport::ProgramRun run = testsupport::RunProgram(
            Program(),
            {"run", "--root", demo_.Root(), "--company", "SAMLTD", "--user", user, "--ui", ui_,
             "--script", (folder / "script.qzs").string()},
            {"QZ_PASSWORD=" + demo::DemoPassword(), "PATH=/usr/bin:/bin"}, folder);
        out_ = run.out + run.err;
        return run.exitCode;
    }
    const std::string& Out() const { return out_; }
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }
    // A property of a control's last dump, as text ("" when there is none).
    std::string Dumped(const std::string& control, const std::string& property) const {
        const std::string marker = "\"control\":\"" + control + "\"";
        const auto at = out_.rfind(marker);
        if (at == std::string::npos) return {};
        const std::string key = "\"" + property + "\":\"";
        const auto from = out_.find(key, at);
        const auto lineEnd = out_.find('\n', at);
        if (from == std::string::npos || from > lineEnd) return {};
        const auto start = from + key.size();
        return out_.substr(start, out_.find('"', start) - start);
    }
    const shipordertest::DemoCopy& Demo() const { return demo_; }

  private:
    std::string ui_;
    shipordertest::DemoCopy demo_;
    std::string out_;
};

}  // namespace reorderdesk
