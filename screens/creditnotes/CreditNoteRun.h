#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"

namespace platform::store {
class View;
}

namespace qz {

// The choices of a run, read from the screen's option controls when the run starts.
struct CreditNoteOptions {
    // Return type of the item lines: 1, 2 or 3 (3 raises the lines' discount).
    int returnType = 1;
    // The credit note takes the invoice's date; otherwise `creditNoteDate`.
    bool invoiceDate = false;
    // A date value (never display text).
    platform::Variant creditNoteDate;
    // The chosen date as the date editor shows it, for the log header.
    std::string creditNoteDateText;
    // With return type 3: miscellaneous charges get the discount too.
    bool discountMiscellaneousCharges = false;
    // With return type 3: added to each line's discount, the sum at most 100.
    platform::Decimal discountPercentage;
};

// One ticked invoice row of the grid.
struct CreditNoteInvoice {
    int row = 0;
    std::string customer;
    std::string invoiceNumber;
    // The invoice date as the row carries it: a date value, not the grid's display text.
    platform::Variant invoiceDate;
};

// What crediting one invoice came to.
struct CreditNoteOutcome {
    enum class Kind {
        Credited,         // a credit note was inserted; `creditNote` holds its number
        NothingToCredit,  // the invoice has nothing left to credit; nothing was written
        Refused,          // the views refused the invoice; `message` holds the failure's text
        NotTicked,        // the row was unticked after the run started; skipped
        Cancelled,        // the run stopped before this row
    };

    // The row needs no more work and loses its tick.
    bool Done() const { return kind == Kind::Credited; }
    // The run counts the row as not credited (summary and trailer say "failed").
    bool Failed() const { return kind == Kind::NothingToCredit || kind == Kind::Refused; }

    Kind kind = Kind::NotTicked;
    int row = 0;
    std::string invoice;
    std::string creditNote;
    std::string message;
};

// How a run ended, for the screen's summary and reload.
struct CreditNoteRunResult {
    enum class End {
        Completed,  // every ticked invoice was credited
        Failed,     // some invoice was not credited
        Cancelled,  // stopped before an invoice: no trailer, no summary, no reload
        Broken,     // the run itself failed: logged with its trailer, no summary
    };
    End end = End::Completed;
    std::vector<CreditNoteOutcome> outcomes;
};

// The texts of the run log ("%s" placeholders where noted).
struct CreditNoteRunTexts {
    // Per invoice: customer, invoice number.
    std::string progress;
    // Credit note number, customer, invoice number.
    std::string credited;
    std::string nothingToCredit;
    // The failure's description.
    std::string runFailed;
    // Trailer results.
    std::string resultFailed;
    std::string resultDone;
    std::string resultCancelled;
    // Log header: captions of the options and the check boxes' Yes and No.
    std::string setDateCaption;
    std::string creditNoteDateCaption;
    std::string discountMiscCaption;
    std::string percentageCaption;
    std::string yes;
    std::string no;
};

// Where the run writes its log and how it follows the screen.
struct CreditNoteRunHooks {
    // Appends a line to the run log at an indent level.
    std::function<void(std::int16_t level, const std::string& text)> log;
    // Logs the session's pending messages at a level and clears them.
    std::function<void(std::int16_t level)> logSessionMessages;
    // The range engine's log header (title, build, user) at a level.
    std::function<void(std::int16_t level)> logHeader;
    // Lets pending window events run; true when a cancel was requested.
    std::function<bool()> cancelRequested;
    // Makes the row's Include cell current; true when it still reads Yes.
    std::function<bool(int row)> stillTicked;
    // After each invoice worked (a credited row is unticked by the screen).
    std::function<void(const CreditNoteOutcome& outcome)> invoiceDone;
    // Runs the insert of a credit note and the lines that log it, which are kept with its
    // commit; when missing the insert runs directly.
    std::function<void(const std::function<void()>& insert)> document;
};

// Creates one Order Entry credit note per ticked invoice through the credit-note header
// (OE0240) and detail (OE0220) views: the platform fills the note from the invoice; the run sets
// the date, the return type of the item lines and, for return type 3, the discount, and inserts
// the note when it has something to credit. Each invoice is credited whole or not at all.
// Knows nothing of the screen; the views must outlive it.
class CreditNoteRun {
  public:
    struct Setup {
        platform::store::View& header;
        platform::store::View& detail;
        CreditNoteOptions options;
        CreditNoteRunTexts texts;
        CreditNoteRunHooks hooks;
    };

    explicit CreditNoteRun(Setup setup);

    // The whole run: log header, one credit note per invoice in order (a cancel request stops
    // before the next invoice), trailer. Never throws.
    CreditNoteRunResult Run(const std::vector<CreditNoteInvoice>& invoices);
    // Credits one invoice, logged at `level` (its messages one deeper). Never throws.
    CreditNoteOutcome CreateCreditNote(std::int16_t level, const CreditNoteInvoice& invoice);
    // Return type and discount on the lines of the credit note being built.
    void ApplyReturnTypeAndDiscount();
    void WriteLogHeader(std::int16_t level);
    void WriteLogTrailer(std::int16_t level, CreditNoteRunResult::End end);

  private:
    void BuildCreditNote(const CreditNoteInvoice& invoice);
    void DropDraft();
    std::string ReturnTypeDescription() const;
    std::string ReturnTypeName(int returnType) const;
    static std::string OptionLine(const std::string& caption, const std::string& value);
    std::string YesNo(bool ticked) const;
    void Log(std::int16_t level, const std::string& text);
    void LogSessionMessages(std::int16_t level);
    bool CancelRequested();
    bool StillTicked(int row);

    Setup setup_;
};

}  // namespace qz
