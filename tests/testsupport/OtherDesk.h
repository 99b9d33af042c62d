#pragma once

#include <memory>
#include <string>

#include "platform/store/Database.h"
#include "platform/store/Transaction.h"

namespace testsupport {

class ScreenDeskRun;

// Another desk on a demo copy: it writes to the company database inside a transaction that it
// holds open until Commit, so that a screen run meanwhile does not see its writes yet.
class OtherDesk {
  public:
    explicit OtherDesk(const std::string& root);
    virtual ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    platform::store::Database& Db() { return db_; }
    void Exec(const std::string& sql) { db_.Exec(sql); }
    void Commit();

  private:
    platform::store::Database db_;
    std::unique_ptr<platform::store::Transaction> held_;
};

// Plays `script` on the desk in another thread; once qzdesk has printed `cue` (or a minute has
// gone by) the other desk commits and closes. Answers qzdesk's exit code.
int RunCommittingAt(ScreenDeskRun& desk, std::unique_ptr<OtherDesk> other,
                    const std::string& script, const std::string& cue);

}  // namespace testsupport
