#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoDeleteOrders.h"
#include "demo/DemoInstaller.h"
#include "demo/DemoSettings.h"
#include "demo/SystemSeed.h"
#include "frame/AccpacConnection.h"
#include "frame/ErpScreenServices.h"
#include "platform/erp/CriteriaEditor.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SessionServices.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/Label.h"
#include "range/RangeModule.h"
#include "range/SessionRangeSettings.h"
#include "range/views/OEORDH.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/ScratchFolder.h"

// A demo company and a small screen that drives the range engine as a range-based screen does.
namespace rangetest {

namespace fs = std::filesystem;

// Every order of the demo company: the template's orders and Delete Orders' own.
inline constexpr int kDemoOrders =
    testsupport::kDemoTemplateOrders + demo::DemoDeleteOrders::kOrders;
inline constexpr platform::Date kSessionDate = 20260831;

// Application texts with placeholders where the engine fills values; any other number reads
// "T<number>".
class Texts : public qz::StringResource {
  public:
    explicit Texts(std::map<long, std::string> texts) : texts_(std::move(texts)) {}
    std::string LoadString(long number) const override {
        // A number missing from the map still gives a text that can be told from others, so tests
        // can pick a row such as T22702 without listing it here.
        const auto found = texts_.find(number);
        return found != texts_.end() ? found->second : "T" + std::to_string(number);
    }
    platform::ui::PicturePtr LoadPicture(long) const override { return nullptr; }

  private:
    std::map<long, std::string> texts_;
};

inline std::shared_ptr<Texts> AppTexts() {
    // The %s marks are filled by the engine in order: 26249 with "5" and "orders" would read "5
    // orders included".
    return std::make_shared<Texts>(
        std::map<long, std::string>{{20000, "False"},
                                    {20001, "Include"},
                                    {20002, "No"},
                                    {20003, "(None)"},
                                    {20004, "Row"},
                                    {20005, "True"},
                                    {20006, "Yes"},
                                    {22045, "(All)"},
                                    {22198, "From"},
                                    {22213, "Ship"},
                                    {22572, "To"},
                                    {22155, "Requested Date"},
                                    {22708, "Field Settings"},
                                    {22709, "Salespersons"},
                                    {26008, "Additional criteria: %s"},
                                    {26011, "%s: From must not be greater than To (%s)."},
                                    {26015, "%s was cancelled."},
                                    {26046, "%s has finished."},
                                    {26086, "Errors were logged."},
                                    {26138, "The grid holds %s rows; no more %s can be added."},
                                    {26210, "User: %s"},
                                    {26211, "(computer %s, process %s)"},
                                    {26249, "%s %s included"},
                                    {26255, "%s run"},
                                    {26297, "Choose at least one field."}});
}

// The run log as lines kept in memory and appended to a file of the test's folder.
class MemoryLog : public qz::RangeLog {
  public:
    explicit MemoryLog(std::string folder) : folder_(std::move(folder)) {}
    // The day in the name is fixed, so a test can work out the file name from prefix and suffix
    // alone, whatever day it runs.
    std::string getLogFileName(const std::string& prefix, const std::string& suffix) override {
        return prefix + "20261217" + suffix + ".log";
    }
    void WriteLog(std::int16_t level, const std::string& file, const std::string& entry) override {
        // Indents by four spaces a level: level 2 gives eight, and zero or a negative level gives
        // none. The test before the cast matters, since a negative number turned into size_t would
        // ask for a huge string.
        const std::string line =
            std::string(static_cast<size_t>(level > 0 ? level * 4 : 0), ' ') + entry;
        // Memory keeps the bare entry with its level, without indent or time, so tests compare
        // against plain text.
        lines.emplace_back(level, entry);
        // The stream lives for this one statement, so the line is written and the file closed
        // before the call returns, and a test may read it at once.
        std::ofstream(folder_ + "/" + file, std::ios::app)
            << "2026-12-17 10:00:00 " << line << "\r\n";
    }
    std::vector<std::pair<int, std::string>> lines;

  private:
    std::string folder_;
};

// The platform's criteria dialog, answering from a queue.
class ScriptedCriteria : public platform::erp::CriteriaEditor {
  public:
    std::optional<std::string> Edit(const std::string&, const std::string&) override {
        // No answer left counts as a cancelled dialog. A queued nullopt gives the same result,
        // which lets a test cancel first and answer on a later call.
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Answers are used up from the front, one for each Edit, so a test fills them in the order the
    // dialogs will open.
    std::vector<std::optional<std::string>> answers;
};

// The small test screen: three Select-By rows over the demo orders, a grid with the order
// number, customer and total, the records label and the Additional Criteria button.
class RangeScreen {
  public:
    static constexpr int kRows = 3;

    explicit RangeScreen(const std::string& root, const std::string& user = "ADMIN",
                         const std::string& company = demo::DemoInstaller::kCompanyId)
        : services_(qz::MakeErpScreenServices(root, ui.Services(), MakeSessionServices())),
          connection(services_),
          settings(connection),
          log(root),
          form("frmRangeTest") {
        // The constructor signs on before it builds the controls, because the data sources take
        // their database link from the connection's session. The members above it are built in the
        // order of their declaration, not in the order of this list.
        SignOn(root, user, company);
        BuildControls();
    }

    platform::erp::SessionServices MakeSessionServices() {
        platform::erp::SessionServices services;
        // Hands out the address of a member, so criteria has to be declared before services_,
        // which is made from this, and live as long as it does.
        services.criteriaEditor = &criteria;
        return services;
    }

    void SignOn(const std::string& root, const std::string& user, const std::string& company) {
        platform::erp::SignOnRegistry registry{platform::erp::Installation(root)};
        // The ticket links the two halves of a sign-on: the registry issues its handle and sign-on
        // id, and the session manager opens the session from them.
        auto ticket = registry.SignOn(company, user, demo::DemoPassword(), kSessionDate);
        auto manager = services_.sessionManagers->Create("Accpac.SessionMgr");
        // The program's identity is set on the manager before CreateSession, so that the session
        // is made under it.
        manager->SetAppID("QZ");
        manager->SetAppVersion("61A");
        manager->SetProgramName("QZ6101");
        connection.SetSession(manager->CreateSession(ticket.objectHandle, ticket.signonId));
        // AppTexts supplies the application's texts; the screen's own resource knows just number
        // 101, and other numbers read as T and the number.
        connection.SetResApp(AppTexts());
        connection.SetResUI(
            std::make_shared<Texts>(std::map<long, std::string>{{101, "Ship Orders"}}));
    }

    void BuildControls() {
        form.SetServices(ui.Services());
        orders = &AddSource("dsOrders", "OE0520");
        optional = &AddSource("dsOptional", "OE0522");
        values = &AddSource("dsValues", "CS0012");
        setup = &AddSource("dsSetup", "OE0470");
        // The two views are composed with each other, once both sources are active: the
        // optional-field view follows the current order, and the order view knows its optional
        // fields.
        orders->View().Compose({nullptr, &optional->View()});
        optional->View().Compose({&orders->View()});
        // Combo, From and To of a row share the index i, and the three vectors are filled
        // together, so one row number reaches all three controls.
        for (int i = 0; i < kRows; ++i) {
            combos.push_back(&Wrap(form.Add<platform::ui::ComboBox>("cboItem", i)));
            from.push_back(&Wrap(form.Add<platform::ui::AccpacFieldEditControl>("afeItemFrom", i)));
            to.push_back(&Wrap(form.Add<platform::ui::AccpacFieldEditControl>("afeItemTo", i)));
            combos.back()->SetStyle(platform::ui::ComboBox::kDropdownList);
            // The row number is captured by value because i is gone when the click comes. The
            // screen is captured by address, so a RangeScreen must stay where it was built.
            combos.back()->OnClick = [this, i] { rm.cboClick(i); };
        }
        grid = &Wrap(form.Add<platform::ui::AccpacGrid>("agOrders"));
        label = &form.Add<platform::ui::Label>("lblSelected");
        cmdCriteria = &form.Add<platform::ui::CommandButton>("cmdCriteria");
    }

    platform::ui::AccpacDataSource& AddSource(const std::string& name, const std::string& viewId) {
        auto& source = form.Add<platform::ui::AccpacDataSource>(name);
        // Link and view id come before SetActive, since activating opens the view through them.
        // BuildControls asks for View() right after this returns.
        source.SetDBLink(connection.CompanyDBLinkRW()->ViewOpener());
        source.SetViewID(viewId);
        source.SetActive(true);
        return source;
    }

    template <typename T>
    T& Wrap(T& control) {
        // Registers the control with the wrappers the engine is given, then returns the same
        // control, so adding, wrapping and storing fit in one expression.
        wrappers.Add(control);
        return control;
    }

    // What a screen gives its engine: the views and controls above.
    qz::RangeModuleSetup FullSetup() const {
        // The pointers lead to controls owned by the form, and the vectors are copied. Selections
        // has to match their length, three here, because the engine addresses the rows by number.
        qz::RangeModuleSetup full;
        full.ds = orders;
        full.dsOpt = optional;
        full.dsCSOPTFD = values;
        full.dsApplOpt = setup;
        full.OptionalFieldLocation = 1;
        full.ag = grid;
        full.lblRecordsIncluded = label;
        full.cmdCriteria = cmdCriteria;
        full.Selections = kRows;
        full.cbo = combos;
        full.afeFrom = from;
        full.afeTo = to;
        return full;
    }

    // As a screen opens its engine: `adjust` changes the set-up, `before` runs after Initialize
    // (events).
    void Open(const std::function<void(qz::RangeModule&)>& before = {},
              const std::function<void(qz::RangeModuleSetup&)>& adjust = {}) {
        // The set-up is a fresh copy on each call, so what adjust changes, such as leaving out the
        // grid, does not carry over to a later Open.
        qz::RangeModuleSetup given = FullSetup();
        if (adjust) adjust(given);
        rm.Initialize(&connection, &wrappers, "ShipOrders", "", given);
        // Handlers must be in place before the next step: CreateRangeFields raises OnFieldRange
        // while it goes through the catalogue, and a handler added later would miss it.
        if (before) before(rm);
        rm.CreateRangeFields(*qz::OEORDH::OrderRangeFields());
        rm.CreateDisplayField(qz::FieldRef::OfDataSource(*orders, 2), {}, 120, 0, false, {}, -1,
                              true);
        rm.CreateDisplayField(qz::FieldRef::OfDataSource(*orders, 3), {}, 100, 0, false, {}, -1,
                              true);
        // The total differs from the columns before it: it passes 2 where they pass -1, and the
        // display field reports this as its number of decimals.
        rm.CreateDisplayField(qz::FieldRef::OfDataSource(*orders, 155), {}, 100, 1, false, {}, 2,
                              true);
        // The combos list the range fields and the grid shows the display fields, so both are set
        // up after those have been created.
        rm.SetComboBoxes();
        rm.SetupGrid();
    }

    // What the user does: focus the row's combo and pick the entry with that text.
    void Choose(int row, const std::string& text) {
        // Focus comes first, as with a real user, so that FindItem searches the list as it stands
        // after the engine has reacted to the focus.
        rm.cboGotFocus(row);
        const int entry = combos[static_cast<size_t>(row)]->FindItem(text);
        // A failed assertion leaves this method but not the test, which goes on with the row
        // unchanged. The check also keeps a negative entry from reaching SetListIndex.
        ASSERT_GE(entry, 0) << text << " is not offered in row " << row;
        combos[static_cast<size_t>(row)]->SetListIndex(entry);
    }

    // Reads the list as it is now and does not focus the combo; a test that wants the list after
    // focus calls cboGotFocus first.
    std::vector<std::string> Offered(int row) const {
        std::vector<std::string> list;
        for (int i = 0; i < combos[static_cast<size_t>(row)]->ListCount(); ++i) {
            list.push_back(combos[static_cast<size_t>(row)]->List(i));
        }
        return list;
    }

    // Load as the screens do: empty grid, browse the range view with the filter, one row per
    // record whose optional fields match; at the grid's limit the message is shown.
    int Load() {
        rm.ClearGrid();
        orders->SetOrder(1);
        // The minimum key is put after the order is chosen and before Browse, so that browsing
        // starts from the low end of the chosen index.
        rm.PutMinKey();
        orders->Browse(rm.BrowseFilter(), true);
        while (orders->Fetch()) {
            // The browse filter covers fields of the order itself; optional fields are tested here
            // record by record, and an order that fails gets no row.
            if (!rm.FilterByOptionalField({})) continue;
            rm.InsertRow();
            // Stops as soon as the grid is full, so orders after that are not fetched.
            if (rm.RowsCount() == qz::RangeModule::kMaxRows) break;
        }
        // This is the number of rows in the grid, which can be less than the number of orders the
        // filter let through.
        return rm.RowsCount();
    }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int row = 0; row < grid->RowCount(); ++row)
            cells.push_back(grid->CellText(column, row));
        return cells;
    }

    std::vector<int> Selected() {
        std::vector<int> rows;
        const auto& selected = rm.RowsSelected();
        // The selection is a dictionary whose keys are the row numbers, so the keys are read and
        // the values ignored.
        for (int i = 0; i < selected->Count(); ++i) rows.push_back(selected->KeyAt(i).ToInt32());
        return rows;
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.messageBoxes.Boxes()) texts.push_back(box.request.text);
        return texts;
    }

    // Declared first because services_ and the engine are built from it; members are destroyed in
    // reverse, so it also outlives them.
    platform::ui::HeadlessServices ui;
    ScriptedCriteria criteria;

  private:
    qz::ScreenServices services_;

  public:
    qz::AccpacConnection connection;
    qz::SessionRangeSettings settings;
    MemoryLog log;
    platform::sdk::ACCPACControls wrappers;
    platform::ui::Form form;
    platform::ui::AccpacDataSource* orders = nullptr;
    platform::ui::AccpacDataSource* optional = nullptr;
    platform::ui::AccpacDataSource* values = nullptr;
    platform::ui::AccpacDataSource* setup = nullptr;
    std::vector<platform::ui::ComboBox*> combos;
    std::vector<platform::ui::AccpacFieldEditControl*> from;
    std::vector<platform::ui::AccpacFieldEditControl*> to;
    platform::ui::AccpacGrid* grid = nullptr;
    platform::ui::Label* label = nullptr;
    platform::ui::CommandButton* cmdCriteria = nullptr;
    // Declared last because it takes the addresses of settings and log and later receives the
    // controls. It is therefore destroyed before the things it points to.
    qz::RangeModule rm{qz::RangeServices{&settings, &log, ui.Services()}};
};

// Changes the demo company's list of active applications: `code` active (or left out).
inline void SetApplication(const std::string& root, const std::string& code, bool active,
                           const std::string& company = demo::DemoInstaller::kCompanyId,
                           const std::string& version = "61A") {
    platform::erp::Installation installation(root);
    auto db = platform::erp::OpenSystemDatabase(installation);
    auto applications = platform::erp::ReadActiveApplications(db, company);
    // Old entries with this code are removed first in either case, so switching on an application
    // that is already active replaces it and leaves no duplicate. With active false the removal is
    // the whole change.
    std::erase_if(applications,
                  [&](const platform::erp::ActiveApplication& a) { return a.code == code; });
    // The code also serves as the third value of the entry, and the application goes to the end of
    // the list, whatever place it had before.
    if (active) applications.push_back({code, version, code, true});
    platform::erp::SetActiveApplications(db, company, applications);
}

// A second company: a copy of the demo company's database under another id, with the same
// users and applications.
inline void CopyCompany(const std::string& root, const std::string& company) {
    platform::erp::Installation installation(root);
    // Copying a file does not create its folder, so the folder is made first. The copy throws when
    // the target exists, so the company id must be one not used yet.
    fs::create_directories(installation.CompanyFolder(company));
    fs::copy_file(installation.CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
                  installation.CompanyDatabasePath(company));
    auto db = platform::erp::OpenSystemDatabase(installation);
    // The organization, its applications and the profile belong to the system database, which the
    // file copy does not touch, so they are added here one by one.
    platform::erp::SaveOrganization(db, {company, "Other Company", true, false, "USD"});
    platform::erp::SetActiveApplications(
        db, company, platform::erp::ReadActiveApplications(db, demo::DemoInstaller::kCompanyId));
    platform::erp::AssignProfile(db, "ADMIN", company, "CS", "ADMIN");
}

// A fresh copy of the demo installation, with the optional-field module, and a screen opened
// on it.
class RangeTest : public ::testing::Test {
  protected:
    // Runs before a derived fixture's SetUp, so such a fixture already finds the installation
    // complete. The template itself is just read, and tests cannot disturb each other through it.
    RangeTest() {
        fs::copy(testsupport::DemoTemplateRoot(), folder_.Path(), fs::copy_options::recursive);
        // The registry names the installation's folders: point it at the copy.
        demo::CreateDemoSettingsFiles(folder_.Path());
        // The list is changed before a screen exists, so that the first session already finds the
        // module active.
        SetApplication(folder_.Path(), "OB", true);
    }

    RangeScreen& Screen() {
        // The screen is built on the first call and kept. A test can thus change the installation
        // first, for instance with SetApplication, and later calls give the same screen with its
        // state.
        if (!screen_) screen_ = std::make_unique<RangeScreen>(folder_.Path());
        return *screen_;
    }
    // A second screen of the same user (a later session of the screen).
    std::unique_ptr<RangeScreen> Reopen() { return std::make_unique<RangeScreen>(folder_.Path()); }

    // Declared before screen_, so the folder is still there while the screen and its database
    // links are being destroyed.
    testsupport::ScratchFolder folder_{"qzrange-"};
    std::unique_ptr<RangeScreen> screen_;
};

}  // namespace rangetest
