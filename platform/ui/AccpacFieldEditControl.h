#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacField.h"
#include "platform/ui/Control.h"
#include "platform/ui/ViewFinder.h"
#include "platform/ui/ViewOpener.h"

namespace platform::ui {

// The platform's field edit control: edits the value of its bound field (AccpacField) and
// may offer a finder button. Pressing the finder button raises the button event (code 4),
// then shows the finder's records through the desktop's finder service and puts the return
// field's value of the chosen record into the control (with several return fields, the last
// one is the control's own value; all are kept in ReturnedValues). A button without a finder
// view (a zoom button) raises only the button event.
struct UiServices;

class AccpacFieldEditControl : public Control {
  public:
    static constexpr int kFinderButtonEvent = 4;

    AccpacFieldEditControl(std::string name, int index)
        : Control("AccpacFieldEditControl", std::move(name), index) {}

    const std::shared_ptr<AccpacField>& Field() const { return field_; }
    void SetField(std::shared_ptr<AccpacField> field);

    // The bound field's value (the control's own value while unbound).
    Variant Value() const override;
    // Puts into the bound field, which may refuse (PlatformError, value kept). A list field
    // takes its entries' values, or an entry's text for its value.
    void SetValue(const Variant& value) override;
    // The entries of a bound list field (shown as a drop-down); nullptr for other fields.
    const std::vector<store::ListEntry>* ListEntries() const;
    // The value as shown: a list field's entry text, otherwise the value's text.
    std::string DisplayValue() const;
    std::string Text() const override { return DisplayValue(); }
    void SetText(const std::string& text) override { SetValue(Variant(text)); }
    // Puts the blank value of the field's type (a list without it: its first entry).
    void Clear();
    // Commits a pending edit (nothing is pending in this model).
    void SaveValueToField() { Notify("Saved"); }

    bool ViewFinderButton() const { return finderButton_; }
    void SetViewFinderButton(bool on);
    ViewFinder& Finder() { return finder_; }
    const ViewFinder& Finder() const { return finder_; }
    void SetViewOpener(ViewOpener opener) { opener_ = std::move(opener); }
    const std::vector<Variant>& ReturnedValues() const { return returned_; }

    // A blank entry puts the blank value of the field's type rather than an empty text.
    bool BlankMeansEmpty() const { return blankMeansEmpty_; }
    void SetBlankMeansEmpty(bool value) { blankMeansEmpty_ = value; }

    // A read-only control refuses the user's entry; the new button adds a new record's key.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool NewButton() const { return newButton_; }
    void SetNewButton(bool value);

    bool UseHomeCurrency() const { return useHomeCurrency_; }
    void SetUseHomeCurrency(bool value) { useHomeCurrency_ = value; }
    const std::string& CurrencyCode() const { return currencyCode_; }
    void SetCurrencyCode(const std::string& code) { currencyCode_ = code; }
    int NumberDecimalsAfter() const { return decimalsAfter_; }
    void SetNumberDecimalsAfter(int decimals) { decimalsAfter_ = decimals; }
    int ControlType() const { return controlType_; }
    void SetControlType(int type) {
        controlType_ = type;
        Notify("ControlType");
    }
    void RefreshCurrencyValue() { Notify("Value"); }

    // Button event: the control's index and the event code.
    std::function<void(int index, int eventCode)> OnButton;

    bool TakesFocus() const override { return true; }
    // Validate follows the user's entry, a finder's answer and the focus leaving the control.
    bool CausesValidation() const override { return true; }

    // What the user does when pressing the finder button; false when nothing was chosen.
    bool PressFinder();
    // The finder's records through the services' finder; the chosen record's return value
    // goes in as PressFinder puts it. For an editor that sits in no container (a grid's).
    bool ChooseFromFinder(UiServices* services);

    ui::Description Describe() const override;

  protected:
    // A list field takes an entry's value or the value of the entry whose text was entered.
    // A value the field refuses shows a message box naming this control (its caption, else the
    // field's description) and why; the field keeps its value and Validate is not raised.
    void UserEnter(const std::string& value) override;

  private:
    bool PutEntry(const std::string& value);
    void ShowRefusal(const PlatformError& refusal) const;
    // What the user knows the field by: the caption, else the field's description or name.
    std::string FieldCaption() const;
    const store::ListEntry* ListEntryOf(const std::string& text) const;
    std::optional<Date> DateOf(const std::string& text) const;

    std::shared_ptr<AccpacField> field_;
    Variant ownValue_;
    bool finderButton_ = false;
    ViewFinder finder_;
    ViewOpener opener_;
    std::vector<Variant> returned_;
    bool blankMeansEmpty_ = false;
    bool useHomeCurrency_ = false;
    bool readOnly_ = false;
    bool newButton_ = false;
    std::string currencyCode_;
    int decimalsAfter_ = 0;
    int controlType_ = 0;
};

}  // namespace platform::ui
