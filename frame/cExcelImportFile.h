#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class AccpacDataSource;
class CommonDialog;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// Reads a list of keys from a workbook the user picks: asks for the file (remembering the
// last one per user under a saved-property keyword), checks that it exists, is not open in
// a spreadsheet program, can be read and that its first sheet has every required column,
// then hands out the first sheet's rows one at a time. Column names compare without letter
// case. It never writes to a workbook. Every check reports on the session's error stack and
// shows its messages; nothing throws out of SelectImportFile, Fetch, StringValue or CLOSE_.
class cExcelImportFile {
  public:
    cExcelImportFile();
    ~cExcelImportFile();
    cExcelImportFile(const cExcelImportFile&) = delete;
    cExcelImportFile& operator=(const cExcelImportFile&) = delete;

    // Keeps the three; the connection and the dialog must outlive the reader.
    void Initialize(AccpacConnection& connection, std::string propertyKeyword,
                    platform::ui::CommonDialog& fileDialog);
    // Adds a required column unless one of exactly that name is there.
    void AddSchemaField(const std::string& columnName);
    // True when a file was chosen and passed every check; ImportFile then holds its path and
    // the path is saved under the keyword. Cancel answers false without a message.
    bool SelectImportFile();
    // Opens the first sheet of the chosen workbook and resets both counters. Throws
    // PlatformError when the workbook can no longer be read.
    void OPEN_();
    // The first row after OPEN_, then the next; false at the end or when nothing is open.
    bool Fetch();
    // The current row's cell of that column as text; empty for an empty cell, an unknown
    // column, no current row or nothing open.
    std::string StringValue(const std::string& columnName) const;
    void CLOSE_();
    // Shows how many rows of the data source's records the caller took and refused.
    void DisplayImportMessage(const platform::ui::AccpacDataSource& dataSource);
    void DisplayImportMessage(const std::string& dataSourceDescription);

    const std::vector<std::string>& SchemaFields() const { return schemaFields_; }
    const std::string& ImportFile() const { return importFile_; }
    // True when a spreadsheet program holds the file open (its lock file lies beside it).
    static bool IsWorkbookOpen(const std::string& path);

    std::int32_t lImported = 0;
    std::int32_t lNotImported = 0;

  private:
    struct SheetTable;
    struct Read;

    static int FilterIndex(const std::string& filter, const std::string& fileName);
    bool CheckWorkbook(const std::string& path);
    void ListSheets(const std::string& path);
    bool ValidateSchema(const std::string& path);
    bool ShowIfErrors();
    int ErrorCount() const;
    std::string App(long number) const;
    static std::string SelectRequest(const std::string& tableName);

    AccpacConnection* connection_ = nullptr;
    platform::ui::CommonDialog* fileDialog_ = nullptr;
    std::string propertyKeyword_;
    std::vector<std::string> schemaFields_;
    std::string importFile_;
    std::unique_ptr<SheetTable> sheets_;
    std::unique_ptr<Read> read_;
};

}  // namespace qz
