/*
 * Keeps the ordered list of worksheets and the rule that sheet names are not empty and differ by
 * more than letter case. InsertSheet and RenameSheet both pass CheckNewName before they change
 * anything, so a refused name leaves the workbook as it was. Lookups by name go through
 * SheetIndex, lookups by position through the const SheetAt.
 */
#include "platform/office/Workbook.h"

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace platform::office {

void Workbook::CheckNewName(const std::string& name, std::optional<std::size_t> renamed) const {
    if (name.empty()) {
        throw PlatformError(platform::errors::kInvalidCall, "Workbook", "A sheet needs a name");
    }
    auto existing = SheetIndex(name);
    // When renaming, a match with the sheet itself is allowed, so "data" can become "Data". For a
    // new sheet renamed is empty and differs from every index found.
    if (existing && existing != renamed) {
        throw PlatformError(platform::errors::kInvalidCall, "Workbook",
                            "The workbook already has a sheet named '" + name + "'");
    }
}

Worksheet& Workbook::AddSheet(std::string name) {
    return InsertSheet(sheets_.size(), std::move(name));
}

Worksheet& Workbook::InsertSheet(std::size_t index, std::string name) {
    CheckNewName(name, std::nullopt);
    // A position past the end appends the sheet instead of failing.
    if (index > sheets_.size()) index = sheets_.size();
    auto inserted = sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(index),
                                   std::make_unique<Worksheet>(std::move(name)));
    // Refers to the worksheet itself, not to its slot in the list, so it stays valid when later
    // insertions move the slots.
    return **inserted;
}

void Workbook::RenameSheet(std::size_t index, std::string name) {
    // Comes first, so a bad index is reported as kSubscript even when the name is bad too.
    Worksheet& sheet = SheetAt(index);
    CheckNewName(name, index);
    sheet.name_ = std::move(name);
}

Worksheet& Workbook::SheetAt(std::size_t index) {
    // Dropping const is sound because this overload runs only on a workbook that is not const.
    return const_cast<Worksheet&>(static_cast<const Workbook&>(*this).SheetAt(index));
}

const Worksheet& Workbook::SheetAt(std::size_t index) const {
    if (index >= sheets_.size()) {
        // Positions count from 0 but the message counts from 1, so index 3 is reported as sheet 4.
        throw PlatformError(platform::errors::kSubscript, "Workbook",
                            "The workbook has no sheet " + std::to_string(index + 1));
    }
    return *sheets_[index];
}

std::optional<std::size_t> Workbook::SheetIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        // Names are unique without letter case, so the first match is the only one.
        if (os::EqualsNoCase(sheets_[i]->Name(), name)) return i;
    }
    return std::nullopt;
}

Worksheet* Workbook::FindSheet(std::string_view name) {
    auto index = SheetIndex(name);
    return index ? sheets_[*index].get() : nullptr;
}

const Worksheet* Workbook::FindSheet(std::string_view name) const {
    auto index = SheetIndex(name);
    return index ? sheets_[*index].get() : nullptr;
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    for (const auto& sheet : sheets_) names.push_back(sheet->Name());
    return names;
}

}  // namespace platform::office
