#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::store {
class Database;
}

namespace qz {

// Run log lines kept in the company database (table QZRUNLOG) until they are in their log file:
// the lines that name a document are journalled in the transaction that writes it and appended
// to the file after its commit, so a program that ends in between loses none of them; the next
// run appends what is left over.
class RunLogJournal {
  public:
    struct Line {
        std::string file;
        std::int16_t level = 0;
        std::string text;
    };
    // Lines (level and entry) of one file, in order.
    struct FileLines {
        std::string file;
        std::vector<std::pair<int, std::string>> lines;
    };

    // Lines are journalled as this computer's and this process's.
    RunLogJournal();

    // Inside the open transaction that writes what the lines name: journals them, and removes
    // the lines appended since the last call.
    void Keep(platform::store::Database& db, const std::vector<FileLines>& files);
    // The lines of the last Keep are in their file: they go with the next Keep or Tidy.
    void Appended();
    // The transaction of the last Keep was rolled back: its lines are not journalled.
    void Forget();
    // The lines left over by processes of this computer that are no longer running, oldest
    // first, for the caller to append (then Appended and Tidy).
    std::vector<Line> LeftOver(platform::store::Database& db);
    // In a transaction of its own: removes the lines appended.
    void Tidy(platform::store::Database& db);

  private:
    void Create(platform::store::Database& db);
    void Remove(platform::store::Database& db, const std::vector<std::int64_t>& ids);

    std::string computer_;
    long process_;
    bool created_ = false;
    std::vector<std::int64_t> kept_;
    std::vector<std::int64_t> appended_;
    // Appended lines that the last Keep removes, should its transaction be rolled back.
    std::vector<std::int64_t> removing_;
};

}  // namespace qz
