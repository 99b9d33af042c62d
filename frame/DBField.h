#pragma once

#include <cstdint>
#include <string>

namespace qz {

// Description of one result column of a query.
class DBField {
  public:
    const std::string& Name() const { return name_; }
    // Leading and trailing blanks are removed.
    void SetName(const std::string& name);

    std::int16_t Length = 0;
    std::int16_t Offset = 0;
    std::int32_t Type_ = 0;
    std::int16_t Decimals = 0;

  private:
    std::string name_;
};

}  // namespace qz
