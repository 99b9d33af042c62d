#include "platform/store/ViewPool.h"

#include <utility>

namespace platform::store {

ViewPool::Loan::Loan(ViewPool& pool, std::string kind, ViewSet views)
    : pool_(&pool), kind_(std::move(kind)), views_(std::move(views)) {}

ViewPool::Loan::~Loan() {
    if (!views_.empty()) pool_->GiveBack(kind_, std::move(views_));
}

ViewPool::Loan ViewPool::Lend(const std::string& kind, const Opener& open) {
    std::vector<ViewSet>& idle = idle_[kind];
    if (idle.empty()) return Loan(*this, kind, open());
    ViewSet views = std::move(idle.back());
    idle.pop_back();
    return Loan(*this, kind, std::move(views));
}

std::size_t ViewPool::IdleCount(const std::string& kind) const {
    const auto found = idle_.find(kind);
    return found == idle_.end() ? 0 : found->second.size();
}

// A set that cannot let go of what it holds is dropped (its views close as if never lent).
void ViewPool::GiveBack(const std::string& kind, ViewSet views) noexcept {
    try {
        for (const auto& view : views) view->Rest();
        std::vector<ViewSet>& idle = idle_[kind];
        if (idle.size() < kIdlePerKind) idle.push_back(std::move(views));
    } catch (...) {
        // Dropped below.
    }
}

}  // namespace platform::store
