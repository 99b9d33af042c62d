#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ViewOpener.h"

namespace platform::store {
class View;
}

namespace qz {

class AccpacConnection;

// The Order Entry credit-note views as one set: opened by view id on the company read/write
// link, each composed with the others as its view declares, handed out by id, closed together.
class OECreditNote {
  public:
    static constexpr const char* kHeader = "OE0240";
    static constexpr const char* kDetail = "OE0220";

    // The set's view ids in opening order (also the order of composition).
    static const std::vector<std::string>& ViewIds();

    OECreditNote() = default;
    ~OECreditNote();
    OECreditNote(const OECreditNote&) = delete;
    OECreditNote& operator=(const OECreditNote&) = delete;

    // Opens every view of the set on the connection's company read/write link, then composes
    // them. A view that cannot be opened throws the platform's error; the views opened before
    // it stay in the set.
    void OPEN_(AccpacConnection& connection);
    void OPEN_(const platform::ui::ViewOpener& open);
    // The open view of that id; nullptr when it is not in the set or the set is closed.
    platform::store::View* view(const std::string& viewId) const;
    // Closes every open view; the ids stay. Safe when repeated and before OPEN_.
    void CLOSE_();

  private:
    void ComposeViews();

    std::vector<std::pair<std::string, std::unique_ptr<platform::store::View>>> views_;
};

}  // namespace qz
