#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace platform::ui {

// The answers a scripted service gives, in the order queued.
template <typename T>
class AnswerQueue {
  public:
    void Push(T answer) { answers_.push_back(std::move(answer)); }
    // The next answer, or nothing when none is left.
    std::optional<T> Next() {
        if (answers_.empty()) return std::nullopt;
        T answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    int Size() const { return static_cast<int>(answers_.size()); }
    void Clear() { answers_.clear(); }

  private:
    std::deque<T> answers_;
};

}  // namespace platform::ui
