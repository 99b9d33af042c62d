#pragma once

#include <memory>

#include "platform/erp/Session.h"
#include "platform/ui/GridLayoutStore.h"

namespace platform::ui {

// Grid layouts in the session's property store, under the session's program id as both
// program keys (the session must outlive the store).
class SessionGridLayoutStore : public GridLayoutStore {
  public:
    explicit SessionGridLayoutStore(erp::Session& session) : session_(&session) {}

    std::optional<Bytes> Get(const std::string& keyword) override;
    void Put(const std::string& keyword, const Bytes& value) override;
    void Delete(const std::string& keyword) override;

  private:
    erp::Session* session_;
};

}  // namespace platform::ui
