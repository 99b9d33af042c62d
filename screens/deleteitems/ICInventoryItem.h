#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::store {
class View;
}

namespace qz {

class AccpacConnection;

// The item views through which Delete Items reads, formats and deletes items: IC0310 and eight
// views of the item's details, opened on the company read/write link and composed by their
// composition lists (a name outside the set is an empty place).
class ICInventoryItem {
  public:
    static constexpr const char* kItems = "IC0310";

    ICInventoryItem() = default;
    ~ICInventoryItem();
    ICInventoryItem(const ICInventoryItem&) = delete;
    ICInventoryItem& operator=(const ICInventoryItem&) = delete;

    // The view ids of the set, in the order of opening.
    static const std::vector<std::string>& ViewIds();

    // Opens and composes the set. Failures are raised (platform::PlatformError) to the caller.
    void OPEN_(AccpacConnection& connection);
    // The open view kept under that id; nullptr for an id outside the set or closed.
    platform::store::View* view(const std::string& viewId) const;
    // Closes every open view; safe when repeated.
    void CLOSE_();

  private:
    void OpenView(const std::string& viewId);
    void ComposeViews();

    AccpacConnection* connection_ = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<platform::store::View>>> views_;
};

}  // namespace qz
