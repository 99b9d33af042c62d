#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace platform::sdk {

// The template's wrapper of one control. Four parties each ask for the control to be
// visible and enabled (template, macro, customisation, screen); every flag starts True and
// the control's Visible (Enabled) is the AND of its four visible (enabled) flags, applied
// whenever one of them is set.
class ACCPACControl {
  public:
    explicit ACCPACControl(ui::Control& control) : control_(&control) {}

    ui::Control& Control() const { return *control_; }
    // The control's name, with the index in parentheses for a member of a control array.
    std::string Key() const { return control_->Key(); }
    const std::string& Name() const { return control_->Name(); }

    void SetTmplVisibleFlag(bool value) { SetVisibleFlag(tmplVisible_, value); }
    void SetMacroVisibleFlag(bool value) { SetVisibleFlag(macroVisible_, value); }
    void SetCustVisibleFlag(bool value) { SetVisibleFlag(custVisible_, value); }
    void SetUIVisibleFlag(bool value) { SetVisibleFlag(uiVisible_, value); }
    void SetTmplEnabledFlag(bool value) { SetEnabledFlag(tmplEnabled_, value); }
    void SetMacroEnabledFlag(bool value) { SetEnabledFlag(macroEnabled_, value); }
    void SetCustEnabledFlag(bool value) { SetEnabledFlag(custEnabled_, value); }
    void SetUIEnabledFlag(bool value) { SetEnabledFlag(uiEnabled_, value); }

    bool TmplVisibleFlag() const { return tmplVisible_; }
    bool MacroVisibleFlag() const { return macroVisible_; }
    bool CustVisibleFlag() const { return custVisible_; }
    bool UIVisibleFlag() const { return uiVisible_; }
    bool TmplEnabledFlag() const { return tmplEnabled_; }
    bool MacroEnabledFlag() const { return macroEnabled_; }
    bool CustEnabledFlag() const { return custEnabled_; }
    bool UIEnabledFlag() const { return uiEnabled_; }

  private:
    void SetVisibleFlag(bool& flag, bool value);
    void SetEnabledFlag(bool& flag, bool value);

    ui::Control* control_;
    bool tmplVisible_ = true, macroVisible_ = true, custVisible_ = true, uiVisible_ = true;
    bool tmplEnabled_ = true, macroEnabled_ = true, custEnabled_ = true, uiEnabled_ = true;
};

}  // namespace platform::sdk
