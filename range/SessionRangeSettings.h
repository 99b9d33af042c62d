#pragma once

#include <memory>
#include <string>

#include "range/RangeServices.h"

namespace platform::erp {
class PropertyStore;
}

namespace qz {

class AccpacConnection;

// Saved properties in the platform session's property store, under the session's application,
// version and program id (as both program keys). Without a platform session nothing is stored.
class SessionRangeSettings : public RangeSettings {
  public:
    explicit SessionRangeSettings(AccpacConnection& connection) : connection_(&connection) {}

    std::string GetProperty(const std::string& keyword, const std::string& sDefault) override;
    void SetProperty(const std::string& keyword, const std::string& sProperty) override;
    void ClearProperty(const std::string& keyword) override;
    bool GetPropertyArray(const std::string& keyword, platform::Bytes& aSetting) override;

  private:
    std::unique_ptr<platform::erp::PropertyStore> Store(const std::string& keyword) const;

    AccpacConnection* connection_;
};

}  // namespace qz
