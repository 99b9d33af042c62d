#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qz {

class AccpacConnection;

// The company id of the connection's session ("" without one).
std::string CompanyKey(const AccpacConnection& connection);
// The company id and the user id of the connection's session.
std::string CompanyUserKey(const AccpacConnection& connection);
// The connection's session, as the owner of cached answers.
std::shared_ptr<const void> SessionOf(const AccpacConnection& connection);

// Answers that hold for one company (and, for access rights, one user) while its session is
// open: a process may open screens on several companies, so every answer is kept under the
// company id (and user id) it was read for, and goes when the session it was read through
// closes, so a company opened again is read afresh.
template <typename T>
class CompanyCache {
  public:
    // The kept answer for the key, or the one `read` gives, which is then kept while the
    // connection's session lives (not at all without one).
    template <typename Read>
    T Get(const AccpacConnection& connection, const std::string& key, Read&& read) {
        std::erase_if(answers_, [](const auto& entry) { return entry.second.session.expired(); });
        const auto found = answers_.find(key);
        if (found != answers_.end()) return found->second.answer;
        T answer = read();
        if (auto session = SessionOf(connection)) answers_.emplace(key, Kept{session, answer});
        return answer;
    }
    void Clear() { answers_.clear(); }

  private:
    struct Kept {
        std::weak_ptr<const void> session;
        T answer;
    };
    std::map<std::string, Kept> answers_;
};

}  // namespace qz
