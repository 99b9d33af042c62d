#pragma once

#include "frame/ScreenControl.h"

namespace qz {

// The screen hooks every deliverable starts from: no views to open, nothing to initialise
// beyond hiding the Cancel button until a run shows it.
class DeliverableControl : public ScreenControl {
  public:
    using ScreenControl::ScreenControl;

  protected:
    void OpenDataSources() override {}
    bool InitScreen() override;
    void CloseDataSources() override {}
    void SetCaptions() override {}
    void ReleaseScreenObjects() override {}
    void SetScreenMenuHelpIDs() override {}
};

}  // namespace qz
