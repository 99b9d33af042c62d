#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"
#include "support/Dictionary.h"

namespace platform::ui {
class CommandButton;
class ListBox;
}  // namespace platform::ui

namespace qz {

class RangeContext;

// The Field Settings dialog: the user chooses which range fields the Select-By combos offer
// (right list, in order) and which not (left list). Save rewrites dUserDefinedRangeFields in
// place (keys 0, 1, ...) and sets ReturnCode 1; Cancel or the control box set 2. Modal; hidden,
// not unloaded, when it closes.
class frmRangeFieldSettings : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    frmRangeFieldSettings();

    // Keeps the engine's context and sets the captions from its resources.
    void SetContext(const RangeContext* context);
    const DictionaryPtr& dApplRangeFields() const { return applRangeFields_; }
    // Description to range field, in the order offered; also numbers the fields from 0.
    void SetdApplRangeFields(DictionaryPtr fields);
    // The engine's Select-By list itself.
    DictionaryPtr dUserDefinedRangeFields;
    std::int32_t ReturnCode() const { return returnCode_; }

    platform::ui::ListBox& lstExclude;
    platform::ui::ListBox& lstInclude;
    platform::ui::CommandButton& cmdInclude;
    platform::ui::CommandButton& cmdExclude;
    platform::ui::CommandButton& cmdAll;
    platform::ui::CommandButton& cmdNone;
    platform::ui::CommandButton& cmdUp;
    platform::ui::CommandButton& cmdDown;
    platform::ui::CommandButton& cmdSave;
    platform::ui::CommandButton& cmdCancel;

  private:
    void WireEvents();
    void SetCaptions();
    void Form_Activate();
    void FillLists();
    void AnnouncePopup();
    void cmdInclude_Click();
    void cmdExclude_Click();
    void cmdAll_Click();
    void cmdNone_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdSave_Click();
    void Close(std::int32_t code);
    void ShowBox(const std::string& text);
    std::string AppText(long number) const;

    const RangeContext* cx_ = nullptr;
    DictionaryPtr applRangeFields_;
    std::int32_t returnCode_ = 0;
    bool activated_ = false;
};

}  // namespace qz
