#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Worksheet.h"

namespace platform::office {

// A workbook: its sheets in tab order, each with a name no other sheet has (names compare
// without letter case). References to sheets stay valid while sheets are added or renamed.
class Workbook {
  public:
    Workbook() = default;
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    // Adds a sheet at the end, or in front of the sheet at `index`. The name must be
    // non-empty and new (PlatformError 5 otherwise).
    Worksheet& AddSheet(std::string name);
    Worksheet& InsertSheet(std::size_t index, std::string name);
    void RenameSheet(std::size_t index, std::string name);

    std::size_t SheetCount() const { return sheets_.size(); }
    // The sheet at index (from 0); PlatformError 9 past the last sheet.
    Worksheet& SheetAt(std::size_t index);
    const Worksheet& SheetAt(std::size_t index) const;
    // Index of the sheet of that name, letter case ignored.
    std::optional<std::size_t> SheetIndex(std::string_view name) const;
    // The sheet of that name, or nullptr.
    Worksheet* FindSheet(std::string_view name);
    const Worksheet* FindSheet(std::string_view name) const;
    std::vector<std::string> SheetNames() const;

  private:
    void CheckNewName(const std::string& name, std::optional<std::size_t> renamed) const;

    std::vector<std::unique_ptr<Worksheet>> sheets_;
};

}  // namespace platform::office
