/*
 * Runs a modal search over customers and ship-to locations. A load builds one query for each from
 * the typed words, fetches the keys through the query link, and reads each key through its data
 * source before a row goes into the grid. The caller sets the connection and the link before
 * showing the dialog and reads the chosen keys after it hides. loading_ and cancelLoad_ hold the
 * state of a running search, during which window messages are still handled so that Cancel can get
 * through. lastGrid_ decides which grid a selection is taken from.
 */
#include "screens/shiptolocations/frmCustomerFinder.h"

#include <algorithm>

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiServices.h"
#include "screens/shiptolocations/CustomerFinderSearch.h"
#include "screens/shiptolocations/FinderGrid.h"
#include "support/Dictionary.h"
#include "support/GlobalsPaths.h"
#include "support/GlobalsText.h"
#include "support/IniFile.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr const char* kFormName = "frmCustomerFinder";
constexpr double kDesignWidth = 11805;  // also the least size
constexpr double kDesignHeight = 11250;
constexpr int kKeyEnter = 13;
// Serves both as the field number when a key is put into a data source and as the field asked of
// FinderGrid::Cell when a selection is read back.
constexpr int kCustomerNumber = 1;  // of both views
constexpr int kShipToCode = 2;      // of the ship-to view
// Checked on the customer record while ship-to rows are loaded, because the ship-to query's own
// SWACTV condition tests the location and not its customer.
constexpr int kCustomerActive = 5;

// A name's position is its grid column counted from 0, so IDCUST is column 0 and EMAIL1 is column
// 16.
const std::vector<std::string> kCustomerColumns{
    "IDCUST",    "SWACTV",    "NAMECUST", "TEXTSNAM",  "TEXTSTRE1", "TEXTSTRE2",
    "TEXTSTRE3", "TEXTSTRE4", "NAMECITY", "CODESTTE",  "CODEPSTL",  "CODECTRY",
    "TEXTPHON1", "EMAIL2",    "NAMECTAC", "CTACPHONE", "EMAIL1"};
const std::vector<std::string> kShipToColumns{
    "IDCUST",    "IDCUSTSHPT", "SWACTV",   "NAMELOCN",  "TEXTSTRE1", "TEXTSTRE2",
    "TEXTSTRE3", "TEXTSTRE4",  "NAMECITY", "CODESTTE",  "CODEPSTL",  "CODECTRY",
    "TEXTPHON1", "EMAIL",      "NAMECTAC", "CTACPHONE", "CTACEMAIL"};

// Address fields 15 to 22 of the customer view and 8 to 15 of the ship-to view; e-mail fields.
FinderGrid::Links CustomerLinks() { return {15, {15, 16, 17, 18, 19, 20, 21, 22}, {128, 129}}; }
FinderGrid::Links ShipToLinks() { return {8, {8, 9, 10, 11, 12, 13, 14, 15}, {56, 59}}; }

// The address lines, city, state, country and postal code as one text.
const std::vector<std::string> kAddressColumns{"TEXTSTRE1", "TEXTSTRE2", "TEXTSTRE3", "TEXTSTRE4",
                                               "NAMECITY",  "CODESTTE",  "CODECTRY",  "CODEPSTL"};

// Joins the fields with the SQL concatenation operator, so {TEXTSTRE1, NAMECITY} becomes
// [TEXTSTRE1]||[NAMECITY]. The search then treats the whole address as one text expression instead
// of eight. The operator is left out before the first name, and an empty list gives an empty text.
std::string Address(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : "||") + Globals::BracketName(name);
    return out;
}

// Rebuilds the grid's columns from nothing: the reset drops the old ones and the count is set
// before any column is defined. Each field name is passed twice to DefineColumn; MapColumns is run
// later, once a connection is there.
void SetColumns(ui::AccpacGrid& grid, const std::vector<std::string>& names) {
    grid.Reset(0);
    grid.SetColumnCount(static_cast<int>(names.size()));
    for (int column = 0; column < static_cast<int>(names.size()); ++column)
        grid.DefineColumn(column, names[column], 0, names[column], 0, 0, false, false);
}

// Gives the text stored in the session property and compared by the loaders. Any value other than
// 1 counts as unchecked, so a third state of 2 gives "0".
std::string Checked(const ui::CheckBox& box) { return box.Value().ToInt32() == 1 ? "1" : "0"; }

void Step(const std::function<void()>& step) { platform::GuardedStep(kFormName, step); }

}  // namespace

// The grids and data sources are created before the two FinderGrid objects that take them. Members
// are initialised in the order the class declares them, so customers_ and shipTos_ must stay
// declared below the controls.
frmCustomerFinder::frmCustomerFinder()
    : Form(kFormName),
      lblSearch(Add<ui::Label>("lblSearch")),
      txtSearchWords(Add<ui::TextBox>("txtSearchWords")),
      cmdLoad(Add<ui::CommandButton>("cmdLoad")),
      chkActiveCustomersOnly(Add<ui::CheckBox>("chkActiveCustomersOnly")),
      agARCUS(Add<ui::AccpacGrid>("agARCUS")),
      chkActiveShipToLocationsOnly(Add<ui::CheckBox>("chkActiveShipToLocationsOnly")),
      agARCSP(Add<ui::AccpacGrid>("agARCSP")),
      cmdSelect(Add<ui::CommandButton>("cmdSelect")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      adsARCUS(Add<ui::AccpacDataSource>("adsARCUS")),
      adsARCSP(Add<ui::AccpacDataSource>("adsARCSP")),
      customers_(std::make_unique<FinderGrid>(agARCUS, adsARCUS, CustomerLinks())),
      shipTos_(std::make_unique<FinderGrid>(agARCSP, adsARCSP, ShipToLinks())) {
    PlaceControls();
    // The design size is both the least size and the last known size, so the first resize is
    // measured against the layout just placed. It has to be set before WireEvents connects
    // OnResize, since ResizeForm reads these limits.
    limits_ = {kDesignHeight, kDesignWidth, kDesignHeight, kDesignWidth};
    AddMenus();
    WireEvents();
}

// Defined here and not in the header because destroying the unique_ptr members needs the full
// FinderGrid type, which the header only declares.
frmCustomerFinder::~frmCustomerFinder() = default;

// Lays the form out as two equal blocks: the ship-to check box and grid sit 5175 below the
// customer ones (5700 - 525 and 6000 - 825). The right-hand buttons end at 9975 + 1740 = 11715,
// level with the grids at 75 + 11640. Changing a position means keeping these sums in step with
// the design size.
void frmCustomerFinder::PlaceControls() {
    Move(0, 0, kDesignWidth, kDesignHeight);
    lblSearch.Move(75, 120, 1000, 255);
    txtSearchWords.Move(1125, 75, 8790, 315);
    txtSearchWords.SetTag("TFTF");
    cmdLoad.Move(9975, 75, 1740, 315);
    cmdLoad.SetTag("FFTF");
    // Makes Enter start the search; inside a grid, the key handler set in WireGrid turns Enter
    // into a selection.
    cmdLoad.SetDefault(true);
    chkActiveCustomersOnly.Move(75, 525, 11640, 240);
    agARCUS.Move(75, 825, 11640, 4740);
    agARCUS.SetTag("TTTT");
    chkActiveShipToLocationsOnly.Move(75, 5700, 11640, 240);
    agARCSP.Move(75, 6000, 11640, 4740);
    agARCSP.SetTag("TTTT");
    cmdSelect.Move(75, 10875, 1740, 315);
    cmdSelect.SetTag("FFFT");
    cmdCancel.Move(9975, 10875, 1740, 315);
    cmdCancel.SetTag("FFTT");
    cmdCancel.SetCancel(true);
    adsARCUS.SetViewID("AR0024");
    adsARCUS.SetTag("ARCUS_");
    adsARCSP.SetViewID("AR0023");
    adsARCSP.SetTag("ARCSP_");
    SetColumns(agARCUS, kCustomerColumns);
    SetColumns(agARCSP, kShipToColumns);
}

void frmCustomerFinder::AddMenus() {
    auto& file = Add<ui::Menu>("mnuFile");
    // Closing from the menu takes the same path as the Cancel button, so both hide the form and
    // leave it alive for the caller to read.
    Add<ui::Menu>("mnuFile_Close", -1, nullptr, &file).OnClick = [this] { Cancel(); };
    auto& help = Add<ui::Menu>("mnuHelp");
    Add<ui::Menu>("mnuHelp_Contents", -1, nullptr, &help).OnClick = [this] {
        // The connection is tested at the click and not when the menu is built, because the
        // constructor runs before SetconAccpac can supply one.
        if (connection_ != nullptr) Step([&] { connection_->HelpContents(""); });
    };
    Add<ui::Menu>("mnuHelp_Separator", -1, nullptr, &help).SetCaption("-");
    Add<ui::Menu>("mnuHelp_Web", -1, nullptr, &help).OnClick = [this] {
        if (connection_ != nullptr) connection_->HomePage();
    };
    Add<ui::Menu>("mnuHelp_About", -1, nullptr, &help).OnClick = [this] {
        if (connection_ != nullptr) connection_->ShowAboutBox();
    };
}

void frmCustomerFinder::WireEvents() {
    cmdLoad.OnClick = [this] { cmdLoad_Click(); };
    cmdSelect.OnClick = [this] { cmdSelect_Click(); };
    cmdCancel.OnClick = [this] { Cancel(); };
    // A changed search or filter empties what no longer matches it.
    txtSearchWords.OnChange = [this] {
        // Form_Activate raises loading_ while it puts the remembered words into the box. Without
        // this return, that assignment would be taken for typing and would empty the grids.
        if (loading_) return;
        customers_->Clear();
        shipTos_->Clear();
        EndLoading();
    };
    chkActiveCustomersOnly.OnClick = [this] {
        customers_->Clear();
        EndLoading();
    };
    chkActiveShipToLocationsOnly.OnClick = [this] {
        shipTos_->Clear();
        EndLoading();
    };
    WireGrid(*customers_);
    WireGrid(*shipTos_);
    OnActivate = [this] { Form_Activate(); };
    OnResize = [this] { ResizeForm(); };
    // The window's own close box must not unload the form, because the caller still reads the
    // chosen keys from it. The unload is refused and turned into Cancel, which stops a running
    // search or hides the form. Other kinds of unload go ahead.
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Cancel();
    };
    // Lets go of both data sources and clears activated_, so that the next activation reads the
    // stored search settings again.
    OnUnload = [this](bool&) {
        ReleaseSources();
        activated_ = false;
    };
}

void frmCustomerFinder::WireGrid(FinderGrid& grid) {
    ui::AccpacGrid& control = grid.Grid();
    // Focus moves to a button when the user clicks Select, so the grid used last has to be
    // remembered by name here.
    control.OnGotFocus = [this, &control] { lastGrid_ = control.Name(); };
    control.OnCustomButtonClick = [this, &grid](int column, int row) {
        // A button click in a grid without rows has no record to open, so it is ignored.
        if (grid.Grid().RowCount() > 0) OpenLink(grid, column, row);
    };
    // A double click on a link cell opens its link, elsewhere it selects the row.
    control.OnDblClick = [this, &grid](int column, int row) {
        if (grid.IsAddressColumn(column) || grid.IsEmailColumn(column)) {
            OpenLink(grid, column, row);
        } else {
            cmdSelect_Click();
        }
    };
    control.OnKey = [this](int keyCode, int, int, const std::string&, bool, bool, bool) {
        // The key handler calls the click method directly, so it must test the button's enabled
        // state itself.
        if (keyCode == kKeyEnter && cmdSelect.Enabled()) cmdSelect_Click();
    };
}

// Attaches the dialog to a session. The sources are made inactive first because BindSources passes
// over a source that is still active, which would leave it on the former session. The columns are
// mapped last, after binding. A null connection only replaces the pointer and leaves the sources
// as they are.
void frmCustomerFinder::SetconAccpac(AccpacConnection* connection) {
    if (connection != nullptr) ReleaseSources();
    connection_ = connection;
    if (connection_ == nullptr) return;
    BindSources();
    SetTexts();
    Step([&] { customers_->MapColumns(); });
    Step([&] { shipTos_->MapColumns(); });
}

void frmCustomerFinder::ReleaseSources() {
    Step([&] {
        adsARCUS.SetActive(false);
        adsARCSP.SetActive(false);
    });
}

void frmCustomerFinder::BindSources() {
    for (ui::AccpacDataSource* source : {&adsARCUS, &adsARCSP}) {
        Step([&] {
            // A program name already set is kept; only an empty one is filled from the session.
            if (source->ProgramName().empty() && connection_->Session())
                source->SetProgramName(connection_->Session()->ProgramName());
            // Binding goes through the screen's user control, so without one the source stays
            // inactive.
            if (!source->Active() && connection_->UserControl() != nullptr)
                connection_->UserControl()->BindDataSource(*source, true);
        });
    }
}

void frmCustomerFinder::SetTexts() {
    // Each of the three text resources is handled on its own: a missing one shows a message naming
    // it, and the captions from the other two are still set.
    if (const auto& texts = connection_->ResTmpl()) {
        Get("mnuFile").SetCaption(texts->LoadString(1003));
        Get("mnuFile_Close").SetCaption(texts->LoadString(1009));
        Get("mnuHelp").SetCaption(texts->LoadString(1010));
        Get("mnuHelp_About").SetCaption(texts->LoadString(1013));
        Step([&] {
            platform::sdk::ACCPACSystemManager::ApplyTemplateFont(texts->Platform(), *this, true);
        });
    } else {
        QZ::ShowPlainMessage(*this, QZ::MissingTranslations(kFormName, "ResTmpl"));
    }
    if (const auto& texts = connection_->ResApp()) {
        Get("mnuHelp_Contents").SetCaption(texts->LoadString(22638));
        Get("mnuHelp_Web").SetCaption(texts->LoadString(22212));
        cmdLoad.SetCaption(texts->LoadString(21006));
        cmdSelect.SetCaption(texts->LoadString(21026));
        cmdCancel.SetCaption(texts->LoadString(21002));
        lblSearch.SetCaption(texts->LoadString(22476));
        chkActiveCustomersOnly.SetCaption(texts->LoadString(22027));
        chkActiveShipToLocationsOnly.SetCaption(texts->LoadString(22031));
    } else {
        QZ::ShowPlainMessage(*this, QZ::MissingTranslations(kFormName, "ResApp"));
    }
    if (const auto& texts = connection_->ResUI()) {
        QZ::ApplyFormLayout(texts.get(), *this);
        // The company comes first, giving a caption such as "SAMINC - " followed by text 101.
        // Without a session the part before the dash is empty.
        SetCaption((connection_->Session() ? connection_->Session()->CompanyID() : "") + " - " +
                   texts->LoadString(101));
    } else {
        QZ::ShowPlainMessage(*this, QZ::MissingTranslations(kFormName, "ResUI"));
    }
}

// Restores the last search's words and filters from the session and starts with no choice made.
// activated_ keeps this to the first activation, because later ones, such as coming back from
// another window, would wipe what the user has typed.
void frmCustomerFinder::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    customer_.clear();
    shipTo_.clear();
    if (connection_ != nullptr) {
        loading_ = true;
        txtSearchWords.SetText(connection_->GetProperty("SARCUSKEY", ""));
        loading_ = false;
        // cmdLoad_Click stores the filters as "0" or "1"; text that is no number falls back to 0,
        // which is unchecked.
        chkActiveCustomersOnly.SetValue(
            Variant(IniFile::CLngDefault(connection_->GetProperty("AARCUSA", "0"), 0)));
        chkActiveShipToLocationsOnly.SetValue(
            Variant(IniFile::CLngDefault(connection_->GetProperty("AARCSPA", "0"), 0)));
    }
    EndLoading();
    QZ::AnnouncePopupOpened(connection_, *this);
}

// The frame's resize rule, except that the grids share the change of height: the customer grid
// takes half, the ship-to grid and its check box move down by that half and it takes the rest.
void frmCustomerFinder::ResizeForm() {
    if (Width() < limits_.MinWidth || Height() < limits_.MinHeight) {
        // Kept at its least size; that move resizes again.
        Step([&] {
            Move(Left(), Top(), std::max(Width(), limits_.MinWidth),
                 std::max(Height(), limits_.MinHeight));
        });
        return;
    }
    // Taken before limits_ is handed to the frame's rule, since it needs the height from before
    // this resize. It is negative when the form shrinks, and the sums below hold for that too.
    const double half = (Height() - limits_.LastHeight) / 2;
    QZ::ResizeFormControls(*this, limits_, false);
    if (half == 0) return;
    Step([&] {
        // The frame's rule has given each grid the full change, so half is taken back. For a form
        // grown from 11250 to 11850, half is 300: a grid stretched from 4740 to 5340 ends at 5040,
        // and the ship-to grid starts at 6300 instead of 6000.
        agARCUS.Move(agARCUS.Left(), agARCUS.Top(), agARCUS.Width(), agARCUS.Height() - half);
        agARCSP.Move(agARCSP.Left(), agARCSP.Top() + half, agARCSP.Width(),
                     agARCSP.Height() - half);
        chkActiveShipToLocationsOnly.Move(
            chkActiveShipToLocationsOnly.Left(), chkActiveShipToLocationsOnly.Top() + half,
            chkActiveShipToLocationsOnly.Width(), chkActiveShipToLocationsOnly.Height());
    });
}

// Runs both searches between BeginLoading and EndLoading, which must stay paired or the dialog
// would remain disabled. Words and filters are stored in the session just before searching, under
// the names that Form_Activate reads.
void frmCustomerFinder::cmdLoad_Click() {
    BeginLoading();
    const std::string text = txtSearchWords.Text();
    // Text that is empty or only spaces starts no search, stores nothing and leaves the grids'
    // rows alone.
    if (text.find_first_not_of(' ') != std::string::npos) {
        if (connection_ != nullptr) {
            connection_->SetProperty("SARCUSKEY", text);
            connection_->SetProperty("AARCUSA", Checked(chkActiveCustomersOnly));
            connection_->SetProperty("AARCSPA", Checked(chkActiveShipToLocationsOnly));
        }
        // A cancel during the customer search also ends the ship-to search, because cancelLoad_
        // stays set until EndLoading and stops that loop before its first fetch.
        LoadCustomers();
        LoadShipTos();
    }
    EndLoading();
}

void frmCustomerFinder::LoadCustomers() {
    const std::vector<std::string> text{
        "[IDCUST]", "[NAMECUST]", "[NAMECTAC]", "[TEXTSNAM]", Address(kAddressColumns),
        "[EMAIL2]", "[EMAIL1]"};
    const auto statement = CustomerFinderSearch::Select(
        {"[IDCUST]"}, "ARCUS", text, {"[TEXTPHON1]", "[CTACPHONE]"}, txtSearchWords.Text(),
        Checked(chkActiveCustomersOnly) == "1" ? "[SWACTV]!=0" : "", "1", GetMaximumRecords());
    customers_->Clear();
    RunSearch(statement.sql, statement.values, [this](const std::vector<std::string>& row) {
        // AddRow is given no values, so the data source must already stand on the record. A key
        // that can no longer be read adds no row.
        if (ReadCustomer(row[0])) customers_->AddRow();
    });
    if (agARCUS.RowCount() > 0) agARCUS.SetActiveRow(0);
}

// Works like LoadCustomers with a two-part key, and also reads the customer of each location. That
// moves adsARCUS, so after a load it no longer stands on a row of the customer grid.
void frmCustomerFinder::LoadShipTos() {
    const std::vector<std::string> text{"[IDCUST]",    "[IDCUSTSHPT]",
                                        "[NAMELOCN]",  Address(kAddressColumns),
                                        "[CTACEMAIL]", "[EMAIL]"};
    const auto statement = CustomerFinderSearch::Select(
        {"[IDCUST]", "[IDCUSTSHPT]"}, "ARCSP", text, {"[TEXTPHON1]", "[CTACPHONE]"},
        txtSearchWords.Text(), Checked(chkActiveShipToLocationsOnly) == "1" ? "[SWACTV]!=0" : "",
        "1,2", GetMaximumRecords());
    const bool activeCustomersOnly = Checked(chkActiveCustomersOnly) == "1";
    shipTos_->Clear();
    RunSearch(statement.sql, statement.values, [&](const std::vector<std::string>& row) {
        if (row.size() < 2) return;
        adsARCSP.Fields().ByNumber(kCustomerNumber).PutWithoutVerification(Variant(row[0]));
        adsARCSP.Fields().ByNumber(kShipToCode).PutWithoutVerification(Variant(row[1]));
        // Both records are needed: a location whose customer cannot be read is left out, even when
        // the location itself was found.
        if (!adsARCSP.Read() || !ReadCustomer(row[0])) return;
        // With the customer filter on, an active location of an inactive customer is dropped here,
        // after the query, so the grid can hold fewer rows than the query returned.
        if (activeCustomersOnly &&
            adsARCUS.Fields().ByNumber(kCustomerActive).Value().ToInt32() == 0)
            return;
        shipTos_->AddRow();
    });
    if (agARCSP.RowCount() > 0) agARCSP.SetActiveRow(0);
}

bool frmCustomerFinder::ReadCustomer(const std::string& customer) {
    adsARCUS.Fields().ByNumber(kCustomerNumber).PutWithoutVerification(Variant(customer));
    return adsARCUS.Read();
}

bool frmCustomerFinder::RunSearch(
    const std::string& sql, const std::vector<std::string>& values,
    const std::function<void(const std::vector<std::string>&)>& addRow) {
    // Having nothing to search for, or no link to search with, is not an error: no row is added
    // and no message appears.
    if (sql.empty() || link_ == nullptr) return true;
    std::int32_t query = -1;
    if (!link_->QueryRun(sql, values, query)) {
        if (connection_ != nullptr) connection_->ShowErrors();
        return false;
    }
    const int columns = link_->QueryFields(query);
    bool shown = true;
    Step([&] {
        // The flag is tested before each fetch, so a cancel takes effect after the current row and
        // the rows already added stay in the grid.
        while (!cancelLoad_ && link_->QueryFetch(query)) {
            std::vector<std::string> row;
            for (int column = 0; column < columns; ++column)
                row.push_back(link_->QueryFieldValue(query, static_cast<std::int16_t>(column)));
            addRow(row);
            // Handling waiting messages after each row is what lets a click on Cancel reach the
            // form while this loop is running.
            if (Services() != nullptr && Services()->messageLoop != nullptr)
                Services()->messageLoop->DoEvents();
        }
    });
    // Reached after a complete fetch and after a cancelled one, so the query handle is given back
    // in both cases.
    link_->QueryFree(query);
    return shown;
}

void frmCustomerFinder::OpenLink(const FinderGrid& grid, int column, int row) {
    if (connection_ == nullptr) return;
    if (grid.IsAddressColumn(column)) {
        // The map call gets the address parts under the keys 0, 1, 2 and so on. The count before
        // each Add is the next key, and the column a part came from is dropped.
        Dictionary parts;
        for (const auto& [at, text] : grid.RowAddress(row))
            parts.Add(Variant(parts.Count()), Variant(text));
        connection_->GoogleMaps(parts);
    } else if (grid.IsEmailColumn(column)) {
        connection_->Email(grid.Grid().CellText(column, row));
    }
}

// Reads the row limit from QZ.ini in the QZ61A folder below the programs path. Without a
// connection that path is unknown, so the default limit is used.
int frmCustomerFinder::GetMaximumRecords() const {
    if (connection_ == nullptr) return CustomerFinderSearch::kDefaultMaximum;
    IniFile ini;
    ini.Path = Globals::JoinPath(Globals::JoinPath(connection_->Paths().ProgramsPath(), "QZ61A"),
                                 "QZ.ini");
    ini.Section = "QZFinder";
    ini.key = "MaximumRecords";
    return CustomerFinderSearch::MaximumRecords(ini.Value());
}

// Takes the keys from the active row of the grid that last had the focus. A choice from the
// customer grid leaves shipTo_ empty, which is how the caller tells the two kinds apart. If
// neither grid has had the focus since the last load, both keys stay empty and the dialog still
// closes.
void frmCustomerFinder::cmdSelect_Click() {
    customer_.clear();
    shipTo_.clear();
    if (agARCUS.RowCount() == 0 && agARCSP.RowCount() == 0) return;
    if (lastGrid_ == agARCUS.Name() && agARCUS.RowCount() > 0) {
        customer_ = customers_->Cell(kCustomerNumber, agARCUS.ActiveRow());
    } else if (lastGrid_ == agARCSP.Name() && agARCSP.RowCount() > 0) {
        customer_ = shipTos_->Cell(kCustomerNumber, agARCSP.ActiveRow());
        shipTo_ = shipTos_->Cell(kShipToCode, agARCSP.ActiveRow());
    }
    // Select is disabled during a load, so loading_ is false here and Cancel hides the form.
    Cancel();
}

// While a search runs Cancel stops it; otherwise it closes the dialog.
void frmCustomerFinder::Cancel() {
    if (loading_) {
        cancelLoad_ = true;
        return;
    }
    Hide();
}

// Puts the dialog into its searching state. RunSearch handles messages between rows, so the
// controls listed here are disabled to keep the user from starting a second load or selecting from
// a half-filled grid.
void frmCustomerFinder::BeginLoading() {
    loading_ = true;
    cancelLoad_ = false;
    lastGrid_.clear();
    for (ui::Control* control :
         std::vector<ui::Control*>{&txtSearchWords, &agARCUS, &agARCSP, &cmdLoad, &cmdSelect,
                                   &Get("mnuFile"), &Get("mnuHelp")})
        control->SetEnabled(false);
    cmdCancel.SetEnabled(true);
}

// Returns the dialog to its idle state, with the enabled controls worked out from the current row
// counts. The change handlers call it after emptying a grid for the same reason.
void frmCustomerFinder::EndLoading() {
    loading_ = false;
    cancelLoad_ = false;
    // Forgets the grid used before, so a selection depends on focus gained after the rows last
    // changed.
    lastGrid_.clear();
    txtSearchWords.SetEnabled(true);
    agARCUS.SetEnabled(agARCUS.RowCount() > 0);
    agARCSP.SetEnabled(agARCSP.RowCount() > 0);
    cmdLoad.SetEnabled(true);
    cmdSelect.SetEnabled(agARCUS.RowCount() > 0 || agARCSP.RowCount() > 0);
    for (ui::Control* control :
         std::vector<ui::Control*>{&cmdCancel, &Get("mnuFile"), &Get("mnuHelp")})
        control->SetEnabled(true);
}

}  // namespace qz
