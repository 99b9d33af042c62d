/*
 * Sets up a company database with four invoices and an open credit-note view set, and builds
 * credit-note runs over it. MakeRun connects a run to the fixture through hooks: its messages are
 * collected in log, while cancelAfter and unticked steer it from the test. Afterwards Scalar,
 * Count and WrittenLines read the results straight from the database, and Logged searches the
 * collected messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/base/PlatformError.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"
#include "screens/creditnotes/CreditNoteRun.h"
#include "screens/creditnotes/OECreditNote.h"
#include "testsupport/InvoiceRows.h"
#include "testsupport/ScratchFolder.h"

namespace creditnotetest {

using namespace platform;
using namespace platform::store;
using namespace qz;

// The text must be a valid number, because the parse result is used without a test.
inline Decimal Dec(const char* text) { return *Decimal::Parse(text); }

// A company database with posted invoices of customer C1 and the credit-note view set opened on
// it. INV1: item A (4 at 2.50, 5 % off), item B (2 at 10, 95 % off), a charge of 15 (5 % off);
// INV2 is not posted; INV3 has only a charge of 0; INV4: item A (1 at 2.50).
class CreditNoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Open((scratch_.Path() / "company.db").string(), OpenMode::Create);
        CreateSchema(db_, Catalogue::Instance());
        business::RegisterBusinessRules(rules_);
        company_ = std::make_unique<CompanyDatabase>(db_, errors, &rules_);
        // Every right asked for is granted, so user rights play no part in these tests.
        company_->SetRightCheck([](const std::string&) { return true; });
        // The last argument is the posting state: 1 for INV2, which is not posted, and 2 for the
        // others.
        testsupport::AddInvoice(db_, 1, "INV1", 2);
        // After the invoice and line numbers comes the line type, 1 for an item and 2 for a
        // charge. The figures are quantity, price, amount and discount percentage: 4 at 2.5 makes
        // 10, less 5 %. A charge has no item or quantity, only its amount.
        testsupport::AddInvoiceLine(db_, 1, 1, 1, "A", "4", "2.5", "10", "5");
        testsupport::AddInvoiceLine(db_, 1, 2, 1, "B", "2", "10", "20", "95");
        testsupport::AddInvoiceLine(db_, 1, 3, 2, "", "0", "0", "15", "5");
        testsupport::AddInvoice(db_, 2, "INV2", 1);
        testsupport::AddInvoiceLine(db_, 2, 1, 1, "A", "1", "2.5", "2.5", "0");
        testsupport::AddInvoice(db_, 3, "INV3", 2);
        testsupport::AddInvoiceLine(db_, 3, 1, 2, "", "0", "0", "0", "0");
        testsupport::AddInvoice(db_, 4, "INV4", 2);
        testsupport::AddInvoiceLine(db_, 4, 1, 1, "A", "1", "2.5", "2.5", "0");
        // Comes last because the set opens its views through company_.
        set.OPEN_(Opener());
    }
    // Undoes the set-up in reverse: the views close before their company is released, and the
    // company goes before its database.
    void TearDown() override {
        set.CLOSE_();
        company_.reset();
        db_.Close();
    }

    ui::ViewOpener Opener() {
        return [this](const std::string& viewId) { return company_->OpenView(viewId); };
    }
    // Gives the first column of the first row, or a default Variant when the query finds nothing.
    Variant Scalar(const std::string& sql) {
        Statement query = db_.Prepare(sql);
        return query.Step() ? query.Column(0) : Variant();
    }
    int Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table).ToInt32();
    }
    // Return type and discount of the written credit-note lines, in line order.
    std::vector<std::pair<int, Decimal>> WrittenLines() {
        std::vector<std::pair<int, Decimal>> lines;
        // There is no filter on a credit note, so after several notes their lines come back mixed,
        // ordered by line number alone.
        Statement query = db_.Prepare("SELECT RETURNTYPE, DISC FROM OECRDD ORDER BY LINENUM");
        while (query.Step())
            lines.emplace_back(query.Column(0).ToInt32(), query.Column(1).ToDecimal());
        return lines;
    }

    static CreditNoteRunTexts Texts() {
        CreditNoteRunTexts texts;
        texts.progress = "Invoice %s %s";
        texts.credited = "Credit note %s for %s %s";
        texts.nothingToCredit = "Nothing to credit";
        texts.runFailed = "Run failed: %s";
        texts.resultFailed = "FAILED";
        texts.resultDone = "DONE";
        texts.resultCancelled = "CANCELLED";
        texts.setDateCaption = "Use invoice date";
        texts.creditNoteDateCaption = "Credit note date";
        texts.discountMiscCaption = "Discount charges";
        texts.percentageCaption = "Discount %";
        texts.yes = "Yes";
        texts.no = "No";
        return texts;
    }
    // A run over the set whose log lines (level, text) go to `log`.
    CreditNoteRun MakeRun(const CreditNoteOptions& options) {
        // The hooks hold the fixture's pointer, so the run must not outlive it. They read
        // cancelAfter and unticked at the moment of the call, so a test can still change these
        // after building the run.
        CreditNoteRunHooks hooks;
        hooks.log = [this](std::int16_t level, const std::string& text) {
            log.emplace_back(level, text);
        };
        hooks.logSessionMessages = [this](std::int16_t level) {
            // The session's messages are copied to the log and then cleared, so the next call does
            // not log them again.
            for (const auto& entry : errors.Entries()) log.emplace_back(level, entry.text);
            errors.Clear();
        };
        // With 0 the first check cancels; with 2 two checks pass and the third cancels. The
        // initial -1 counts away from 0 and so does not cancel.
        hooks.cancelRequested = [this] { return cancelAfter-- == 0; };
        hooks.stillTicked = [this](int row) { return unticked.count(row) == 0; };
        // Both views are dereferenced here, so the set has to be open.
        return CreditNoteRun({*set.view(OECreditNote::kHeader), *set.view(OECreditNote::kDetail),
                              options, Texts(), hooks});
    }
    // The customer and the date are the same for each row; a test chooses only the row number,
    // which unticked refers to, and the invoice.
    static CreditNoteInvoice Row(int row, const char* invoice) {
        return {row, "C1", invoice, Variant::FromDate(20261130)};
    }
    // The whole text must match; the level is ignored.
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.second == text) return true;
        return false;
    }

    testsupport::ScratchFolder scratch_{"qzcredit-"};
    Database db_;
    ErrorStack errors;
    RuleRegistry rules_;
    std::unique_ptr<CompanyDatabase> company_;
    OECreditNote set;
    std::vector<std::pair<std::int16_t, std::string>> log;
    // Cancel is requested when the count of cancel checks made so far reaches it.
    int cancelAfter = -1;
    std::set<int> unticked;
};

}  // namespace creditnotetest
