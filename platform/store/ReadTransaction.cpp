#include "platform/store/ReadTransaction.h"

#include "platform/store/Database.h"

namespace platform::store {

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    if (db_.TransactionDepth() > 0 || db_.InTransaction()) return;
    db_.BeginTransaction(false);
    open_ = true;
}

ReadTransaction::~ReadTransaction() {
    if (!open_ || !db_.InTransaction()) return;
    try {
        db_.Run("COMMIT");
    } catch (...) {
        // A read transaction holds nothing to keep; the connection reports a fault next time.
    }
}

}  // namespace platform::store
