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

// A set of views opened by view id on the company read/write link, each composed with the
// others as its view declares, handed out by id and closed together.
class ViewSet {
  public:
    // The ids in opening order (also the order of composition); the name goes into errors.
    ViewSet(std::string name, std::vector<std::string> viewIds);
    virtual ~ViewSet();
    ViewSet(const ViewSet&) = delete;
    ViewSet& operator=(const ViewSet&) = delete;

    // Opens every view of the set on the connection's company read/write link, then composes
    // them. A view that cannot be opened throws the platform's error; the views opened before
    // it stay in the set.
    void OPEN_(AccpacConnection& connection);
    void OPEN_(const platform::ui::ViewOpener& open);
    // The open view of that id; nullptr when it is not in the set or the set is closed.
    platform::store::View* view(const std::string& viewId) const;
    // Closes every open view. Safe when repeated and before OPEN_.
    void CLOSE_();

  private:
    void ComposeViews();

    std::string name_;
    std::vector<std::string> viewIds_;
    std::vector<std::pair<std::string, std::unique_ptr<platform::store::View>>> views_;
};

}  // namespace qz
