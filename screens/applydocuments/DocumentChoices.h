#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class CheckBox;
class ComboBox;
class Container;
class Control;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;
class RangeModule;

// The four document-type boxes and the document-order combo of Apply Documents, with the
// choices saved per user.
class DocumentChoices {
  public:
    // Adds the boxes inside the frame, then the order label and combo; three boxes start ticked.
    void Add(platform::ui::Container& surface, platform::ui::Control& frame);
    // Replaces the order list and chooses its first entry.
    void FillOrders(const std::vector<std::string>& texts);
    // Every failure is dropped under the class name: a choice that cannot be read stays as is.
    void Load(AccpacConnection& connection, const std::string& className);
    // Throws the first failure.
    void Save(AccpacConnection& connection) const;
    // Clears the saved choices (failures dropped) and puts the controls back as they started.
    void Reset(AccpacConnection& connection, const std::string& className);
    // Writes each box with its Yes or No to the run log.
    void Log(RangeModule& range, std::int16_t level) const;
    // "(SWPAID=0) AND (...)" with one clause per ticked document type.
    std::string TypeFilter() const;
    int OrderIndex() const;

  private:
    platform::ui::CheckBox* prepayments_ = nullptr;
    platform::ui::CheckBox* receipts_ = nullptr;
    platform::ui::CheckBox* unappliedCash_ = nullptr;
    platform::ui::CheckBox* creditNotes_ = nullptr;
    platform::ui::ComboBox* order_ = nullptr;
};

}  // namespace qz
