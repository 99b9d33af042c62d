#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
class Container;
class Control;
class Label;
}  // namespace platform::ui

namespace qz {

// Controls and data sources that range screens add to their surface alike.
namespace RangeScreenSurface {

// The results part: the grid (Tag "TTTT"), the buttons in the order given (Tag "FFFT"; the
// Log button cmdOpenLog enabled, the others disabled until there are rows) and the records
// label lblRecordsSelected at the bottom when `recordsLabel`; cmdCancel and APP_Close_Button (the
// frame's) are anchored with them.
struct Results {
    platform::ui::AccpacGrid* grid = nullptr;
    platform::ui::Label* recordsLabel = nullptr;
};
Results AddResults(platform::ui::Container& surface, const std::string& gridName,
                   const std::vector<std::string>& buttons = {"cmdSelectAll", "cmdSelectNone",
                                                              "cmdProcess"},
                   bool recordsLabel = true);

// A data source of a screen: its view, its Tag and the data source that composes it.
struct DataSourceSpec {
    const char* name;
    const char* viewId;
    const char* tag;
    const char* parent;
};
// The data sources in table order, inside `frame` when given; a parent must come before its
// children.
std::vector<platform::ui::AccpacDataSource*> AddDataSources(
    platform::ui::Container& surface, const std::vector<DataSourceSpec>& specs,
    platform::ui::Control* frame = nullptr);
// The data source of that name; none when missing.
platform::ui::AccpacDataSource* FindDataSource(
    const std::vector<platform::ui::AccpacDataSource*>& sources, const std::string& name);

}  // namespace RangeScreenSurface
}  // namespace qz
