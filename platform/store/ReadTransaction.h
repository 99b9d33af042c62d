#pragma once

namespace platform::store {

class Database;

// A read scope: the reads inside it share one snapshot and one read transaction (BEGIN, ended
// when the scope ends). Inside a transaction already open on the connection it does nothing.
// Nothing may be written inside it. Never throws when it ends.
class ReadTransaction {
  public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    Database& db_;
    bool open_ = false;
};

}  // namespace platform::store
