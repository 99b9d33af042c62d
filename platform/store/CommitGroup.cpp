#include "platform/store/CommitGroup.h"

#include "platform/store/Database.h"

namespace platform::store {

CommitGroup::CommitGroup(Database& db, int maxDocuments, std::chrono::milliseconds maxOpen)
    : db_(db), maxDocuments_(maxDocuments), maxOpen_(maxOpen) {}

bool CommitGroup::Join() {
    if (transaction_) return true;
    if (db_.InTransaction() || db_.TransactionDepth() > 0) return false;  // someone else's
    // A locked database is not waited for here: the document, on its own, waits as it would.
    const int wait = db_.BusyTimeout();
    try {
        db_.SetBusyTimeout(0);
        transaction_ = std::make_unique<Transaction>(db_);
    } catch (...) {
        transaction_.reset();
    }
    try {
        db_.SetBusyTimeout(wait);
    } catch (...) {
        transaction_.reset();  // rolls back: a group must not run without its wait
    }
    if (!transaction_) return false;
    documents_ = 0;
    opened_ = std::chrono::steady_clock::now();
    return true;
}

bool CommitGroup::Ended() {
    if (!transaction_) return false;
    ++documents_;
    if (db_.InTransaction()) return false;
    transaction_.reset();  // SQLite ended it: nothing to roll back
    return true;
}

bool CommitGroup::Due() const {
    return transaction_ &&
           (documents_ >= maxDocuments_ || std::chrono::steady_clock::now() - opened_ >= maxOpen_);
}

void CommitGroup::Commit() {
    if (!transaction_) return;
    const std::unique_ptr<Transaction> group = std::move(transaction_);
    group->Commit();  // a failed commit rolls back as `group` goes
}

}  // namespace platform::store
