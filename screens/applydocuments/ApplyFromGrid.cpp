#include "screens/applydocuments/ApplyFromGrid.h"

#include <utility>
#include <vector>

#include "platform/base/Text.h"
#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RangeModule.h"
#include "screens/applydocuments/ApplyDocumentLinks.h"
#include "screens/applydocuments/ApplyMessage.h"
#include "screens/applydocuments/ApplyToGrid.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Currency;
using platform::Variant;

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyY = 89;
constexpr int kKeyN = 78;
// The field a Skip cell is a copy of; its copy holds a number, the amounts' copies a decimal.
constexpr int kFieldJob = 101;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kAmountDecimals = 2;
constexpr int kOwnDecimals = -1;

// A column over a field of the documents: bound to the data source, or a free-standing copy
// of the field under `freeName`, set to 0.
struct ColumnSpec {
    int ApplyFromColumns::*role;
    int field;
    const char* freeName;
    // Application text; 0 for the field's own description.
    long title;
    int width;
    int alignment;
    int decimals;
};

// In grid order after the engine's columns. Application text 22145 names an e-mail delivery
// method here: the customer field names itself.
const ColumnSpec kColumns[] = {
    {&ApplyFromColumns::skip, kFieldJob, "SKIP", 22540, 50, kLeft, kOwnDecimals},
    {&ApplyFromColumns::customer, 1, nullptr, 0, 110, kLeft, kOwnDecimals},
    {&ApplyFromColumns::document, 2, nullptr, 22169, 150, kLeft, kOwnDecimals},
    {&ApplyFromColumns::nationalAccount, 7, nullptr, 22296, 110, kLeft, kOwnDecimals},
    {&ApplyFromColumns::documentDate, 17, nullptr, 22170, 110, kLeft, kOwnDecimals},
    {&ApplyFromColumns::amount, 31, "AMTINVCTC", 22053, 100, kRight, kAmountDecimals},
    {&ApplyFromColumns::balance, 32, "AMTDUETC", 22065, 100, kRight, kAmountDecimals},
    {&ApplyFromColumns::pending, 32, "AMTDUETC", 22359, 100, kRight, kAmountDecimals},
    {&ApplyFromColumns::applied, 32, "AMTDUETC", 22579, 100, kRight, kAmountDecimals},
    {&ApplyFromColumns::purchaseOrder, 5, nullptr, 22341, 120, kLeft, kOwnDecimals},
    {&ApplyFromColumns::orderNumber, 4, nullptr, 22330, 120, kLeft, kOwnDecimals},
    {&ApplyFromColumns::lastActivity, 153, nullptr, 0, 100, kLeft, kOwnDecimals},
};

int CreateColumn(RangeModule& range, ui::AccpacDataSource& documents, const ColumnSpec& spec,
                 const std::string& title) {
    const auto& field = documents.Fields().ByNumber(spec.field);
    if (spec.freeName == nullptr)
        return range.CreateDisplayField(FieldRef::OfDataSource(documents, field.Index()), title,
                                        spec.width, spec.alignment, false, {}, spec.decimals, true);
    auto free = std::make_shared<platform::erp::FreeField>();
    free->CopyDefinition(field.Def());
    free->SetName(spec.freeName);
    free->SetValue(spec.field == kFieldJob ? Variant(std::int16_t{0})
                                           : Variant(platform::Decimal()));
    return range.CreateDisplayField(FieldRef::Free(free), title, spec.width, spec.alignment, false,
                                    {}, spec.decimals, true);
}

std::string Trimmed(const std::string& text) {
    return std::string(platform::Trim(text, platform::kSpaces));
}

}  // namespace

ApplyFromGrid::ApplyFromGrid(ApplyModel& model, ApplyDocumentLinks& links, ApplyFromGridHooks hooks)
    : model_(model), links_(links), hooks_(std::move(hooks)) {}

ApplyFromGrid::~ApplyFromGrid() = default;

RangeModule& ApplyFromGrid::Range() const { return *hooks_.range(); }

void ApplyFromGrid::CreateColumns(ui::AccpacDataSource& documents,
                                  const std::function<std::string(long)>& appText) {
    for (const ColumnSpec& spec : kColumns)
        columns_.*spec.role = CreateColumn(Range(), documents, spec,
                                           spec.title != 0 ? appText(spec.title) : std::string());
}

void ApplyFromGrid::Setup(bool nationalAccounts, const std::string& applyTitle, const Step& step) {
    step([&] {
        for (int column : {columns_.customer, columns_.document})
            Range().SetCustomButton(column, 3, nullptr);
    });
    step([&] { Range().ShowColumn(columns_.nationalAccount, nationalAccounts); });
    step([&] { Range().SetColumnTitle(RangeModule::ColumnInclude(), applyTitle); });
    step([&] {
        if (links_.OrderEntryActive()) Range().SetCustomButton(columns_.orderNumber, 3, nullptr);
    });
}

void ApplyFromGrid::Wire(ui::AccpacGrid& grid) {
    grid.OnCellClick = [this](int column, int row) {
        if (hooks_.active() && row >= 0) CellClick(column, row);
    };
    grid.OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift, bool ctrl,
                        bool alt) {
        if (hooks_.active() && row >= 0) Key(keyCode, row, column, shift || ctrl || alt);
    };
    grid.OnCustomButtonClick = [this](int column, int row) {
        if (hooks_.active() && row >= 0) Button(column, row);
    };
}

void ApplyFromGrid::Append(const cDocument& document, const cCustomer* customer) {
    Range().InsertRow();
    const int row = Range().LastRow();
    Range().SetCellData(columns_.skip, row, hooks_.yesNo(false));
    const std::pair<int, const Currency*> amounts[] = {
        {columns_.amount, &document.cyAmount},
        {columns_.balance, &document.cyBalance},
        {columns_.pending, &document.cyPending},
        {columns_.applied, &document.cyTotalApplied}};
    for (const auto& [column, amount] : amounts)
        Range().SetCellData(column, row, ApplyToGrid::FormatAmount(*amount, customer));
}

void ApplyFromGrid::ShowSchedules(int row) {
    hooks_.loadSchedules(Cell(columns_.customer, row), Cell(columns_.nationalAccount, row));
    hooks_.showSchedules(row, false);
}

// Every action of the user on the grid lands on a row, which becomes the active one.
void ApplyFromGrid::FollowRow(int row) {
    if (loading_ || row == hooks_.shownRow() || row < 0 || row >= Range().RowsCount()) return;
    hooks_.guard([&] { ShowSchedules(row); });
}

void ApplyFromGrid::CellClick(int column, int row) {
    FollowRow(row);
    hooks_.guard([&] {
        if (column == RangeModule::ColumnInclude()) {
            ToggleApply(row);
        } else if (column == columns_.skip) {
            ToggleSkip(row);
        } else if (column == columns_.customer || column == columns_.document) {
            Button(column, row);
        }
    });
}

void ApplyFromGrid::Button(int column, int row) {
    FollowRow(row);
    hooks_.guard([&] {
        if (column == columns_.customer) {
            links_.Customer(Cell(columns_.customer, row));
        } else if (column == columns_.document) {
            links_.Document(Cell(columns_.customer, row), Cell(columns_.document, row));
        } else if (column == columns_.orderNumber) {
            links_.Order(Cell(columns_.orderNumber, row));
        }
    });
}

void ApplyFromGrid::Key(int keyCode, int row, int column, bool modified) {
    FollowRow(row);
    if (modified) return;
    hooks_.guard([&] {
        if (column == RangeModule::ColumnInclude()) {
            if (keyCode == kKeySpace) {
                ToggleApply(row);
            } else if (keyCode == kKeyY) {
                if (ApplyRow(row)) SetApplyCell(row, true);
            } else if (keyCode == kKeyN) {
                UnapplyRow(row);
                SetApplyCell(row, false);
            }
        } else if (column == columns_.skip) {
            if (keyCode == kKeySpace) {
                ToggleSkip(row);
            } else if (keyCode == kKeyY || keyCode == kKeyN) {
                SetSkip(row, keyCode == kKeyY);
            }
        }
    });
}

void ApplyFromGrid::ToggleApply(int row) {
    if (Cell(RangeModule::ColumnInclude(), row) != hooks_.yesNo(true)) {
        if (ApplyRow(row)) SetApplyCell(row, true);
    } else {
        UnapplyRow(row);
        SetApplyCell(row, false);
    }
}

bool ApplyFromGrid::ApplyRow(int row) {
    cCustomer* customer = Customer(row);
    cDocument* from = Document(row);
    if (customer == nullptr || from == nullptr) return false;
    const RowApplyOutcome outcome = Applier().ApplyFromRow(*customer, *from, hooks_.order());
    if (outcome != RowApplyOutcome::Applied) {
        const long text = outcome == RowApplyOutcome::NoSchedules ? applytext::kNoSchedules
                                                                  : applytext::kNothingLeft;
        hooks_.message(Globals::FormatString(hooks_.uiText(text), Trimmed(from->idinvc)));
        return false;
    }
    ShowApplied(row);
    RefillSchedules(row);
    return true;
}

void ApplyFromGrid::UnapplyRow(int row) {
    cDocument* from = Document(row);
    if (from == nullptr || from->cyTotalApplied == Currency()) return;
    Applier().UnapplyFromRow(*from);
    ShowAppliedAmount(row);
    RefillSchedules(row);
}

void ApplyFromGrid::ToggleSkip(int row) {
    SetSkip(row, Cell(columns_.skip, row) != hooks_.yesNo(true));
}

void ApplyFromGrid::SetSkip(int row, bool skip) {
    Range().SetCellData(columns_.skip, row, hooks_.yesNo(skip));
    if (cDocument* from = Document(row)) from->skip = skip;
}

void ApplyFromGrid::SetApplyCell(int row, bool applied) {
    Range().SetCellData(RangeModule::ColumnInclude(), row, hooks_.yesNo(applied));
}

void ApplyFromGrid::ShowApplied(int row) {
    ShowAppliedAmount(row);
    const cDocument* from = Document(row);
    SetApplyCell(row, from != nullptr && from->cyTotalApplied != Currency());
}

void ApplyFromGrid::ShowAppliedAmount(int row) {
    const cDocument* from = Document(row);
    if (from == nullptr) return;
    Range().SetCellData(columns_.applied, row,
                        ApplyToGrid::FormatAmount(from->cyTotalApplied, Customer(row)));
}

void ApplyFromGrid::AutoApplyAll() {
    std::vector<ApplyFromRef> rows;
    for (int row = RangeModule::FirstRow(); row <= Range().LastRow(); ++row)
        rows.push_back({Customer(row), Document(row)});
    AutoApplyCallbacks callbacks;
    callbacks.loadSchedules = [this](int row) {
        hooks_.loadSchedules(Cell(columns_.customer, row), Cell(columns_.nationalAccount, row));
    };
    callbacks.applied = [this](int row) { ShowApplied(row); };
    Applier().AutoApplyAll(rows, hooks_.order(), callbacks);
    if (Range().ActiveRow() >= 0) RefillSchedules(Range().ActiveRow());
}

void ApplyFromGrid::ShowPending() {
    for (int row = RangeModule::FirstRow(); row <= Range().LastRow(); ++row) {
        const cDocument* from = Document(row);
        if (from == nullptr) continue;
        Range().SetCellData(columns_.pending, row,
                            ApplyToGrid::FormatAmount(from->cyPending, Customer(row)));
        ShowApplied(row);
    }
    if (hooks_.shownRow() >= 0) RefillSchedules(hooks_.shownRow());
}

// The apply-to grid shows the row again and goes back to the schedule it stood on.
void ApplyFromGrid::RefillSchedules(int row) { hooks_.showSchedules(row, true); }

cCustomer* ApplyFromGrid::Customer(int row) const {
    return model_.FindCustomer(Cell(columns_.customer, row));
}

cDocument* ApplyFromGrid::Document(int row) const {
    return model_.FindApplyFromDocument(Cell(columns_.customer, row), Cell(columns_.document, row));
}

// The cell as stored, without the blanks the view pads it with.
std::string ApplyFromGrid::Cell(int column, int row) const {
    return Trimmed(Range().GetCellData(column, row));
}

AutoApplication& ApplyFromGrid::Applier() {
    if (!autoApply_) autoApply_ = std::make_unique<AutoApplication>(model_);
    return *autoApply_;
}

}  // namespace qz
