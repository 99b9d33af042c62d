#pragma once

#include <string>
#include <vector>

#include "demo/DemoMasterData.h"
#include "demo/DemoTables.h"

namespace demo {

// Vendors, item vendors, units, item locations with their quantities, and reorder levels with
// their seasons: what a reorder run of the demo company loads. Derived from the items alone,
// without the random sequence, so the other demo data does not change.
class DemoStocking {
  public:
    DemoStocking(DemoTables& tables, const std::vector<DemoItem>& items)
        : tables_(tables), items_(items) {}

    void Write();

    // Vendor numbers: two active ones, one on hold, one inactive.
    static const std::vector<std::string>& Vendors();
    // The bought unit that is not the stocking unit, with its conversion factor.
    static constexpr const char* kCaseUnit = "Case";
    static constexpr int kCaseConversion = 12;
    // The one red item, one that falls below its reorder point at WH2.
    static constexpr const char* kRedItem = "FG-10007";

  private:
    void WriteVendors();
    void WriteColour(const std::string& item, const char* colour);
    void WriteUnits(size_t index, const DemoItem& item);
    void WriteItemVendors(size_t index, const DemoItem& item);
    void WriteItemLocations(size_t index, const DemoItem& item);
    void WriteReorderLevels(size_t index, const DemoItem& item);
    void WriteSeason(const DemoItem& item, const std::string& location, int reorderFor, int season,
                     int start, int end, int minimum, int maximum, int multiple);
    bool BoughtByTheCase(size_t index, const DemoItem& item) const;

    DemoTables& tables_;
    const std::vector<DemoItem>& items_;
};

}  // namespace demo
