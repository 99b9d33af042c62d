/*
 * Opens a write scope on construction and closes it by Commit or, failing that, in the destructor;
 * the depth is shared through Database, so nested scopes must close innermost first.
 */
#include "platform/store/Transaction.h"

#include "platform/store/Database.h"

namespace platform::store {

Transaction::Transaction(Database& db) : db_(db) {
    int& depth = db_.TransactionDepth();
    // A transaction begun without this class leaves the depth at 0; the scope then becomes
    // savepoint 1.
    if (depth > 0 || db_.InTransaction()) {
        savepoint_ = depth + 1;
        db_.OpenSavepoint(savepoint_);
    } else {
        db_.ReleaseOpenReads();
        db_.BeginTransaction(true);
    }
    ++depth;
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) Rollback();
}

void Transaction::Commit() {
    if (!open_) return;
    if (IsNested()) {
        db_.ReleaseSavepoint(savepoint_);
    } else {
        db_.CommitTransaction();
    }
    // Not reached when the commit throws, so the destructor still rolls back.
    open_ = false;
    --db_.TransactionDepth();
}

void Transaction::Rollback() noexcept {
    open_ = false;
    // Counted down before any call that may throw, so the shared depth stays right.
    --db_.TransactionDepth();
    try {
        db_.ReleaseOpenReads();
        if (IsNested()) {
            db_.NoteRollback();
            db_.RollbackToSavepoint(savepoint_);
            db_.ReleaseSavepoint(savepoint_);
        } else if (db_.InTransaction()) {
            db_.RollbackTransaction();
        }
    } catch (...) {
        // The connection reports the failure on its next statement.
    }
}

}  // namespace platform::store
