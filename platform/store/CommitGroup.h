#pragma once

#include <chrono>
#include <memory>

#include "platform/store/Transaction.h"

namespace platform::store {

class Database;

// Several documents in one durable commit: one disk flush for the group instead of one per
// document. Each document keeps its own Transaction scope (a savepoint inside the group), so
// each is whole or not at all. Nothing of a document may be reported as written before the
// Commit that ends its group has returned.
class CommitGroup {
  public:
    CommitGroup(Database& db, int maxDocuments, std::chrono::milliseconds maxOpen);
    // Opens the group when none is open. False when it cannot be opened at once (the database
    // is locked, say; the lock is not waited for): the next document then commits on its own.
    bool Join();
    // Counts a document that ended in the group (written or rolled back to its savepoint) and
    // tells whether the group lost its transaction: after some failures SQLite rolls back the
    // whole transaction, and with it every document of the group.
    bool Ended();
    // The group holds enough documents, or has been open long enough, to commit.
    bool Due() const;
    bool Open() const { return transaction_ != nullptr; }
    // Commits the group. Throws PlatformError when the commit fails: the group's documents are
    // then not written. Nothing is open afterwards.
    void Commit();

  private:
    Database& db_;
    int maxDocuments_;
    std::chrono::milliseconds maxOpen_;
    std::unique_ptr<Transaction> transaction_;
    int documents_ = 0;
    std::chrono::steady_clock::time_point opened_;
};

}  // namespace platform::store
