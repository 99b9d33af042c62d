#include "screens/shiptolocations/frmCustomerFinder.h"

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "screens/shiptolocations/CustomerFinderSearch.h"
#include "support/GlobalsPaths.h"
#include "support/GlobalsText.h"
#include "support/IniFile.h"

namespace qz {

namespace ui = platform::ui;

namespace {

const std::vector<std::string> kCustomerColumns{
    "IDCUST",    "SWACTV",    "NAMECUST", "TEXTSNAM",  "TEXTSTRE1", "TEXTSTRE2",
    "TEXTSTRE3", "TEXTSTRE4", "NAMECITY", "CODESTTE",  "CODEPSTL",  "CODECTRY",
    "TEXTPHON1", "EMAIL2",    "NAMECTAC", "CTACPHONE", "EMAIL1"};
const std::vector<std::string> kShipToColumns{
    "IDCUST",    "IDCUSTSHPT", "SWACTV",   "NAMELOCN",  "TEXTSTRE1", "TEXTSTRE2",
    "TEXTSTRE3", "TEXTSTRE4",  "NAMECITY", "CODESTTE",  "CODEPSTL",  "CODECTRY",
    "TEXTPHON1", "EMAIL",      "NAMECTAC", "CTACPHONE", "CTACEMAIL"};

std::vector<std::string> Bracketed(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) out.push_back(Globals::BracketName(name));
    return out;
}

// The address lines, city, state, country and postal code as one text.
std::string Address(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : "||") + Globals::BracketName(name);
    return out;
}

const std::vector<std::string> kAddress{"TEXTSTRE1", "TEXTSTRE2", "TEXTSTRE3", "TEXTSTRE4",
                                        "NAMECITY",  "CODESTTE",  "CODECTRY",  "CODEPSTL"};

void SetColumns(ui::AccpacGrid& grid, const std::vector<std::string>& names) {
    grid.Reset(0);
    grid.SetColumnCount(static_cast<int>(names.size()));
    for (int column = 0; column < static_cast<int>(names.size()); ++column)
        grid.SetColumnTitle(column, names[column]);
}

std::string Checked(const ui::CheckBox& box) { return box.Value().ToInt32() == 1 ? "1" : "0"; }

}  // namespace

frmCustomerFinder::frmCustomerFinder()
    : Form("frmCustomerFinder"),
      lblSearch(Add<ui::Label>("lblSearch")),
      txtSearchWords(Add<ui::TextBox>("txtSearchWords")),
      cmdLoad(Add<ui::CommandButton>("cmdLoad")),
      chkActiveCustomersOnly(Add<ui::CheckBox>("chkActiveCustomersOnly")),
      agARCUS(Add<ui::AccpacGrid>("agARCUS")),
      chkActiveShipToLocationsOnly(Add<ui::CheckBox>("chkActiveShipToLocationsOnly")),
      agARCSP(Add<ui::AccpacGrid>("agARCSP")),
      cmdSelect(Add<ui::CommandButton>("cmdSelect")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Move(0, 0, 11805, 11250);
    lblSearch.Move(75, 120, 1000, 255);
    lblSearch.SetCaption("Search:");
    txtSearchWords.Move(1125, 75, 8790, 315);
    cmdLoad.Move(9975, 75, 1740, 315);
    cmdLoad.SetCaption("&Find");
    cmdLoad.SetDefault(true);
    chkActiveCustomersOnly.Move(75, 525, 11640, 240);
    chkActiveCustomersOnly.SetCaption("Active Customers Only");
    agARCUS.Move(75, 825, 11640, 4740);
    chkActiveShipToLocationsOnly.Move(75, 5700, 11640, 240);
    chkActiveShipToLocationsOnly.SetCaption("Active Ship-To Locations Only");
    agARCSP.Move(75, 6000, 11640, 4740);
    cmdSelect.Move(75, 10875, 1740, 315);
    cmdSelect.SetCaption("&Select");
    cmdCancel.Move(9975, 10875, 1740, 315);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.SetCancel(true);
    SetColumns(agARCUS, kCustomerColumns);
    SetColumns(agARCSP, kShipToColumns);
    cmdLoad.OnClick = [this] { cmdLoad_Click(); };
    cmdSelect.OnClick = [this] { cmdSelect_Click(); };
    cmdCancel.OnClick = [this] { Hide(); };
    agARCUS.OnGotFocus = [this] { lastGrid_ = agARCUS.Name(); };
    agARCSP.OnGotFocus = [this] { lastGrid_ = agARCSP.Name(); };
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Hide();
    };
    OnUnload = [this](bool&) { activated_ = false; };
}

frmCustomerFinder::~frmCustomerFinder() = default;

void frmCustomerFinder::SetconAccpac(AccpacConnection* connection) {
    connection_ = connection;
    if (connection_ != nullptr && connection_->Session())
        SetCaption(connection_->Session()->CompanyID() + " - Customer and Ship-To Finder");
}

void frmCustomerFinder::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    customer_.clear();
    shipTo_.clear();
    if (connection_ != nullptr) {
        txtSearchWords.SetText(connection_->GetProperty("SARCUSKEY", ""));
        chkActiveCustomersOnly.SetValue(
            platform::Variant(IniFile::CLngDefault(connection_->GetProperty("AARCUSA", "0"), 0)));
        chkActiveShipToLocationsOnly.SetValue(
            platform::Variant(IniFile::CLngDefault(connection_->GetProperty("AARCSPA", "0"), 0)));
    }
    EndLoading();
}

void frmCustomerFinder::cmdLoad_Click() {
    const std::string text = txtSearchWords.Text();
    if (text.find_first_not_of(' ') == std::string::npos) return;
    if (connection_ != nullptr) {
        connection_->SetProperty("SARCUSKEY", text);
        connection_->SetProperty("AARCUSA", Checked(chkActiveCustomersOnly));
        connection_->SetProperty("AARCSPA", Checked(chkActiveShipToLocationsOnly));
    }
    LoadCustomers();
    LoadShipTos();
    EndLoading();
}

void frmCustomerFinder::LoadCustomers() {
    const std::vector<std::string> text{"[IDCUST]",        "[NAMECUST]", "[NAMECTAC]", "[TEXTSNAM]",
                                        Address(kAddress), "[EMAIL2]",   "[EMAIL1]"};
    const auto statement = CustomerFinderSearch::Select(
        Bracketed(kCustomerColumns), "ARCUS", text, {"[TEXTPHON1]", "[CTACPHONE]"},
        txtSearchWords.Text(), Checked(chkActiveCustomersOnly) == "1" ? "[SWACTV]!=0" : "", "1",
        GetMaximumRecords());
    Load(agARCUS, statement.sql, statement.values);
}

void frmCustomerFinder::LoadShipTos() {
    const std::vector<std::string> text{"[IDCUST]",        "[IDCUSTSHPT]", "[NAMELOCN]",
                                        Address(kAddress), "[CTACEMAIL]",  "[EMAIL]"};
    std::vector<std::string> extra;
    if (Checked(chkActiveShipToLocationsOnly) == "1") extra.push_back("[SWACTV]!=0");
    if (Checked(chkActiveCustomersOnly) == "1")
        extra.push_back("[IDCUST] IN (SELECT [IDCUST] FROM [ARCUS] WHERE [SWACTV]!=0)");
    std::string filter;
    for (const std::string& part : extra) filter += (filter.empty() ? "" : " AND ") + part;
    const auto statement = CustomerFinderSearch::Select(
        Bracketed(kShipToColumns), "ARCSP", text, {"[TEXTPHON1]", "[CTACPHONE]"},
        txtSearchWords.Text(), filter, "1,2", GetMaximumRecords());
    Load(agARCSP, statement.sql, statement.values);
}

bool frmCustomerFinder::Load(ui::AccpacGrid& grid, const std::string& sql,
                             const std::vector<std::string>& values) {
    grid.SetRowCount(0);
    if (sql.empty() || link_ == nullptr) return true;
    std::int32_t query = -1;
    if (!link_->QueryRun(sql, values, query)) {
        if (connection_ != nullptr) connection_->ShowErrors();
        return false;
    }
    const int columns = link_->QueryFields(query);
    while (link_->QueryFetch(query) && grid.RowCount() < ui::AccpacGrid::kMaxRows) {
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        for (int column = 0; column < columns && column < grid.ColumnCount(); ++column)
            grid.SetCellText(column, row,
                             link_->QueryFieldValue(query, static_cast<std::int16_t>(column)));
    }
    link_->QueryFree(query);
    if (grid.RowCount() > 0) grid.SetActiveRow(0);
    return true;
}

int frmCustomerFinder::GetMaximumRecords() const {
    if (connection_ == nullptr) return CustomerFinderSearch::kDefaultMaximum;
    IniFile ini;
    ini.Path = Globals::JoinPath(Globals::JoinPath(connection_->Paths().ProgramsPath(), "QZ61A"),
                                 "QZ.ini");
    ini.Section = "QZFinder";
    ini.key = "MaximumRecords";
    return CustomerFinderSearch::MaximumRecords(ini.Value());
}

void frmCustomerFinder::cmdSelect_Click() {
    customer_.clear();
    shipTo_.clear();
    if (agARCUS.RowCount() == 0 && agARCSP.RowCount() == 0) return;
    if (lastGrid_ == agARCUS.Name() && agARCUS.RowCount() > 0) {
        customer_ = agARCUS.CellText(0, agARCUS.ActiveRow());
    } else if (lastGrid_ == agARCSP.Name() && agARCSP.RowCount() > 0) {
        customer_ = agARCSP.CellText(0, agARCSP.ActiveRow());
        shipTo_ = agARCSP.CellText(1, agARCSP.ActiveRow());
    }
    Hide();
}

void frmCustomerFinder::EndLoading() {
    lastGrid_.clear();
    agARCUS.SetEnabled(agARCUS.RowCount() > 0);
    agARCSP.SetEnabled(agARCSP.RowCount() > 0);
    cmdSelect.SetEnabled(agARCUS.RowCount() > 0 || agARCSP.RowCount() > 0);
}

}  // namespace qz
