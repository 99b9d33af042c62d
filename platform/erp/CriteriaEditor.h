#pragma once

#include <optional>
#include <string>

namespace platform::erp {

// The platform's criteria dialog (scripted when headless): edits the criteria of a view and
// answers the new text, or nothing when the user cancelled.
class CriteriaEditor {
  public:
    virtual ~CriteriaEditor() = default;
    virtual std::optional<std::string> Edit(const std::string& viewId,
                                            const std::string& criteria) = 0;
};

}  // namespace platform::erp
