/*
 * Holds uncommitted writes on the demo company's database while a script plays in a second thread,
 * then commits them at a point the script's output marks.
 */
#include "testsupport/OtherDesk.h"

#include <chrono>
#include <future>
#include <thread>

#include "demo/DemoInstaller.h"
#include "platform/erp/Installation.h"
#include "testsupport/ScreenDeskRun.h"

namespace testsupport {

OtherDesk::OtherDesk(const std::string& root)
    : db_(platform::erp::Installation(root).CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
          platform::store::OpenMode::ReadWrite),
      held_(std::make_unique<platform::store::Transaction>(db_)) {}

OtherDesk::~OtherDesk() = default;

void OtherDesk::Commit() {
    held_->Commit();
    // Call Commit once only: held_ is null from here on.
    held_.reset();
}

int RunCommittingAt(ScreenDeskRun& desk, std::unique_ptr<OtherDesk> other,
                    const std::string& script, const std::string& cue) {
    auto run = std::async(std::launch::async, [&desk, &script] { return desk.Run(script); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The time limit lets the commit go ahead even when the cue is not printed.
    while (!desk.PrintedSoFar(cue) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    other->Commit();
    // The database is closed before the wait for the script's end.
    other.reset();
    return run.get();
}

}  // namespace testsupport
