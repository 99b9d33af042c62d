#pragma once

#include <string>
#include <vector>

namespace qz {

class AccpacConnection;

// Starts the notes program (MemoDesk, application QN) for the record a screen follows: an item
// (record type 3) or a customer (record type 1). It starts it only when the record changed
// since the last call, notes are on in the platform's INI file ([Notes] Enabled), and the
// notes application is active at 64A or later and available in the company. The program gets
// an argument list (object handle, record type, key, process id), never a command line.
class NotesLauncher {
  public:
    static constexpr int kCustomer = 1;
    static constexpr int kItem = 3;

    // The one launcher of this process: the last record counts across screens.
    static NotesLauncher& ForThisProcess();

    // Starts the program for the record, or does nothing. A failed start is queued and shown.
    void ShowNotes(AccpacConnection& connection, const std::string& objectHandle, int recordType,
                   const std::string& key);

    // [Notes] Enabled of a4w.ini: on unless a number that converts to 0. Read once.
    bool NotesEnabled(const AccpacConnection& connection);
    // <Programs>/QN<version>/MemoDesk.exe of the company's QN entry; empty without one.
    static std::string NotesProgramPath(AccpacConnection& connection);
    // The program's arguments: the handle, the record type, the key, this process's id.
    static std::vector<std::string> NotesArguments(const std::string& objectHandle, int recordType,
                                                   const std::string& key);
    // The text wrapped in double quotes when it holds a blank or a double quote.
    static std::string QuoteIfNeeded(const std::string& text);

  private:
    bool MayStart(AccpacConnection& connection);
    static void Start(AccpacConnection& connection, const std::string& program,
                      const std::vector<std::string>& arguments);

    int lastType_ = 0;
    std::string lastKey_;
    bool switchRead_ = false;
    bool enabled_ = true;
};

}  // namespace qz
