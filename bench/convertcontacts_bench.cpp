// Speed of Convert Contacts: 1,000 and 10,000 customer contacts converted into CRM contacts
// (key, CRM contact, link, id written back, dates by SQL), each contact in its own transaction,
// on a fresh company database each time. Keys are last name and first name; the names repeat
// (about five contacts share a name at 10,000), and a second pair of runs gives every contact
// the same name, so that each key needs the numeric suffix. Prints the cost per contact; key
// uniqueness counts the ids beginning with each candidate through the id's index, so the cost
// per contact stays flat when the contacts grow tenfold.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"
#include "screens/convertcontacts/ContactConversion.h"
#include "screens/convertcontacts/ContactKeyGenerator.h"
#include "screens/convertcontacts/ContactSql.h"

namespace fs = std::filesystem;
using namespace platform::store;

namespace {

const char* const kLastNames[] = {"Smith",  "Okafor", "Lindqvist", "Tanaka", "Reyes",
                                  "Becker", "Novak",  "Adeyemi",   "Rossi",  "Kowalski"};
const char* const kFirstNames[] = {"Anna",  "Chidi", "Maja",  "Yuki",  "Lucia",
                                   "Jonas", "Petra", "Tunde", "Marco", "Ewa"};
constexpr int kNameGroups = 20;  // 10 x 10 names x 20 middle letters: 2,000 different keys

void WriteCompany(Database& db, int contacts, bool sameName) {
    CreateSchema(db, Catalogue::Instance());
    db.Exec("BEGIN");
    Statement customer = db.Prepare("INSERT INTO ARCUS (IDCUST, NAMECUST) VALUES (?, ?)");
    Statement contact = db.Prepare(
        "INSERT INTO QZCUSCT (IDCUST, CONTACTNO, LASTNAME, FIRSTNAME, EMAIL, DATEADDED, "
        "DATELASTMN) VALUES (?, ?, ?, ?, ?, 20250101, 20260101)");
    const int customers = contacts / 4;
    for (int c = 0; c < customers; ++c) {
        const std::string id = "C" + std::to_string(100000 + c);
        customer.BindAll({id, "Customer " + id});
        customer.Run();
        customer.Reset();
    }
    for (int i = 0; i < contacts; ++i) {
        const std::string last = sameName ? "Smith" : kLastNames[i % 10];
        const std::string first = sameName ? "Anna"
                                           : std::string(kFirstNames[(i / 10) % 10]) +
                                                 static_cast<char>('A' + (i / 100) % kNameGroups);
        contact.BindAll(
            {"C" + std::to_string(100000 + i % customers), i, last, first, last + "@example.com"});
        contact.Run();
        contact.Reset();
    }
    db.Exec("COMMIT");
}

double ConvertSeconds(int contacts, bool sameName) {
    const fs::path folder =
        fs::temp_directory_path() / ("qz_bench_contacts_" + std::to_string(contacts));
    fs::remove_all(folder);
    fs::create_directories(folder);
    double seconds = 0;
    {
        Database db((folder / "company.db").string(), OpenMode::Create);
        WriteCompany(db, contacts, sameName);
        RuleRegistry rules;
        platform::business::RegisterBusinessRules(rules);
        platform::ErrorStack errors;
        CompanyDatabase company(db, errors, &rules);
        std::map<std::string, std::unique_ptr<View>> views;
        for (const char* id : {"MT0100", "MT0110", "QZ0440", "AR0024", "AR0400", "AR0222"})
            views[id] = company.OpenView(id);
        views["MT0100"]->Compose({views["MT0110"].get()});
        views["AR0024"]->Compose({views["AR0400"].get(), views["AR0222"].get()});
        views["AR0222"]->Compose({views["AR0024"].get()});
        qz::QueryViewContactSql sql([&company] { return company.OpenView("CS0120"); });
        qz::ContactKeySettings settings;
        settings.segments[0] = {qz::KeySource::LastName, 0};
        settings.segments[1] = {qz::KeySource::FirstName, 0};
        qz::ContactKeyGenerator keys(settings, 24, "CONTACTID", sql);
        qz::ContactSide customers;
        customers.contacts = views["QZ0440"].get();
        customers.openBrowse = [&company] { return company.OpenView("QZ0440"); };
        customers.parent = views["AR0024"].get();
        customers.link = views["AR0222"].get();
        customers.table = "QZCUSCT";
        qz::ContactConversionHooks hooks;
        hooks.logErrors = [&errors](std::int16_t) {
            const int count = errors.Count();
            errors.Clear();
            return count;
        };
        qz::ContactConversion conversion(
            {*views["MT0100"], customers, qz::ContactSide{}, keys, sql, {}, hooks});
        const auto start = std::chrono::steady_clock::now();
        conversion.Run(0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (conversion.Counts().converted != contacts || conversion.Counts().failed != 0) {
            std::fprintf(stderr, "converted %d of %d, %d failed\n", conversion.Counts().converted,
                         contacts, conversion.Counts().failed);
            std::exit(1);
        }
    }
    fs::remove_all(folder);
    return seconds;
}

void Report(const char* title, bool sameName) {
    const double small = ConvertSeconds(1000, sameName);
    const double large = ConvertSeconds(10000, sameName);
    const double perSmall = small / 1000 * 1e6;
    const double perLarge = large / 10000 * 1e6;
    std::printf(
        "%s\n  1,000 contacts: %.3f s, %.1f us per contact\n"
        "  10,000 contacts: %.3f s, %.1f us per contact (x%.2f per contact)\n",
        title, small, perSmall, large, perLarge, perLarge / perSmall);
}

}  // namespace

int main() {
    Report("Convert Contacts, names repeating about five times at 10,000:", false);
    Report("Convert Contacts, every contact named Smith, Anna:", true);
    return 0;
}
