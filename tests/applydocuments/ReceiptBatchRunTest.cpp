/*
 * Runs ReceiptBatchRun over the applications held in the model and checks what it writes and what
 * it reports. A test applies documents first, by AutoApplyAll or SetApplied, then calls Process,
 * and afterwards reads the batch (ARBTA), its entries (ARTCR) and their lines (ARTCP) by SQL. The
 * run's callbacks fill a log, so the order of its steps can be compared as text. The later
 * fixtures make the batch view refuse an insert or an update, to show that a failed run keeps the
 * applications in the model.
 */
#include <stdexcept>

#include "ApplyEngineFixture.h"
#include "platform/base/PlatformError.h"
#include "testsupport/FaultyRules.h"

namespace applytest {
namespace {

// The database, views, model and error stack come from DemoApplyTest; this class adds the run
// itself, the log and a readable form of the entries.
class ReceiptBatchRunTest : public DemoApplyTest {
  protected:
    // Gives the run callbacks that write one log line for each event, so a test can check both
    // which events came and in what order. Only the batch description varies; the entry
    // description and the date are the same for all tests.
    ReceiptRunResult Process(const std::string& batchDescription = "Applied on the screen") {
        ReceiptRunCallbacks callbacks;
        callbacks.logHeader = [this](int level) { Log(level, "header"); };
        callbacks.batchCreated = [this](int level, std::int32_t batch) {
            Log(level, "batch " + std::to_string(batch));
        };
        callbacks.entryStarted = [this](int level, const cDocument& from) {
            Log(level, "entry " + from.idcust + " " + from.idinvc);
        };
        // Writes one line per error on the stack, without its text, then empties the stack so that
        // the errors of one entry are not logged again with the next.
        callbacks.logErrors = [this](int level) {
            for (int i = 0; i < errors.Count(); ++i) Log(level, "error");
            errors.Clear();
        };
        callbacks.runFailed = [this](int level, const std::string& failure) {
            Log(level, "failed " + failure);
        };
        callbacks.logTrailer = [this](int level, bool failed) {
            Log(level, failed ? "trailer with errors" : "trailer");
        };
        // These two values are looked for again in the tables: "Applied document" in TEXTRMIT and
        // 20261130 in DATEBTCH and DATERMIT.
        BatchChoices choices{batchDescription, "Applied document", 20261130};
        return ReceiptBatchRun(BatchViews(), model).ProcessApplications(choices, callbacks);
    }
    // Puts one dot in front for each level, so an error at level 1 reads ".error" and a header at
    // level 0 has no dot. The level is used as a character count and must not be negative.
    void Log(int level, const std::string& line) {
        log.push_back(std::string(static_cast<std::size_t>(level), '.') + line);
    }
    // Entry by entry: apply-from document, then each line as document/payment:amount.
    std::vector<std::string> Entries(std::int32_t batch) {
        // The innermost select sorts by CNTLINE before GROUP_CONCAT joins the lines, which sets
        // their order in the text. COALESCE keeps an entry without lines visible: without it the
        // NULL would blank out the whole string.
        return Query(
            "SELECT e.IDINVCMTCH || ' ' || COALESCE((SELECT GROUP_CONCAT(x, ' ') FROM (SELECT "
            "l.IDINVC || '/' || l.CNTPAYM || ':' || l.AMTPAYM AS x FROM ARTCP l WHERE "
            "l.CODEPYMTYP = e.CODEPYMTYP AND l.CNTBTCH = e.CNTBTCH AND l.CNTITEM = e.CNTITEM "
            "ORDER BY l.CNTLINE)), '') FROM ARTCR e WHERE e.CNTBTCH = " +
            std::to_string(batch) + " ORDER BY e.CNTITEM");
    }

    std::vector<std::string> log;
};

// The lines add up to the batch total: 80 for the credit note, 80 + 20 for PPM-6002, 180 + 100 +
// 20 for RCP-5002 and 45 for UC-7001 make 525.
TEST_F(ReceiptBatchRunTest, OneEntryPerAppliedDocumentOneLinePerApplication) {
    AutoApplyAll(Load("IDCUST=\"R2000\""));
    const ReceiptRunResult result = Process();
    ASSERT_EQ(result.ending, ReceiptRunEnding::Completed) << result.failure;
    EXPECT_EQ(result.entries, 4);
    EXPECT_EQ(
        Entries(result.batchNumber),
        (std::vector<std::string>{"CRN-2001 INV-1004/1:80", "PPM-6002 INV-1004/1:80 INV-1004/2:20",
                                  "RCP-5002 INV-1004/2:180 INV-1004/3:100 INV-1005/1:20",
                                  "UC-7001 INV-1005/1:45"}));
    const std::string batch = std::to_string(result.batchNumber);
    EXPECT_EQ(Scalar("SELECT BTCHDESC || '|' || CNTENTRY || '|' || AMTAPPLTC || '|' || BTCHSTTS "
                     "|| '|' || DATEBTCH FROM ARBTA WHERE CNTBTCH = " +
                     batch),
              "Applied on the screen|4|525|1|20261130");
    // DISTINCT folds the four entries into one row, which shows that they share description, type
    // and date.
    EXPECT_EQ(Query("SELECT DISTINCT TEXTRMIT || '|' || RMITTYPE || '|' || DATERMIT FROM ARTCR "
                    "WHERE CNTBTCH = " +
                    batch),
              (std::vector<std::string>{"Applied document|4|20261130"}));
    // The job-related schedule's lines went through Process.
    EXPECT_EQ(Query("SELECT DISTINCT IDINVC || ':' || SWJOB FROM ARTCP WHERE CNTBTCH = " + batch +
                    " ORDER BY 1"),
              (std::vector<std::string>{"INV-1004:0", "INV-1005:1"}));
    // No dots here: the events of a run without errors are all at level 0.
    EXPECT_EQ(log, (std::vector<std::string>{"header", "batch " + batch, "entry R2000 CRN-2001",
                                             "entry R2000 PPM-6002", "entry R2000 RCP-5002",
                                             "entry R2000 UC-7001", "trailer"}));
}

// What a run wrote is pending now, on both sides, as a reload reads it; a second run has
// nothing left to write.
TEST_F(ReceiptBatchRunTest, ASecondRunDoesNotWriteTheSameApplicationsAgain) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"R2000\"");
    AutoApplyAll(rows);
    ASSERT_EQ(Process().ending, ReceiptRunEnding::Completed);
    // A completed run moves the applied amounts to pending, so the model holds no applications
    // afterwards.
    EXPECT_FALSE(model.AnythingApplied());
    const int entries = std::stoi(Scalar("SELECT COUNT(*) FROM ARTCR"));
    // If the run had left the pending amounts as they were, this would apply the same amounts a
    // second time.
    AutoApplyAll(rows);  // nothing is left open to apply
    EXPECT_FALSE(model.AnythingApplied());
    EXPECT_TRUE(ReceiptBatchRun(BatchViews(), model).DocumentsToWrite().empty());
    EXPECT_EQ(std::stoi(Scalar("SELECT COUNT(*) FROM ARTCR")), entries);
    // Compares the amounts the run updated in memory with what the reader finds in the database,
    // first for the apply-from documents and then for the customer's own documents.
    for (const ApplyFromRef& row : rows)
        EXPECT_EQ(row.document->cyPending, reader->GetPendingAmount(*row.document))
            << row.document->idinvc;
    for (const auto& entry : model.FindCustomer("R2000")->dctDocuments->Entries())
        EXPECT_EQ(entry.item->cyPending, reader->GetPendingAmount(*entry.item)) << entry.key;
}

TEST_F(ReceiptBatchRunTest, ANationalAccountReceiptGetsOneEntryWithItsMembersLines) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"NA1000\"");
    ASSERT_EQ(rows.size(), 2u);
    // Only this receipt is passed on, so the account's other document stays unapplied and gets no
    // entry.
    std::vector<ApplyFromRef> receipt{rows[1]};  // RCP-5001, 1,500.00
    ASSERT_EQ(receipt[0].document->idinvc, "RCP-5001");
    AutoApplyAll(receipt);
    const ReceiptRunResult result = Process();
    ASSERT_EQ(result.ending, ReceiptRunEnding::Completed) << result.failure;
    const std::string batch = std::to_string(result.batchNumber);
    // The entry belongs to the account, while its lines below carry the members' own customer
    // numbers.
    EXPECT_EQ(Query("SELECT IDCUST FROM ARTCR WHERE CNTBTCH = " + batch),
              (std::vector<std::string>{"NA1000"}));
    // Members in the account's order, each member's schedules in read order.
    std::vector<std::string> lines = Query(
        "SELECT IDCUST || ' ' || IDINVC || '/' || CNTPAYM || ':' || AMTPAYM FROM ARTCP WHERE "
        "CNTBTCH = " +
        batch + " ORDER BY CNTLINE");
    // Twelve payments of INV-1001 at 100 make 1,200, and 80 + 150 + 70 = 300 for NA1002 bring it
    // to the receipt's 1,500. Of the twelve only the first and the last are compared.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "NA1001 INV-1001/1:100");
    EXPECT_EQ(lines[11], "NA1001 INV-1001/12:100");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.end()),
              (std::vector<std::string>{"NA1002 DBN-3001/1:80", "NA1002 INV-1002/1:150",
                                        "NA1002 INV-1002/2:70"}));
}

TEST_F(ReceiptBatchRunTest, TakenBackApplicationsGiveNoEntryAndNoLine) {
    const std::vector<ApplyFromRef> rows = Load("IDCUST=\"R2000\"");
    // Nothing is auto-applied in this test, so it loads the schedules itself before FindSchedule,
    // whose result is dereferenced at once.
    reader->LoadOpenSchedules("R2000");
    cDocument& credit = *rows[0].document;   // CRN-2001
    cDocument& receipt = *rows[2].document;  // RCP-5002
    cDocument& first = *model.FindSchedule("R2000", "INV-1004", 2);
    cDocument& second = *model.FindSchedule("R2000", "INV-1004", 3);
    model.SetApplied(first, credit, Amt("30"));
    // Takes back all of the credit note's applications in one call; below, the receipt loses one
    // of its two by being set to zero. Both ways must leave nothing behind, so only the 25 is
    // written.
    model.Unapply(credit);
    model.SetApplied(first, receipt, Amt("25"));
    model.SetApplied(second, receipt, Amt("5"));
    model.SetApplied(second, receipt, Currency());
    const ReceiptRunResult result = Process();
    ASSERT_EQ(result.ending, ReceiptRunEnding::Completed) << result.failure;
    EXPECT_EQ(Entries(result.batchNumber), (std::vector<std::string>{"RCP-5002 INV-1004/2:25"}));
}

TEST_F(ReceiptBatchRunTest, AFailingEntryIsLoggedAndKeepsItsApplicationsTheOthersAreWritten) {
    AutoApplyAll(Load("IDCUST=\"R2000\""));
    // Marks the document as paid in the table after it was applied in the model, so the run meets
    // the conflict only when it writes that entry.
    Query("UPDATE AROBL SET SWPAID = 1 WHERE IDINVC = 'PPM-6002'");
    const ReceiptRunResult result = Process();
    EXPECT_EQ(result.ending, ReceiptRunEnding::EntriesFailed);
    EXPECT_EQ(result.entries, 3);
    EXPECT_EQ(result.failures, 1);
    const std::string batch = std::to_string(result.batchNumber);
    EXPECT_EQ(Query("SELECT IDINVCMTCH FROM ARTCR WHERE CNTBTCH = " + batch + " ORDER BY CNTITEM"),
              (std::vector<std::string>{"CRN-2001", "RCP-5002", "UC-7001"}));
    // The error must follow directly on the entry it belongs to, one level deeper, and the entries
    // after it still run.
    const auto failing = std::find(log.begin(), log.end(), "entry R2000 PPM-6002");
    ASSERT_NE(failing, log.end());
    EXPECT_EQ(*(failing + 1), ".error");
    EXPECT_EQ(log.back(), "trailer with errors");
    // Kept for a retry; the written ones are cleared.
    EXPECT_EQ(model.FindApplyFromDocument("R2000", "PPM-6002")->cyTotalApplied, Amt("-100"));
    // PPM-6002 keeps its 80 + 20 = 100, while RCP-5002 was written and is back at zero. That
    // leaves one document to write.
    EXPECT_EQ(model.FindApplyFromDocument("R2000", "RCP-5002")->cyTotalApplied, Currency());
    EXPECT_EQ(ReceiptBatchRun(BatchViews(), model).DocumentsToWrite().size(), 1u);
}

// The batch view's rules refuse at the first call of `hook`.
class BatchFaultTest : public ReceiptBatchRunTest {
  protected:
    // Wraps the rules of view AR0041 so that the named hook throws a database error. The lambdas
    // copy the two pointers and not the text, so both strings must last as long as the test;
    // literals do.
    void FailBatchAt(const char* hook, const char* message) {
        testsupport::WrapViewRules(rules, kept_, "AR0041", [=](platform::store::ViewRules* inner) {
            return std::make_shared<testsupport::HookFault>(inner, hook, 0, [=] {
                throw platform::PlatformError(platform::errors::kDatabase, "AR0041", message);
            });
        });
    }
    // Handed to WrapViewRules together with the rules; as a member it lasts through the test and
    // not just through that call.
    platform::store::RuleRegistry kept_;
};

class BatchFailureTest : public BatchFaultTest {
  protected:
    // Refusing the insert means there is no batch at any time, so the run has nothing to remove.
    void AdjustRules() override { FailBatchAt("OnBeforeInsert", "The batch cannot be created."); }
};

TEST_F(BatchFailureTest, TheRunFailsWithItsReasonAndWritesNothing) {
    AutoApplyAll(Load("IDCUST=\"R2000\""));
    const ReceiptRunResult result = Process();
    EXPECT_EQ(result.ending, ReceiptRunEnding::Failed);
    EXPECT_NE(result.failure.find("The batch cannot be created."), std::string::npos)
        << result.failure;
    EXPECT_EQ(result.entries, 0);
    // Counts only entries with the description that Process gives, so entries the company already
    // had do not matter.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ARTCR WHERE TEXTRMIT = 'Applied document'"), "0");
    ASSERT_GE(log.size(), 2u);
    // A match at position 0 means the line begins with "failed "; the reason behind it is not
    // compared here.
    EXPECT_EQ(log[log.size() - 2].rfind("failed ", 0), 0u);
    // The trailer shows no errors although the run failed: "trailer with errors" is for failed
    // entries, and a failed run has its own line before the trailer.
    EXPECT_EQ(log.back(), "trailer");
    EXPECT_TRUE(model.AnythingApplied());
}

// A batch whose first update fails is not left behind empty: the run fails with the reason,
// the company holds the batches and entries it held before, and the applications stay.
struct BatchUpdateFailure {
    const char* name;
    // Passed to Process. With 61 characters it is enough to make the run fail without a fault in
    // the rules.
    std::string batchDescription;
    bool failingUpdate;  // the batch view's update refuses
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct. It
// shows the case name instead of raw bytes in messages.
void PrintTo(const BatchUpdateFailure& failure, std::ostream* out) { *out << failure.name; }

class BatchUpdateFailureTest : public BatchFaultTest,
                               public ::testing::WithParamInterface<BatchUpdateFailure> {
  protected:
    void AdjustRules() override {
        // The description case leaves the rules as they are, so its failure comes from the text
        // alone.
        if (GetParam().failingUpdate) FailBatchAt("OnBeforeUpdate", "The batch cannot be changed.");
    }
};

TEST_P(BatchUpdateFailureTest, TheRunFailsAndLeavesNoBatch) {
    AutoApplyAll(Load("IDCUST=\"R2000\""));
    // Taken before the run, since the company may already hold batches and entries; the test asks
    // only that the counts do not change.
    const std::string batchesBefore = Scalar("SELECT COUNT(*) FROM ARBTA");
    const std::string entriesBefore = Scalar("SELECT COUNT(*) FROM ARTCR");
    const ReceiptRunResult result = Process(GetParam().batchDescription);
    EXPECT_EQ(result.ending, ReceiptRunEnding::Failed);
    EXPECT_FALSE(result.failure.empty());
    // A failed run gives back 0 and not the number of the batch it had begun.
    EXPECT_EQ(result.batchNumber, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ARBTA"), batchesBefore);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ARTCR"), entriesBefore);
    EXPECT_TRUE(model.AnythingApplied());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].rfind("failed ", 0), 0u);
    // The next run, with nothing in the way, writes every application.
    if (GetParam().failingUpdate) return;
    // Only the description case gets here, since the refusing rules of the other stay in place.
    // The same applications with the usual description give all four entries, so nothing was lost
    // in the failed run.
    const ReceiptRunResult retry = Process();
    ASSERT_EQ(retry.ending, ReceiptRunEnding::Completed) << retry.failure;
    EXPECT_EQ(retry.entries, 4);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BatchUpdateFailureTest,
    ::testing::Values(BatchUpdateFailure{"DescriptionTooLong", std::string(61, 'D'), false},
                      BatchUpdateFailure{"UpdateRefused", "Applied on the screen", true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace applytest
