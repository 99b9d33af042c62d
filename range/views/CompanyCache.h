#pragma once

#include <map>
#include <optional>
#include <string>

namespace qz {

class AccpacConnection;

// Answers that hold for one company (and, for access rights, one user) for the life of the
// program: a process may open screens on several companies, so every answer is kept under the
// company id (and user id) it was read for.
template <typename T>
class CompanyCache {
  public:
    // The kept answer for the key, or the one `read` gives, which is then kept.
    template <typename Read>
    T Get(const std::string& key, Read&& read) {
        const auto found = answers_.find(key);
        if (found != answers_.end()) return found->second;
        T answer = read();
        answers_.emplace(key, answer);
        return answer;
    }
    void Clear() { answers_.clear(); }

  private:
    std::map<std::string, T> answers_;
};

// The company id of the connection's session ("" without one).
std::string CompanyKey(const AccpacConnection& connection);
// The company id and the user id of the connection's session.
std::string CompanyUserKey(const AccpacConnection& connection);

}  // namespace qz
