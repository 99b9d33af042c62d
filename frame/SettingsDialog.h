#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"

namespace platform::ui {
class CommandButton;
class Control;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// A screen's Settings dialog (form frmSettings) with Save and Cancel. Save sets ReturnCode 1
// once the dialog takes and saves its values; a refused value keeps it open. Cancel or the close
// box set 2. Modal; hidden, not unloaded, when it closes. A dialog adds its own controls and the
// two buttons (AddSaveButton, AddCancelButton) in its creation order and fills the steps below.
class SettingsDialog : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    ~SettingsDialog() override;

    AccpacConnection* conAccpac() const { return connection_; }
    // Keeps the connection and loads the texts of the resources it holds (each missing one is
    // reported in a message box); none does nothing more.
    void SetconAccpac(AccpacConnection* connection);
    std::int32_t ReturnCode() const { return returnCode_; }

  protected:
    SettingsDialog();

    // Save is the default button (template text 1028), Cancel the cancel button (application
    // text 21002).
    platform::ui::CommandButton& AddSaveButton();
    platform::ui::CommandButton& AddCancelButton();

    // The steps of SetconAccpac: once connected; with the application texts, then the saved
    // values; with the screen texts, before the form's layout.
    virtual void Connected() {}
    virtual void SetApplicationTexts() {}
    virtual void LoadValues() {}
    virtual void SetScreenTexts() {}
    // The caption when shown: "company - " ScreenTitle() " " SettingsTitle().
    virtual std::string ShownCaption(const std::string& company) const;
    std::string ScreenTitle() const;
    std::string SettingsTitle() const;
    // Save: false keeps the dialog open (see Refuse); else SaveValues runs and the dialog closes.
    virtual bool ValuesAccepted() { return true; }
    virtual void SaveValues() {}
    virtual void Unloading() {}

    // Queues and shows the screen text and gives the control the focus.
    void Refuse(long screenText, platform::ui::Control& control);
    std::string AppText(long number) const;
    std::string UIText(long number) const;

  private:
    void Form_Activate();
    void cmdSave_Click();
    void Close(std::int32_t code);
    void SetTemplateTexts();
    void ShowMissingResource(const std::string& module);

    AccpacConnection* connection_ = nullptr;
    platform::ui::CommandButton* save_ = nullptr;
    platform::ui::CommandButton* cancel_ = nullptr;
    std::int32_t returnCode_ = 0;
    bool activated_ = false;
};

}  // namespace qz
