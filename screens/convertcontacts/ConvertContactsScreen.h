/*
 * Declares the screen that lets a user set up contact keys and start the conversion. The
 * overridden hooks open the data, initialise the screen and release it again, and the private
 * methods are grouped by the source file that holds them. The key-setting methods turn the
 * controls into a ContactKeySettings and back, which the run then uses to build its key generator.
 * The open views, the SQL link and the log file name are shared by all these groups.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "frame/CommandScreen.h"
#include "screens/convertcontacts/ContactConversion.h"
#include "screens/convertcontacts/ContactKeySettings.h"

namespace platform::erp {
class FreeField;
}
namespace platform::store {
class View;
}
namespace platform::ui {
class AccpacFieldEditControl;
class ComboBox;
class ProgressBar;
}  // namespace platform::ui

namespace qz {

class DBLink;
class DBLinkContactSql;

// The Convert Contacts screen: key settings in frmContactKey, Convert, Cancel and the log. The
// run is ContactConversion; the screen gathers its views, settings and texts.
class ConvertContactsScreen : public CommandScreen {
  public:
    ConvertContactsScreen(ScreenConstants constants, ScreenServices services);
    // Defined out of line because the unique_ptr members hold types that are only declared here;
    // destroying them needs the full types.
    ~ConvertContactsScreen() override;

    // Public members of the control: one log line, and the session's messages into the log.
    void LogAppend(std::int16_t& iLogLevel, std::string& sMessage);
    // Empties the session's error stack as it logs, and adds the number of messages to
    // loggedMessageCount_.
    void LogErrors(std::int16_t& iLevel);

  protected:
    void InitializeControlsHook() override;
    void OpenDataSources() override;
    bool InitScreen() override;
    void CloseDataSources() override;
    void SetCaptions() override;
    void ReleaseScreenObjects() override;
    void SetScreenMenuHelpIDs() override {}

  private:
    // Controls (ConvertContactsControls.cpp).
    void AddControls();
    void PlaceControls();
    void WireHandlers();
    void ShowStatus(const std::string& text);
    void StepProgress(std::int32_t steps);

    // Views (ConvertContactsOpening.cpp).
    platform::store::View* Open(const std::string& viewId);
    bool AppActive(const std::string& code);
    // Looks up an opened view without opening it; null when there is none.
    platform::store::View* ViewOf(const std::string& viewId) const;
    platform::store::View& KeySourceView() const;
    // Gives the caller a view of its own on the read-only link, apart from those in views_.
    std::unique_ptr<platform::store::View> OpenBrowse(const std::string& viewId);

    // Key settings (ConvertContactsKeySettings.cpp).
    void PrepareKeyControls();
    void FillSourceList(int segment);
    std::string KeyEntryText() const;
    std::string NameEntryText(int field) const;
    void LoadKeySettings();
    void SaveKeySettings();
    void LogKeySettings(std::int16_t level);
    bool ValidateKeySegments();
    ContactKeySettings KeySettings() const;
    void ShowKeySettings(const ContactKeySettings& settings);
    void cboSegments_Click();
    void cboKey_Click(int segment);
    void cboFiller_Click();
    void ShowTotal();
    bool Segmented() const;
    int SourceSize(KeySource source) const;
    std::int32_t ContactKeySize() const;
    std::string ContactKeyDescription() const;

    // The run (ConvertContactsRun.cpp).
    void cmdConvert_Click();
    void cmdOpenLog_Click();
    bool ValidateConversion(ContactConversion& conversion);
    std::unique_ptr<ContactConversion> MakeConversion(ContactKeyGenerator& keys);
    ContactSide Side(bool customers);
    ContactConversionTexts RunTexts() const;
    void DisableForProcessing();
    void EnableAfterProcessing();

    // The opened views by id. Pointers from Open and ViewOf point into this map, so they end with
    // their entries.
    std::map<std::string, std::unique_ptr<platform::store::View>> views_;
    // Declared before sql_, which refers to it; members are destroyed in reverse order, so sql_
    // goes first.
    std::unique_ptr<DBLink> sqlLink_;
    std::unique_ptr<DBLinkContactSql> sql_;
    std::string logFileName_;
    // Messages logged by LogErrors since DisableForProcessing last reset it.
    std::int32_t loggedMessageCount_ = 0;

    platform::ui::ComboBox* cboSegments_ = nullptr;
    // One element for each key segment; the index matches the segment number passed to
    // cboKey_Click.
    std::array<platform::ui::ComboBox*, 3> cboKey_{};
    std::array<platform::ui::AccpacFieldEditControl*, 3> afecLength_{};
    platform::ui::AccpacFieldEditControl* afecCodeLength_ = nullptr;
    platform::ui::ComboBox* cboFiller_ = nullptr;
    platform::ui::AccpacFieldEditControl* afecFiller_ = nullptr;
    // May be null; the run tests it before setting the range or position.
    platform::ui::ProgressBar* progressBar_ = nullptr;
    std::array<std::shared_ptr<platform::erp::FreeField>, 3> lengthFields_;
    std::shared_ptr<platform::erp::FreeField> totalField_;
    std::shared_ptr<platform::erp::FreeField> fillerField_;
};

}  // namespace qz
