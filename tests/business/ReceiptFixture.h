#pragma once

#include <vector>

#include "OrderEntryFixture.h"

namespace businesstest {

// One desktop's receipt batch views, composed as the apply screen composes them, and the
// pending-amounts view.
class ReceiptDesk {
  public:
    explicit ReceiptDesk(const std::string& path)
        : db_(path, OpenMode::ReadWrite), company_(db_, errors, &rules_) {
        business::RegisterBusinessRules(rules_);
        for (const char* id : {"AR0041", "AR0042", "AR0043", "AR0044", "AR0045", "AR0406"})
            views_.push_back(company_.OpenView(id));
        batch = views_[0].get();
        entry = views_[1].get();
        lines = views_[3].get();
        View* misc = views_[2].get();
        View* jobs = views_[4].get();
        View* optional = views_[5].get();
        batch->Compose({entry});
        entry->Compose({batch, misc, lines, optional, nullptr});
        misc->Compose({entry});
        lines->Compose({entry, jobs, nullptr});
        jobs->Compose({lines});
        optional->Compose({entry});
        pending = company_.OpenView("AR0450");
    }

    // A new batch, numbered by its insert, then its date and description.
    int StartBatch() {
        batch->RecordGenerate(true);
        Desk::Put(*batch, 3, Variant::FromDate(20261201));
        Desk::Put(*batch, 4, "Applications");
        batch->Update();
        return Desk::Get(*batch, 2).ToInt32();
    }
    // An apply-document entry, generated and processed, not inserted.
    void StartEntry(const std::string& customer, const std::string& document,
                    Date date = 20261201) {
        entry->RecordGenerate(false);
        Desk::Put(*entry, 21, 4);
        Desk::Put(*entry, 5, customer);
        Desk::Put(*entry, 42, document);
        Desk::Put(*entry, 7, "Applied by hand");
        Desk::Put(*entry, 6, Variant::FromDate(date));
        Desk::Put(*entry, 56, 0);
        entry->Process();
    }
    void AddLine(const std::string& customer, const std::string& document, int payment,
                 const char* amount) {
        lines->GoBottom();
        lines->RecordGenerate(false);
        Desk::Put(*lines, 5, customer);
        Desk::Put(*lines, 6, document);
        Desk::Put(*lines, 7, payment);
        Desk::Put(*lines, 10, Dec(amount));
        lines->Insert();
    }
    // Kind 1, the document's key, Process: the pending amount as the apply screen works it out.
    Decimal Pending(const std::string& customer, const std::string& document, int payment) {
        Desk::Put(*pending, 1, 1);
        Desk::Put(*pending, 2, customer);
        Desk::Put(*pending, 3, document);
        Desk::Put(*pending, 4, payment);
        pending->Process();
        return Desk::Get(*pending, 9).ToDecimal() + Desk::Get(*pending, 10).ToDecimal() -
               Desk::Get(*pending, 11).ToDecimal();
    }
    bool ErrorsMention(const std::string& text) const {
        for (const auto& error : errors.Entries()) {
            if (error.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    ErrorStack errors;
    View* batch = nullptr;
    View* entry = nullptr;
    View* lines = nullptr;
    std::unique_ptr<View> pending;

  private:
    Database db_;
    RuleRegistry rules_;
    CompanyDatabase company_;
    std::vector<std::unique_ptr<View>> views_;
};

// Customers C1 and C2 of their own, national account NAT with member M1; C1's credit note
// CN1 (-100), receipt RC1 (-50), fully applied credit note CN0 and invoice IN1 (payments 100 and
// 200, the first job-related); C2's invoice IN2 (80); M1's invoice IN3 (120); NAT's receipt RCN
// (-500); C1's paid invoice IN4; a schedule of CN1 (not an invoice). Fiscal year 2026 only.
class ReceiptTest : public OrderEntryTest {
  protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        Insert("AR0024", {{"IDCUST", "C2"}, {"SWACTV", 1}});
        Insert("AR0024", {{"IDCUST", "NAT"}, {"IDNATACCT", "NAT"}, {"SWACTV", 1}});
        Insert("AR0024", {{"IDCUST", "M1"}, {"IDNATACCT", "NAT"}, {"SWACTV", 1}});
        AddDocument("C1", "CN1", 3, "-100");
        AddDocument("C1", "RC1", 11, "-50");
        AddDocument("C1", "CN0", 3, "0", true);
        AddDocument("C1", "IN1", 1, "300");
        AddSchedule("C1", "IN1", 1, 1, "100", false, true);
        AddSchedule("C1", "IN1", 2, 1, "200");
        AddDocument("C2", "IN2", 1, "80");
        AddSchedule("C2", "IN2", 1, 1, "80");
        AddDocument("M1", "IN3", 1, "120");
        AddSchedule("M1", "IN3", 1, 1, "120");
        AddDocument("NAT", "RCN", 11, "-500");
        AddDocument("C1", "IN4", 1, "0", true);
        AddSchedule("C1", "IN4", 1, 1, "0", true);
        AddSchedule("C1", "CN1", 1, 3, "-100");
        Values year = {{"FSCYEAR", "2026"}, {"PERIODS", 12}, {"ACTIVE", 1}};
        for (int month = 1; month <= 12; ++month) {
            year["BGNDATE" + std::to_string(month)] = Variant::FromDate(MakeDate(2026, month, 1));
            year["ENDDATE" + std::to_string(month)] =
                Variant::FromDate(MakeDate(2026, month, DaysInMonth(2026, month)));
        }
        Insert("CS0002", year);
        clerk = std::make_unique<ReceiptDesk>(path_);
    }
    void TearDown() override {
        clerk.reset();
        OrderEntryTest::TearDown();
    }
    void AddDocument(const char* customer, const char* number, int type, const char* balance,
                     bool paid = false) {
        Insert("AR0036", {{"IDCUST", customer},
                          {"IDINVC", number},
                          {"TRXTYPETXT", type},
                          {"AMTINVCTC", Dec(balance)},
                          {"AMTDUETC", Dec(balance)},
                          {"SWPAID", paid ? 1 : 0}});
    }
    void AddSchedule(const char* customer, const char* number, int payment, int type,
                     const char* balance, bool paid = false, bool job = false) {
        Insert("AR0037", {{"IDCUST", customer},
                          {"IDINVC", number},
                          {"CNTPAYM", payment},
                          {"TXTTRXTYPE", type},
                          {"AMTPAYMTC", Dec(balance)},
                          {"AMTDUETC", Dec(balance)},
                          {"SWPAID", paid ? 1 : 0},
                          {"SWJOB", job ? 1 : 0}});
    }
    int Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table).ToInt32();
    }
    // Entry count, receipt total and applied total of a batch, as "n/receipts/applied".
    std::string BatchTotals(int batch) {
        return Scalar(
                   "SELECT CNTENTRY || '/' || AMTENTR || '/' || AMTAPPLTC FROM ARBTA WHERE "
                   "CNTBTCH = " +
                   std::to_string(batch))
            .ToText();
    }

    std::unique_ptr<ReceiptDesk> clerk;
};

}  // namespace businesstest
