/*
 * Tests how grid rows become purchase orders and requisitions. Create runs ReorderDocuments over
 * `rows`, which it changes in place, while its callbacks record messages, finished rows and
 * progress; the tests then compare the stored documents, the rows' ticks and numbers, and the
 * message ids. Depending on type and option, rows are grouped by vendor or go into one
 * requisition. The last part refuses one line while a document is being written and then runs the
 * same rows again.
 */
#include <algorithm>

#include "ReorderFixture.h"
#include "testsupport/FaultyRules.h"

namespace reordertest {
namespace {

// Items A, B and C stocked at WH1; rows are built by hand as the grid holds them.
class ReorderDocumentsTest : public ReorderTest {
  protected:
    void SetUp() override {
        ReorderTest::SetUp();
        for (const char* item : {"A", "B", "C"}) {
            AddItem(item);
            Stock(item, "WH1", "0");
        }
    }
    // The defaults make a row that qualifies for a document: ticked, with a quantity and without a
    // document number. Tests then spoil one of these, or the location, unit or vendor.
    static ReorderRow Row(const std::string& item, const std::string& vendor,
                          const char* quantity = "5") {
        ReorderRow row;
        row.item = row.formattedItem = item;
        row.vendor = vendor;
        row.vendorItem = "N-" + item;
        row.vendorUnit = "EA";
        row.location = "WH1";
        row.qtyOrdered = row.qtyToOrder = Dec(quantity);
        row.included = true;
        return row;
    }
    // The recording lists are not cleared here, so a test that calls this twice must clear
    // `messages` itself or it would see those of the first run too.
    CreationResult Create(DocumentType type, bool separate = false) {
        CreationOptions options;
        options.documentType = type;
        options.separateRequisitions = separate;
        options.runDate = 20261214;
        options.optionalFieldsLicensed = true;
        ReorderDocuments documents(DocumentSet(), options);
        CreationCallbacks callbacks;
        callbacks.message = [this](const ReorderMessage& message) { messages.push_back(message); };
        callbacks.rowDone = [this](int row, const ReorderRow&) { done.push_back(row); };
        callbacks.progress = [this](int row) { progressed.push_back(row); };
        // Cancelled once `cancelAfter` rows were taken, before the next one.
        callbacks.cancelled = [this] {
            // Progress is reported for a row before this is asked: with cancelAfter 1 the first
            // row gives 1 > 1, false, and the second 2 > 1, so the second is not written. A
            // negative cancelAfter switches cancelling off.
            return cancelAfter >= 0 && static_cast<int>(progressed.size()) > cancelAfter;
        };
        return documents.CreateDocuments(rows, callbacks);
    }
    // number:item,item;number:item for each document as stored.
    std::string Stored(const std::string& header, const std::string& lines,
                       const std::string& number, const std::string& key) {
        // Lines are put in ROWID order before GROUP_CONCAT joins them, so the text shows the order
        // of writing. GROUP_CONCAT skips nulls: a header without lines does not appear, and with
        // no documents the text is empty. That is why tests expecting nothing stored count table
        // rows as well.
        return Scalar("SELECT GROUP_CONCAT(doc, ';') FROM (SELECT h." + number +
                      " || ':' || (SELECT GROUP_CONCAT(ITEMNO) FROM (SELECT ITEMNO FROM " + lines +
                      " l WHERE l." + key + " = h." + key + " ORDER BY l.ROWID)) AS doc FROM " +
                      header + " h ORDER BY h." + number + ")")
            .ToText();
    }
    std::string Orders() { return Stored("POPORH1", "POPORL", "PONUMBER", "PORHSEQ"); }
    std::string Requisitions() { return Stored("PORQNH", "PORQNL", "RQNNUMBER", "RQNHSEQ"); }
    std::vector<int> TextIds() const {
        std::vector<int> ids;
        for (const ReorderMessage& message : messages) ids.push_back(message.textId);
        return ids;
    }

    std::vector<int> done;
    std::vector<int> progressed;
};

TEST_F(ReorderDocumentsTest, PurchaseOrdersOnePerVendorInVendorOrderRowsInGridOrder) {
    rows = {Row("A", "V2"), Row("B", "V1"), Row("C", "V2")};
    const CreationResult result = Create(DocumentType::PurchaseOrder);
    EXPECT_EQ(result.documents, 2);
    EXPECT_EQ(Orders(), "PO000001:B;PO000002:A,C");
    EXPECT_EQ(rows[0].purchaseOrder, "PO000002");
    EXPECT_EQ(rows[1].purchaseOrder, "PO000001");
    EXPECT_EQ(rows[2].purchaseOrder, "PO000002");
    // Vendor order decides the sequence, so B, the second row, is done first and gets PO000001;
    // within V2 the rows keep their grid order.
    EXPECT_EQ(done, (std::vector<int>{1, 0, 2}));
    for (const ReorderRow& row : rows) EXPECT_FALSE(row.included);
    EXPECT_EQ(messages.back(), ReorderMessage::Of(Severity::Message, ReorderTextSource::Screen,
                                                  reordertext::kPurchaseOrders, {"2"}));
}

TEST_F(ReorderDocumentsTest, RowsToProcessAreTickedUnprocessedAndHaveAQuantity) {
    // Each row misses one condition: A has quantity 0, B already has a number and C is not ticked.
    // A requisition number is enough to keep B out of a purchase order too, and A and B keep their
    // ticks.
    rows = {Row("A", "V1", "0"), Row("B", "V1"), Row("C", "V1")};
    rows[1].requisition = "RQ000099";
    rows[2].included = false;
    EXPECT_EQ(Create(DocumentType::PurchaseOrder).documents, 0);
    EXPECT_EQ(Count("POPORH1"), 0);
    EXPECT_TRUE(rows[0].included);
    EXPECT_TRUE(rows[1].included);
    EXPECT_EQ(rows[1].purchaseOrder, "");
    EXPECT_EQ(TextIds(), (std::vector<int>{reordertext::kNoPurchaseOrder}));
}

TEST_F(ReorderDocumentsTest, VendorsAreGroupedByTheWholeNumberAsTheVendorTableComparesIt) {
    std::vector<ReorderRow> grid = {Row("A", "LONGVENDOR0001X"), Row("B", "abc"),
                                    Row("C", "LONGVENDOR0001Y"), Row("A", "ABC"),
                                    Row("B", "LONGVENDOR0001X")};
    // The result holds row indexes. "abc" and "ABC" compare equal and stay in grid order, 1 then
    // 3; the long numbers differ only in their 15th character, so rows 0 and 4 belong together and
    // row 2 comes after them.
    EXPECT_EQ(ReorderDocuments::RowsByVendor(grid), (std::vector<int>{1, 3, 0, 4, 2}));
}

TEST_F(ReorderDocumentsTest, VendorNumbersDifferingInLetterCaseAreOneVendorAsStored) {
    rows = {Row("A", "V1"), Row("B", "v1"), Row("C", "V2")};
    EXPECT_EQ(Create(DocumentType::PurchaseOrder).documents, 2);
    EXPECT_EQ(Orders(), "PO000001:A,B;PO000002:C");
}

TEST_F(ReorderDocumentsTest, AnUnknownVendorFailsItsRowsAndTheOtherVendorsAreCounted) {
    rows = {Row("A", "NOSUCH"), Row("B", "V1"), Row("C", "NOSUCH")};
    const CreationResult result = Create(DocumentType::PurchaseOrder);
    EXPECT_EQ(result.documents, 1);
    EXPECT_EQ(Orders(), "PO000001:B");
    EXPECT_TRUE(rows[0].included);
    EXPECT_TRUE(rows[2].included);
    // NOSUCH sorts before V1, so its two rows report first, each with the cause and then the
    // failed row, whose number counts from 1. The missing vendor uses up no document number: B's
    // order is PO000001.
    EXPECT_EQ(TextIds(),
              (std::vector<int>{reordertext::kDoesNotExist, reordertext::kPurchaseOrderRowFailed,
                                reordertext::kDoesNotExist, reordertext::kPurchaseOrderRowFailed,
                                reordertext::kOnePurchaseOrder}));
    EXPECT_EQ(messages[0].values, (std::vector<std::string>{"Vendor", "NOSUCH"}));
    EXPECT_EQ(messages[1].values, (std::vector<std::string>{"1"}));
}

TEST_F(ReorderDocumentsTest, OneRequisitionTakesEveryRowInGridOrder) {
    rows = {Row("A", "V2"), Row("B", "V1"), Row("C", "")};
    const CreationResult result = Create(DocumentType::Requisition);
    EXPECT_EQ(result.documents, 1);
    EXPECT_EQ(Requisitions(), "RQ000001:A,B,C");
    // Without separate requisitions the vendor goes on each line and the header's stays empty, so
    // rows of different vendors, even one with none, can share the document. The trailing comma is
    // C's empty vendor.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(VDCODE) FROM PORQNL").ToText(), "V2,V1,");
    EXPECT_EQ(Scalar("SELECT VDCODE FROM PORQNH").ToText(), "");
    for (const ReorderRow& row : rows) EXPECT_EQ(row.requisition, "RQ000001");
    EXPECT_EQ(TextIds(), (std::vector<int>{reordertext::kOneRequisition}));
}

// A first row that fails must not leave later rows updating a header that was never written.
TEST_F(ReorderDocumentsTest, AFailedFirstRowLeavesTheNextRowToStartTheDocument) {
    struct Case {
        const char* name;
        bool separate;
    };
    for (const Case& c : {Case{"one requisition", false}, Case{"per vendor", true}}) {
        SCOPED_TRACE(c.name);
        db_.Exec("DELETE FROM PORQNH; DELETE FROM PORQNL");
        messages.clear();
        rows = {Row("A", "V1"), Row("B", "V1"), Row("C", "V1")};
        rows[0].location = "NOWHERE";
        const CreationResult result = Create(DocumentType::Requisition, c.separate);
        EXPECT_EQ(result.documents, 1);
        EXPECT_EQ(Requisitions(), "RQ000001:B,C");
        EXPECT_TRUE(rows[0].included);
        EXPECT_EQ(rows[0].requisition, "");
        EXPECT_EQ(rows[1].requisition, "RQ000001");
        EXPECT_EQ(TextIds(), (std::vector<int>{reordertext::kRequisitionRowFailed,
                                               reordertext::kOneRequisition}));
    }
}

TEST_F(ReorderDocumentsTest, WhenEveryRowFailsNoDocumentIsCounted) {
    rows = {Row("A", "V1", "5"), Row("B", "V1", "5")};
    // CRATE is not a unit of these items, so both rows fail. A header written ahead of the first
    // good row would remain here as an empty requisition.
    for (ReorderRow& row : rows) row.vendorUnit = "CRATE";
    const CreationResult result = Create(DocumentType::Requisition);
    EXPECT_EQ(result.documents, 0);
    EXPECT_EQ(Count("PORQNH"), 0);
    EXPECT_EQ(Count("PORQNL"), 0);
    EXPECT_EQ(TextIds(),
              (std::vector<int>{reordertext::kRequisitionRowFailed,
                                reordertext::kRequisitionRowFailed, reordertext::kNoRequisition}));
}

TEST_F(ReorderDocumentsTest, RequisitionsPerVendorCarryTheVendor) {
    rows = {Row("A", "V2"), Row("B", "V1"), Row("C", "V2")};
    EXPECT_EQ(Create(DocumentType::Requisition, true).documents, 2);
    EXPECT_EQ(Requisitions(), "RQ000001:B;RQ000002:A,C");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(VDCODE) FROM PORQNH").ToText(), "V1,V2");
    EXPECT_EQ(messages.back().textId, reordertext::kRequisitions);
}

TEST_F(ReorderDocumentsTest, ALaterRowThatFailsKeepsItsTickAndTheDocumentGoesOn) {
    rows = {Row("A", "V1"), Row("B", "V1"), Row("C", "V1")};
    // A row refused while it is added loses only itself: A and C still share the order. A refusal
    // while the document is written, as in ReorderLineFaultTest, loses the whole document.
    rows[1].location = "NOWHERE";
    EXPECT_EQ(Create(DocumentType::PurchaseOrder).documents, 1);
    EXPECT_EQ(Orders(), "PO000001:A,C");
    EXPECT_TRUE(rows[1].included);
}

TEST_F(ReorderDocumentsTest, CancelStopsOneRequisitionBeforeTheNextRowWithoutMessages) {
    rows = {Row("A", "V1"), Row("B", "V1"), Row("C", "V1")};
    cancelAfter = 1;
    const CreationResult result = Create(DocumentType::Requisition);
    EXPECT_TRUE(result.cancelled);
    // Cancelling does not discard what was taken: the requisition is written with A alone and A
    // gets its number. No result message follows, so the caller has to read `cancelled`.
    EXPECT_EQ(Requisitions(), "RQ000001:A");
    EXPECT_EQ(rows[0].requisition, "RQ000001");
    EXPECT_TRUE(rows[1].included);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReorderDocumentsTest, TheResultTextFollowsTheCountAndTheDocumentType) {
    struct Case {
        DocumentType type;
        int count;
        int textId;
        std::vector<std::string> values;
    };
    // The count goes into the text only from 2 on; 0 and 1 have texts of their own, and even 0 is
    // a plain message, not a warning.
    const Case cases[] = {
        {DocumentType::PurchaseOrder, 0, reordertext::kNoPurchaseOrder, {}},
        {DocumentType::PurchaseOrder, 1, reordertext::kOnePurchaseOrder, {}},
        {DocumentType::PurchaseOrder, 3, reordertext::kPurchaseOrders, {"3"}},
        {DocumentType::Requisition, 0, reordertext::kNoRequisition, {}},
        {DocumentType::Requisition, 1, reordertext::kOneRequisition, {}},
        {DocumentType::Requisition, 2, reordertext::kRequisitions, {"2"}},
    };
    for (const Case& c : cases) {
        const ReorderMessage message = ReorderDocuments::CreateResultMessage(c.type, c.count);
        EXPECT_EQ(message.textId, c.textId);
        EXPECT_EQ(message.values, c.values);
        EXPECT_EQ(message.severity, Severity::Message);
    }
}

// The second line of a run fails when its document is written: that document is not written
// at all and takes no number; a rerun writes it whole, once.
struct LineFault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    DocumentType type;
    bool separate;
    const char* linesView;
    const char* firstRun;  // documents as stored after the failing run
    const char* rerun;     // and after the rerun
    int written;           // documents of the failing run
    int failedRows;        // rows of the document that was not written
};
void PrintTo(const LineFault& fault, std::ostream* out) { *out << fault.name; }
std::string LineFaultName(const ::testing::TestParamInfo<LineFault>& fault) {
    return fault.param.name;
}

class ReorderLineFaultTest : public ReorderDocumentsTest,
                             public ::testing::WithParamInterface<LineFault> {
  protected:
    void AdjustRules(RuleRegistry& rules) override {
        // The fault sits in the rules of the lines view and refuses just the second insert: the
        // lines after it and those of the rerun go through.
        testsupport::WrapViewRules(rules, kept_, GetParam().linesView, [](ViewRules* inner) {
            return std::make_shared<testsupport::HookFault>(
                inner, "OnBeforeInsert", 1, [] { Refuse("The line cannot be written."); });
        });
    }
    // Hides the base class's Stored with four parameters; Orders and Requisitions still reach that
    // one, as their calls are resolved in the base class.
    std::string Stored() {
        return GetParam().type == DocumentType::PurchaseOrder ? Orders() : Requisitions();
    }
    std::string Number(const ReorderRow& row) const {
        return GetParam().type == DocumentType::PurchaseOrder ? row.purchaseOrder : row.requisition;
    }
    std::string LinesTable() const {
        return GetParam().type == DocumentType::PurchaseOrder ? "POPORL" : "PORQNL";
    }

    RuleRegistry kept_;
};

TEST_P(ReorderLineFaultTest, AFailedLineWritesNothingOfItsDocumentAndARerunWritesItOnce) {
    const LineFault& fault = GetParam();
    // By vendor, A and B share a document and B's line is the second insert, so both rows are lost
    // while C's document is written and takes the first number. In one requisition the same
    // refusal takes C along.
    rows = {Row("A", "V1"), Row("B", "V1"), Row("C", "V2")};
    EXPECT_EQ(Create(fault.type, fault.separate).documents, fault.written);
    EXPECT_EQ(Stored(), fault.firstRun);
    EXPECT_EQ(Count(LinesTable()), fault.written);  // only the second vendor's line, if any
    // Rows 0 and 1 belong to the failed document in all three cases. Their tick and missing number
    // let the rerun pick them up; C, once written, is unticked and so is not written twice.
    for (int row : {0, 1}) {
        EXPECT_TRUE(rows[row].included);
        EXPECT_EQ(Number(rows[row]), "");
    }
    const int failed = fault.type == DocumentType::PurchaseOrder
                           ? reordertext::kPurchaseOrderRowFailed
                           : reordertext::kRequisitionRowFailed;
    const std::vector<int> ids = TextIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), failed), fault.failedRows);

    messages.clear();
    EXPECT_EQ(Create(fault.type, fault.separate).documents, 1);
    EXPECT_EQ(Stored(), fault.rerun);
    EXPECT_EQ(Count(LinesTable()), 3);
    for (const ReorderRow& row : rows) EXPECT_FALSE(row.included);
}

// Failed rows include those whose own line was accepted: 2 for the V1 document, 3 for the single
// requisition. The reruns continue the numbers without a gap because the failed document took
// none.
const LineFault kLineFaults[] = {
    {"PurchaseOrders", DocumentType::PurchaseOrder, false, "PO0630", "PO000001:C",
     "PO000001:C;PO000002:A,B", 1, 2},
    {"RequisitionsPerVendor", DocumentType::Requisition, true, "PO0770", "RQ000001:C",
     "RQ000001:C;RQ000002:A,B", 1, 2},
    {"OneRequisition", DocumentType::Requisition, false, "PO0770", "", "RQ000001:A,B,C", 0, 3},
};
INSTANTIATE_TEST_SUITE_P(Documents, ReorderLineFaultTest, ::testing::ValuesIn(kLineFaults),
                         LineFaultName);

}  // namespace
}  // namespace reordertest
