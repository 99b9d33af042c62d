/*
 * Lets the user pick a workbook, checks it, then reads its first sheet row by row. Initialize must
 * come first, since the other steps use the connection and dialog pointers unchecked.
 * SelectImportFile leaves the table list in sheets_ and the path in importFile_, and OPEN_ needs
 * both. OPEN_ queries the file into read_, Fetch moves the position there and StringValue reads
 * the cell at it. Failed checks queue messages on the session, whose error count decides whether a
 * check passed.
 */
#include "frame/cExcelImportFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/office/ImportProvider.h"
#include "platform/office/ImportQuery.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/WorkbookTable.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/CommonDialog.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace fs = std::filesystem;
using platform::office::ImportProvider;
using platform::office::WorkbookError;

namespace {

constexpr long kFileDialogFlags = 2052;  // the path must exist; no read-only box

std::string Upper(const std::string& text) { return platform::os::AsciiUpper(text); }

// The paths go through the formatter, which turns a doubled backslash back into one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept, so "a||b" gives "a", "" and "b". FilterIndex relies on this to find
    // the patterns at the odd positions.
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// Each table of the chosen workbook (its sheets, in tab order) with its column names in upper case.
struct cExcelImportFile::SheetTable {
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
};

// The rows of the first table while a read is open.
struct cExcelImportFile::Read {
    platform::office::WorkbookTable table;
    std::size_t position = 0;
    // True between OPEN_ and the first Fetch, when position is already 0 but no row is current
    // yet.
    bool firstFetch = true;
};

cExcelImportFile::cExcelImportFile() = default;

cExcelImportFile::~cExcelImportFile() {
    schemaFields_.clear();
    CLOSE_();
}

void cExcelImportFile::Initialize(AccpacConnection& connection, std::string propertyKeyword,
                                  platform::ui::CommonDialog& fileDialog) {
    connection_ = &connection;
    propertyKeyword_ = std::move(propertyKeyword);
    fileDialog_ = &fileDialog;
}

void cExcelImportFile::AddSchemaField(const std::string& columnName) {
    // The comparison is exact here, while ValidateSchema ignores case, so two spellings of one
    // column are both kept and both checked.
    if (std::find(schemaFields_.begin(), schemaFields_.end(), columnName) == schemaFields_.end())
        schemaFields_.push_back(columnName);
}

bool cExcelImportFile::SelectImportFile() {
    // Cleared before anything can fail, so that after a cancel or a refused file OPEN_ throws
    // instead of reading the earlier choice.
    importFile_.clear();
    try {
        const std::string remembered = connection_->GetProperty(propertyKeyword_, "");
        auto& settings = fileDialog_->Settings();
        settings.save = false;
        settings.fileName = remembered;
        settings.filter = App(22727);
        settings.filterIndex = FilterIndex(settings.filter, remembered);
        settings.flags = kFileDialogFlags;
        // Makes a cancel arrive as kCancelError, which the inner catch turns into a plain false.
        // Other errors are rethrown to the outer catch, which also answers false.
        fileDialog_->SetCancelError(true);
        try {
            fileDialog_->ShowOpen();
        } catch (const platform::PlatformError& error) {
            if (error.Number() == platform::ui::CommonDialog::kCancelError) return false;
            throw;
        }
        const std::string path = fileDialog_->FileName();
        // The order matters: CheckWorkbook fills sheets_, which ValidateSchema reads, and a failed
        // step stops the ones after it.
        if (path.empty() || !CheckWorkbook(path) || !ValidateSchema(path)) return false;
        // Saved before importFile_ is set, so if saving throws, the answer is false and ImportFile
        // stays empty.
        connection_->SetProperty(propertyKeyword_, path);
        importFile_ = path;
        return true;
    } catch (...) {
        return false;
    }
}

// The entry of the dialog's filter ("text|patterns|text|patterns...") that shows files of the
// name's extension: the .xls entry for an .xls file, the .xlsx entry for anything else.
int cExcelImportFile::FilterIndex(const std::string& filter, const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    // A name without a dot, such as the empty one when nothing is remembered, counts as not .xls.
    const bool xls = dot != std::string::npos && Upper(fileName.substr(dot + 1)) == "XLS";
    const std::string wanted = xls ? "*.XLS" : "*.XLSX";
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 1; i < parts.size(); i += 2) {
        for (const std::string& pattern : Split(parts[i], ';')) {
            // Entries count from 1 and each takes two parts: patterns at i = 1 give entry 1, at i
            // = 3 entry 2.
            if (Upper(pattern) == wanted) return static_cast<int>(i / 2 + 1);
        }
    }
    // Reached when no entry lists the wanted pattern; it assumes the .xls entry first and the
    // .xlsx entry second.
    return xls ? 1 : 2;
}

bool cExcelImportFile::CheckWorkbook(const std::string& path) {
    try {
        // Drops the tables of an earlier choice, because the first two branches below return
        // without listing new ones.
        sheets_.reset();
        if (!platform::os::FileExists(path)) {
            connection_->PutError(Globals::FormatStringEscaped(App(26093), path));
        } else if (IsWorkbookOpen(path)) {
            connection_->PutError(Globals::FormatStringEscaped(App(26311), path));
        } else {
            ListSheets(path);
        }
        // ListSheets does not return a result; what it queued is seen here through the error
        // count.
        return ShowIfErrors();
    } catch (...) {
        // The report can fail too, and an exception must not leave this handler, so it runs
        // guarded.
        platform::GuardedStep("cExcelImportFile", [&] {
            connection_->PutError(Globals::FormatStringEscaped(App(26312), path));
            connection_->ShowErrors();
        });
        return false;
    }
}

// Reads the workbook's tables and their columns; a workbook that cannot be read, or whose first
// table cannot be asked for, queues 26312 and what exactly is wrong, and leaves no tables.
void cExcelImportFile::ListSheets(const std::string& path) {
    try {
        const ImportProvider provider = ImportProvider::Open(path);
        // Filled locally and moved to sheets_ only at the end, so a failure halfway leaves no
        // partial list.
        auto sheets = std::make_unique<SheetTable>();
        for (const std::string& name : provider.TableNames()) {
            std::vector<std::string> columns;
            for (const std::string& column : provider.Columns(name)) {
                const std::string upper = Upper(column);
                // Column names that differ only in case become one entry; the first one sets its
                // place.
                if (std::find(columns.begin(), columns.end(), upper) == columns.end())
                    columns.push_back(upper);
            }
            sheets->tables.emplace_back(name, std::move(columns));
        }
        if (sheets->tables.empty())
            throw WorkbookError::ForFile(platform::office::WorkbookProblem::kNotAWorkbook, path);
        // The parsed result is not kept. The call is made so that a first table name the query
        // cannot take is reported now, while the user is choosing, and not in OPEN_.
        platform::office::ImportQuery::Parse(SelectRequest(sheets->tables.front().first), path);
        // Only WorkbookError is handled below; other exceptions pass to CheckWorkbook, which
        // queues 26312 itself.
        sheets_ = std::move(sheets);
    } catch (const WorkbookError& error) {
        connection_->PutError(Globals::FormatStringEscaped(App(26312), path));
        connection_->PutError(error.Description());
    }
}

bool cExcelImportFile::ValidateSchema(const std::string& path) {
    // Static so that the reference below can bind to it or to the stored list without copying
    // either.
    static const std::vector<std::string> kNone;
    const auto& available =
        sheets_ && !sheets_->tables.empty() ? sheets_->tables.front().second : kNone;
    // The loop does not stop at the first missing column, so the user sees all of them in one go.
    for (const std::string& field : schemaFields_) {
        const std::string upper = Upper(field);
        if (std::find(available.begin(), available.end(), upper) == available.end())
            connection_->PutError(Globals::FormatStringEscaped(App(26313), upper, path));
    }
    return ShowIfErrors();
}

// Shows the queued messages; true when there were none.
bool cExcelImportFile::ShowIfErrors() {
    // Counts everything on the session's error stack, so a message queued earlier and not yet
    // shown also makes the check fail.
    const int count = ErrorCount();
    if (count == 0) return true;
    connection_->ShowErrors();
    return false;
}

int cExcelImportFile::ErrorCount() const {
    const auto& session = connection_->Session();
    return session ? session->Errors().Count() : 0;
}

std::string cExcelImportFile::App(long number) const {
    const auto& resources = connection_->ResApp();
    return resources ? resources->LoadString(number) : std::string{};
}

// The table name is looked up by the provider, never pasted into anything that runs.
std::string cExcelImportFile::SelectRequest(const std::string& tableName) {
    return "SELECT * FROM [" + tableName + "]";
}

void cExcelImportFile::OPEN_() {
    // The earlier read ends first, so if anything below throws, nothing is open and Fetch answers
    // false.
    CLOSE_();
    if (!sheets_ || sheets_->tables.empty() || importFile_.empty())
        throw platform::PlatformError(platform::errors::kInvalidCall, "cExcelImportFile",
                                      "No workbook was chosen.");
    const ImportProvider provider = ImportProvider::Open(importFile_);
    auto read = std::make_unique<Read>();
    read->table = provider.Query(SelectRequest(sheets_->tables.front().first));
    // The read and the counters change only once the query has succeeded; a failed OPEN_ leaves
    // both counters as they were.
    read_ = std::move(read);
    lImported = 0;
    lNotImported = 0;
}

bool cExcelImportFile::Fetch() {
    if (!read_) return false;
    // The first call stays on row 0 and later ones step forward. With two rows the calls leave
    // position at 0, 1 and 2 and answer true, true, false; further calls stay at 2. With no rows
    // the first call already answers false.
    if (read_->firstFetch) {
        read_->firstFetch = false;
    } else if (read_->position < read_->table.RowCount()) {
        ++read_->position;
    }
    return read_->position < read_->table.RowCount();
}

std::string cExcelImportFile::StringValue(const std::string& columnName) const {
    if (!read_ || read_->firstFetch || read_->position >= read_->table.RowCount()) return {};
    const std::optional<std::size_t> column = read_->table.ColumnIndex(columnName);
    if (!column) return {};
    const auto& row = read_->table.Row(read_->position);
    // A row may hold fewer cells than there are columns, so the index is checked against this row
    // before use.
    if (*column >= row.size() || row[*column].IsNull()) return {};
    std::string text;
    // A cell whose conversion to text fails leaves text empty, the same answer as for an empty
    // cell.
    platform::GuardedStep("cExcelImportFile", [&] { text = row[*column].ToText(); });
    return text;
}

void cExcelImportFile::CLOSE_() { read_.reset(); }

void cExcelImportFile::DisplayImportMessage(const platform::ui::AccpacDataSource& dataSource) {
    DisplayImportMessage(dataSource.Description());
}

void cExcelImportFile::DisplayImportMessage(const std::string& dataSourceDescription) {
    platform::GuardedStep("cExcelImportFile", [&] {
        const std::string& path = importFile_;
        // The count appears only in 26316; with nothing imported 26315 is used without one. With 0
        // imported and 3 refused the message is 26315, a space, then 26317 with 3.
        std::string text =
            lImported != 0
                ? Globals::FormatStringEscaped(App(26316), lImported, dataSourceDescription, path)
                : Globals::FormatStringEscaped(App(26315), dataSourceDescription, path);
        if (lNotImported != 0) {
            const auto& ui = connection_->ResUI();
            text +=
                " " + Globals::FormatStringEscaped(App(26317), lNotImported, dataSourceDescription,
                                                   ui ? ui->LoadString(101) : std::string{});
        }
        connection_->PutMessage(text);
        connection_->ShowErrors();
    });
}

bool cExcelImportFile::IsWorkbookOpen(const std::string& path) {
    const fs::path file(path);
    const std::string name = file.filename().string();
    const fs::path folder = file.parent_path();
    // For Report.xlsx these are .~lock.Report.xlsx# and ~$Report.xlsx in the same folder.
    std::vector<fs::path> locks = {folder / (".~lock." + name + "#"), folder / ("~$" + name)};
    // Some lock files replace the first two letters of the name instead of preceding it:
    // ~$port.xlsx for Report.xlsx. The length test keeps substr within the name and the result
    // from being a bare ~$.
    if (name.size() > 2) locks.push_back(folder / ("~$" + name.substr(2)));
    return std::any_of(locks.begin(), locks.end(),
                       [](const fs::path& lock) { return platform::os::FileExists(lock); });
}

}  // namespace qz
