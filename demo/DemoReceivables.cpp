/*
 * Builds the receivables side of the demo company: fiscal years, customers, open and paid
 * documents, and one receipt batch. Calendar, customers and documents are inserted straight into
 * their tables, with amounts held in cents until they are stored. The batch comes last and takes
 * another path, through composed views with the business rules registered, because it refers to a
 * customer, a credit note and an invoice that the earlier steps have written.
 */
#include "demo/DemoReceivables.h"

#include <memory>

#include "platform/base/DateTime.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/CompanyDatabase.h"

namespace demo {

using platform::Variant;

namespace {

// Stored as the transaction type of a document and of its payments. In the list in Write,
// invoices, debit notes and interest carry scheduled payments; the other four types carry a
// negative amount.
constexpr int kInvoice = 1, kDebitNote = 2, kCreditNote = 3, kInterest = 4, kUnappliedCash = 5,
              kPrepayment = 10, kReceipt = 11;

struct DemoAccount {
    const char* id;
    const char* name;
    const char* nationalAccount;
    bool active;
};

// The third column ties a customer to the national account, which is also a customer itself.
// WriteDocument works out the same tie from the NA prefix of the customer number, so the number of
// a new member has to begin with NA.
const std::vector<DemoAccount> kAccounts = {
    {"NA1000", "Cascade Buying Group", "NA1000", true},
    {"NA1001", "Cascade North", "NA1000", true},
    {"NA1002", "Cascade South", "NA1000", true},
    {"NA1003", "Cascade East", "NA1000", true},
    {"NA1004", "Cascade West (inactive)", "NA1000", false},
    {"R2000", "Riverside Hardware", "", true},
    {"R3000", "Quarry Road Supply", "", true},
};

Variant DayValue(platform::Date date) { return Variant::FromDate(date); }

}  // namespace

// One open document: apply-to documents carry their scheduled payments (amounts in cents, one
// a month from the document date); apply-from documents are negative and have none.
struct DemoReceivables::Document {
    // Write fills these fields by position, so a field added or moved here shifts the values in
    // its list.
    const char* customer;
    const char* number;
    int type;
    int month;
    int day;
    std::vector<std::int64_t> schedules;  // apply-to documents; empty for apply-from ones
    std::int64_t applyFromCents = 0;      // apply-from documents: the (negative) amount
    bool paid = false;
    bool job = false;
};

void DemoReceivables::Write() {
    WriteFiscalCalendar();
    WriteCustomers();
    const std::vector<std::int64_t> twelve(12, 10000);
    // The batch written at the end applies CRN-2001 to INV-1004 under customer R2000, so both have
    // to stay in this list as documents of that customer. The values after the schedules are the
    // apply-from amount, paid and job, which is why INV-1005 and INV-1006 spell out a zero amount.
    const std::vector<Document> documents = {
        {"NA1000", "RCP-5001", kReceipt, 11, 2, {}, -150000},
        {"NA1000", "PPM-6001", kPrepayment, 11, 5, {}, -25000},
        {"NA1001", "INV-1001", kInvoice, 9, 1, twelve},
        {"NA1002", "INV-1002", kInvoice, 10, 3, {15000, 15000}},
        {"NA1002", "DBN-3001", kDebitNote, 10, 20, {8000}},
        {"NA1003", "INT-4001", kInterest, 11, 1, {1250}},
        {"NA1003", "CRN-2002", kCreditNote, 11, 9, {}, -7500},
        {"NA1004", "INV-1003", kInvoice, 10, 12, {20000}},
        {"R2000", "INV-1004", kInvoice, 9, 15, {20000, 20000, 10000}},
        {"R2000", "INV-1005", kInvoice, 10, 28, {9000}, 0, false, true},
        {"R2000", "INV-1006", kInvoice, 8, 30, {6000}, 0, true},
        {"R2000", "CRN-2001", kCreditNote, 11, 12, {}, -12000},
        {"R2000", "UC-7001", kUnappliedCash, 11, 14, {}, -4500},
        {"R2000", "RCP-5002", kReceipt, 11, 18, {}, -30000},
        {"R2000", "PPM-6002", kPrepayment, 11, 19, {}, -10000},
        {"R2000", "RCP-5003", kReceipt, 10, 2, {}, -5000, true},
        {"R3000", "CRN-2003", kCreditNote, 11, 21, {}, -3000},
    };
    for (const Document& document : documents) WriteDocument(document);
    WriteUnpostedBatch();
}

// Twelve monthly periods a year.
void DemoReceivables::WriteFiscalCalendar() {
    // Both end years are included, which gives twelve rows. WriteDocument dates its documents in
    // 2026, so that year has to stay in the range.
    for (int year = kFirstFiscalYear; year <= kLastFiscalYear; ++year) {
        Row row = {{"FSCYEAR", std::to_string(year)}, {"PERIODS", 12}, {"ACTIVE", 1}};
        for (int month = 1; month <= 12; ++month) {
            // Column numbers have no leading zero: BGNDATE1 to BGNDATE12. The last day depends on
            // the year, so period 2 ends on 29 February in 2024 and on 28 February in 2025.
            const std::string n = std::to_string(month);
            row["BGNDATE" + n] = DayValue(platform::MakeDate(year, month, 1));
            row["ENDDATE" + n] =
                DayValue(platform::MakeDate(year, month, platform::DaysInMonth(year, month)));
            row["PERDSTAT" + n] = 1;
        }
        tables_.Insert("CS0002", row);
    }
}

void DemoReceivables::WriteCustomers() {
    tables_.Insert("AR0028", {{"IDNATACCT", kNationalAccount},
                              {"NAMEACCT", "Cascade Buying Group"},
                              {"SWACTV", 1},
                              {"CODECURN", "USD"}});
    for (const DemoAccount& account : kAccounts) {
        // The short name is cut to ten characters: Cascade North is stored as "Cascade No".
        tables_.Insert("AR0024", {{"IDCUST", account.id},
                                  {"TEXTSNAM", std::string(account.name).substr(0, 10)},
                                  {"NAMECUST", account.name},
                                  {"IDNATACCT", account.nationalAccount},
                                  {"SWACTV", account.active ? 1 : 0},
                                  {"CODECURN", "USD"},
                                  {"CODETERM", "N30"},
                                  {"IDGRP", "WHL"},
                                  {"DATESTART", DayValue(platform::MakeDate(2024, 1, 2))}});
    }
}

void DemoReceivables::WriteDocument(const Document& d) {
    const platform::Date date = platform::MakeDate(2026, d.month, d.day);
    std::int64_t amount = d.applyFromCents;
    // A document fills either the amount or the schedules, so one sum serves both kinds: INV-1004
    // gives 20000 + 20000 + 10000 = 50000 cents, and CRN-2001 stays at -12000.
    for (std::int64_t cents : d.schedules) amount += cents;
    // A paid document keeps its full amount; just the balance drops to zero, here and in its
    // payments.
    const std::int64_t balance = d.paid ? 0 : amount;
    const std::string nationalAccount =
        std::string(d.customer).rfind("NA", 0) == 0 ? kNationalAccount : "";
    // DATEDUE is one month after the document date even when the payments run on longer: INV-1001
    // of 1 September is due on 1 October, its twelfth payment on 1 September 2027.
    tables_.Insert("AR0036", {{"IDCUST", d.customer},
                              {"IDINVC", d.number},
                              {"IDCUSTPO", std::string("PO-") + d.number},
                              {"DATEDUE", DayValue(platform::AddMonths(date, 1))},
                              {"IDNATACCT", nationalAccount},
                              {"TRXTYPETXT", d.type},
                              {"DESCINVC", std::string("Demo document ") + d.number},
                              {"DATEINVC", DayValue(date)},
                              {"CODETERM", "N30"},
                              {"CODECURN", "USD"},
                              {"AMTINVCTC", Cents(amount)},
                              {"AMTDUETC", Cents(balance)},
                              {"AMTINVCHC", Cents(amount)},
                              {"AMTDUEHC", Cents(balance)},
                              {"SWPAID", d.paid ? 1 : 0},
                              {"FISCYR", "2026"},
                              {"FISCPER", (d.month < 10 ? "0" : "") + std::to_string(d.month)},
                              {"SWJOB", d.job ? 1 : 0},
                              {"SRCEAPPL", "AR"}});
    // Payments count from 1, and the number is also the months added to the date: those of
    // INV-1004, dated 15 September, fall due on 15 October, 15 November and 15 December.
    // Apply-from documents have an empty list and get no rows.
    for (size_t i = 0; i < d.schedules.size(); ++i) {
        const int payment = static_cast<int>(i) + 1;
        tables_.Insert("AR0037", {{"IDCUST", d.customer},
                                  {"IDINVC", d.number},
                                  {"CNTPAYM", payment},
                                  {"SWPAID", d.paid ? 1 : 0},
                                  {"DATEDUE", DayValue(platform::AddMonths(date, payment))},
                                  {"TXTTRXTYPE", d.type},
                                  {"AMTPAYMTC", Cents(d.schedules[i])},
                                  {"AMTDUETC", Cents(d.paid ? 0 : d.schedules[i])},
                                  {"DATEINVC", DayValue(date)},
                                  {"SWJOB", d.job ? 1 : 0}});
    }
}

// Through the receipt views and their rules, as the apply screen writes a batch.
void DemoReceivables::WriteUnpostedBatch() {
    // Locals are destroyed in reverse order, so the views go before the company, and the company
    // before the rules and the error stack it was given. Keep the declarations in this order.
    platform::ErrorStack errors;
    platform::store::RuleRegistry rules;
    platform::business::RegisterBusinessRules(rules);
    platform::store::CompanyDatabase company(tables_.Db(), errors, &rules);
    std::unique_ptr<platform::store::View> batch = company.OpenView("AR0041");
    std::unique_ptr<platform::store::View> entry = company.OpenView("AR0042");
    std::unique_ptr<platform::store::View> lines = company.OpenView("AR0044");
    // Each view is given its neighbours by position; a nullptr keeps the place of one that is not
    // opened here.
    batch->Compose({entry.get()});
    entry->Compose({batch.get(), nullptr, lines.get(), nullptr, nullptr});
    lines->Compose({entry.get(), nullptr, nullptr});
    const Variant day = DayValue(platform::MakeDate(2026, 11, 25));

    // The batch is generated with true and then changed by Update, while the entry and its line
    // are generated with false and stored by Insert.
    batch->RecordGenerate(true);
    batch->GetFields().ByName("DATEBTCH").Put(day);
    batch->GetFields().ByName("BTCHDESC").Put("Credit notes applied earlier");
    batch->Update();

    entry->RecordGenerate(false);
    entry->GetFields().ByName("RMITTYPE").Put(4);
    entry->GetFields().ByName("IDCUST").Put("R2000");
    entry->GetFields().ByName("IDINVCMTCH").Put(kPendingCredit);
    entry->GetFields().ByName("TEXTRMIT").Put("Part of a credit note");
    entry->GetFields().ByName("DATERMIT").Put(day);
    entry->Process();
    lines->RecordGenerate(false);
    lines->GetFields().ByName("IDCUST").Put("R2000");
    lines->GetFields().ByName("IDINVC").Put(kPendingInvoice);
    lines->GetFields().ByName("CNTPAYM").Put(1);
    // These 40.00 are less than the 120.00 of CRN-2001 and the 200.00 of payment 1 of INV-1004, so
    // the batch uses up neither.
    lines->GetFields().ByName("AMTPAYM").Put(Cents(kPendingCents));
    // The line is inserted before the entry it belongs to, and no call posts the batch.
    lines->Insert();
    entry->Insert();
}

}  // namespace demo
