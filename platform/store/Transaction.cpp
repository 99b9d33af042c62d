#include "platform/store/Transaction.h"

#include "platform/store/Database.h"

namespace platform::store {

Transaction::Transaction(Database& db) : db_(db) {
    int& depth = db_.TransactionDepth();
    if (depth > 0 || db_.InTransaction()) {
        savepoint_ = "qz_sp" + std::to_string(depth + 1);
        db_.Run("SAVEPOINT " + savepoint_);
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
    db_.Run(IsNested() ? "RELEASE " + savepoint_ : std::string("COMMIT"));
    open_ = false;
    --db_.TransactionDepth();
}

void Transaction::Rollback() noexcept {
    open_ = false;
    --db_.TransactionDepth();
    try {
        db_.ReleaseOpenReads();
        if (IsNested()) {
            db_.NoteRollback();
            db_.Run("ROLLBACK TO " + savepoint_);
            db_.Run("RELEASE " + savepoint_);
        } else if (db_.InTransaction()) {
            db_.Run("ROLLBACK");
        }
    } catch (...) {
        // The connection reports the failure on its next statement.
    }
}

}  // namespace platform::store
