#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/CommandScreen.h"
#include "range/ConnectionRunLog.h"
#include "range/RangeModule.h"
#include "range/RangeScreenDeclaration.h"
#include "range/RangeSelectByControls.h"
#include "range/RangeSelectByScreen.h"
#include "range/SessionRangeSettings.h"

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
class Control;
class Label;
}  // namespace platform::ui

namespace qz {

// The base of every range screen, built from the screen's RangeScreenDeclaration. It owns the
// range engine, the saved settings, the run log, the Select-By rows and the results grid; it
// adds, wires, places and captions them, opens and closes the screen, and runs the standard
// commands: Load, Additional Criteria, the Log button, Select All, Select None and File > Reset
// Defaults, and the Include column's clicks and keys. A screen supplies its per-row Load
// (LoadRows), its run (cmdProcess_Click), its options and its links (GridLink).
//
// Opening: INICreate, the controls hidden at opening, CanOpen, the help context, PrepareOpening,
// the engine (CreateRangeFields, the declared columns and CreateScreenFields when
// RangeFieldsAvailable), the grid, LoadOptions, cmdCancel placed and AfterOpening. A failure on
// the way is queued alone and shown; the screen stays closed.
//
// The Select-By rows ask the screen through RangeSelectByScreen: a screen overrides the hooks
// where its rows validate, filter or guard more.
class RangeScreen : public CommandScreen, protected RangeSelectByScreen {
  public:
    RangeScreen(ScreenConstants constants, ScreenServices services,
                RangeScreenDeclaration declaration);
    ~RangeScreen() override;

    // The standard commands; a screen whose Load or Reset Defaults asks more overrides them.
    virtual void cmdLoad_Click();
    void cmdCriteria_Click();
    void cmdOpenLog_Click();
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    // Field Settings opens the engine's dialog of the fields Select-By offers.
    void cmdFieldSettings_Click();
    virtual void mnuFile_ResetDefaults_Click();
    // The screen's run, wired to cmdProcess.
    virtual void cmdProcess_Click() = 0;

    // The engine while the screen is open; none before.
    RangeModule* Range() const { return range_.get(); }

  protected:
    // ---- What a screen supplies ----
    // Its own controls in frmRange, between the Select-By rows and the Criteria button.
    virtual void AddSelectionControls(platform::ui::Control& /*frame*/) {}
    // Its own controls, added after the Select-By frame and before the results.
    virtual void AddScreenControls() {}
    // Its own controls after the results grid and its buttons.
    virtual void AddResultControls() {}
    // Its own handlers, wired after the standard ones (it may replace them).
    virtual void WireScreen() {}
    // Binds the data sources; by default each as the declaration says, in its order.
    virtual void BindSources();
    // After the data sources are bound: compositions and the screen's own views.
    virtual void OpenScreenViews() {}
    // After the declared data sources are closed.
    virtual void CloseScreenViews() {}
    // The screen's own opening checks; false once it has shown why it cannot open.
    virtual bool CanOpen() { return true; }
    // Before the engine is built.
    virtual void PrepareOpening() {}
    // Whether the Select-By fields, the columns and the screen's fields can be made.
    virtual bool RangeFieldsAvailable() { return true; }
    // The Select-By fields of the range view.
    virtual void CreateRangeFields() = 0;
    // Columns and fields of the screen's own, after the declared columns.
    virtual void CreateScreenFields() {}
    // The engine's events the screen takes (FieldFilter, FieldFinder).
    virtual void ConnectEngine(RangeModule& /*engine*/) {}
    // After the engine's grid is set up: titles and buttons of the screen's columns.
    virtual void SetupScreenGrid() {}
    // The saved choices; by default the engine's.
    virtual void LoadOptions();
    // Resets what Reset Defaults resets besides the engine's saved choices.
    virtual void ResetScreenOptions() {}
    // After the options are loaded.
    virtual void AfterOpening() {}
    // Captions besides the declared ones.
    virtual void SetScreenCaptions() {}
    // Releases the screen's own objects before the engine goes.
    virtual void ReleaseScreen() {}
    // The per-row Load: runs inside the busy state; a failure is shown once.
    virtual void LoadRows() = 0;
    // Whether a click or key may tick or untick the row.
    virtual bool RowTickable(int /*row*/) { return true; }
    // After Additional Criteria, with whether the user changed them.
    virtual void AfterCriteria(bool /*changed*/) {}
    // A cell's drill-down (a custom button, or a click outside the Include column).
    virtual void GridLink(int /*column*/, int /*row*/) {}
    // A cell of the grid is being shown.
    virtual void FormatCell(int /*column*/, int /*row*/) {}

    // ---- What the base offers ----
    // The Field Settings button in frmRange, for a screen whose user picks the offered fields.
    void AddFieldSettingsButton(platform::ui::Control& frame);
    // The declared data source of that name; none when missing.
    platform::ui::AccpacDataSource* Source(const std::string& name) const;
    platform::ui::AccpacDataSource& RangeSource() const;
    const std::vector<platform::ui::AccpacDataSource*>& Sources() const { return sources_; }
    platform::ui::AccpacGrid* Grid() const { return grid_; }
    platform::ui::Label* RecordsLabel() const { return recordsLabel_; }
    SessionRangeSettings* Settings() const { return settings_.get(); }
    const RangeSelectByControls& SelectBy() const { return selectBy_; }
    // The grid column made for the declared column of that index; 0 before it is made.
    int Column(size_t declared) const {
        return declared < columns_.size() ? columns_[declared] : 0;
    }
    // The screen is open in user mode and its engine is built.
    bool RangeActive() const;
    // The engine holds ticked rows; without any, the application text `nothingTicked` is shown.
    bool RowsTicked(long nothingTicked);
    // The notes program follows the item in that grid column of the active row, while the grid
    // takes the user's actions (not during a run).
    void ShowActiveRowItemNotes(int itemColumn);
    // The engine's grid and the screen's part of it, set up again.
    void SetupGrid();
    const RangeScreenDeclaration& Declaration() const { return declaration_; }
    // The engine while the screen is open in user mode; none otherwise.
    RangeModule* SelectByEngine() const override { return RangeActive() ? range_.get() : nullptr; }

    // Space, Y and N on the Include cell of a tickable row; a click on it ticks or unticks,
    // elsewhere it follows the cell's link.
    void IncludeKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt);
    void CellClick(int column, int row);

    // The frame's hooks, done here.
    void InitializeControlsHook() override;
    void OpenDataSources() override;
    bool InitScreen() override;
    void CloseDataSources() override;
    void SetCaptions() override;
    void ReleaseScreenObjects() override;
    void SetScreenMenuHelpIDs() override {}
    void ResetDefaultsHook() override { mnuFile_ResetDefaults_Click(); }
    bool HasResetDefaults() const override { return true; }
    bool HasRows() const override;
    void AfterBusyHook() override;

  private:
    void AddRangeControls();
    void AddResults();
    void WireStandard();
    void WireGrid();
    void PlaceControls();
    void PlaceCancelAtProcess();
    void InitRangeModule();
    RangeModuleSetup EngineSetup(bool withRows) const;
    void CreateColumns();
    void RefreshScreen();
    void LoadStep();
    void OpenLog();
    void SetAllIncluded(bool include);
    void ShowLink(int column, int row);

    RangeScreenDeclaration declaration_;
    RangeSelectByControls selectBy_;
    platform::ui::AccpacGrid* grid_ = nullptr;
    platform::ui::Label* recordsLabel_ = nullptr;
    std::vector<platform::ui::AccpacDataSource*> sources_;
    std::vector<int> columns_;

    std::unique_ptr<SessionRangeSettings> settings_;
    std::unique_ptr<ConnectionRunLog> runLog_;
    std::unique_ptr<RangeModule> range_;
};

}  // namespace qz
