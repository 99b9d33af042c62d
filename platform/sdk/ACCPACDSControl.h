#pragma once

#include <string>

#include "platform/ui/AccpacDataSource.h"

namespace platform::sdk {

// The template's wrapper of one data source control, keyed by the data source's name.
class ACCPACDSControl {
  public:
    explicit ACCPACDSControl(ui::AccpacDataSource& dataSource) : dataSource_(&dataSource) {}

    ui::AccpacDataSource& DataSource() const { return *dataSource_; }
    std::string Key() const { return dataSource_->Key(); }

  private:
    ui::AccpacDataSource* dataSource_;
};

}  // namespace platform::sdk
