#pragma once

namespace platform::store {

class Database;

// A write scope: BEGIN IMMEDIATE (or a SAVEPOINT when one is already open on the connection),
// Commit to keep; leaving the scope without Commit rolls back. Failures of begin and commit throw
// PlatformError(errors::kDatabase); the rollback in the destructor never throws.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    bool IsNested() const { return savepoint_ > 0; }

  private:
    void Rollback() noexcept;

    Database& db_;
    int savepoint_ = 0;  // the savepoint's depth when nested
    bool open_ = false;
};

}  // namespace platform::store
