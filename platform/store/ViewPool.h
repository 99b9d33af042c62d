#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/View.h"

namespace platform::store {

// Views that helpers open for a moment, again and again (an order and its lines for each
// shipment), kept by one company between uses so that a use does not build them anew. A set is
// lent to one user at a time. Given back, each view lets go of what it held (its browse, the
// lines of a document it kept open, which are committed) and takes the first key order again:
// an idle set holds no read snapshot and no transaction. At most kIdlePerKind idle sets of a kind
// are kept.
class ViewPool {
  public:
    static constexpr std::size_t kIdlePerKind = 4;
    using ViewSet = std::vector<std::unique_ptr<View>>;
    using Opener = std::function<ViewSet()>;

    // A lent set; gives it back when destroyed.
    class Loan {
      public:
        Loan(ViewPool& pool, std::string kind, ViewSet views);
        ~Loan();
        Loan(Loan&& other) noexcept = default;
        Loan& operator=(Loan&&) = delete;
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

        View& operator[](std::size_t index) const { return *views_.at(index); }

      private:
        ViewPool* pool_;
        std::string kind_;
        ViewSet views_;
    };

    ViewPool() = default;
    ViewPool(const ViewPool&) = delete;
    ViewPool& operator=(const ViewPool&) = delete;

    // An idle set of `kind`, or a new one from `open` (whose views must outlive no company).
    Loan Lend(const std::string& kind, const Opener& open);
    std::size_t IdleCount(const std::string& kind) const;

  private:
    void GiveBack(const std::string& kind, ViewSet views) noexcept;

    std::map<std::string, std::vector<ViewSet>> idle_;
};

}  // namespace platform::store
