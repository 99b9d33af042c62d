#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
class Container;
class Label;
}  // namespace platform::ui

namespace qz {

// Controls and data sources that range screens add to their surface alike.
namespace RangeScreenSurface {

// The results part: the grid (Tag "TTTT"), the buttons cmdSelectAll, cmdSelectNone and
// cmdProcess (disabled until there are rows) and the records label lblRecordsSelected at the
// bottom; cmdCancel and APP_Close_Button (the frame's) are anchored with them.
struct Results {
    platform::ui::AccpacGrid* grid = nullptr;
    platform::ui::Label* recordsLabel = nullptr;
};
Results AddResults(platform::ui::Container& surface, const std::string& gridName);

// A data source of a screen: its view, its Tag and the data source that composes it.
struct DataSourceSpec {
    const char* name;
    const char* viewId;
    const char* tag;
    const char* parent;
};
// The data sources in table order; a parent must come before its children.
std::vector<platform::ui::AccpacDataSource*> AddDataSources(
    platform::ui::Container& surface, const std::vector<DataSourceSpec>& specs);
// The data source of that name; none when missing.
platform::ui::AccpacDataSource* FindDataSource(
    const std::vector<platform::ui::AccpacDataSource*>& sources, const std::string& name);

}  // namespace RangeScreenSurface
}  // namespace qz
