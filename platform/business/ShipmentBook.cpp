#include "platform/business/ShipmentBook.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewImpl.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

struct ShipmentBook::Inserted {
    const store::Database* db = nullptr;  // none once it no longer serves
    std::vector<Variant> header;
    store::Database::DataStamp headerStamp;   // the header's table after its row
    std::vector<std::vector<Variant>> lines;  // the first `lineCount`, in line order
    size_t lineCount = 0;
    store::Database::DataStamp linesStamp;  // the lines' table after the last line
};

namespace {

constexpr int kShipmentNumberKey = 1;

const NamedField kNumber("OE0692", "SHINUMBER");
const NamedField kUniquifier("OE0692", "SHIUNIQ");
const NamedField kInvoiceNumber("OE0692", "INVNUMBER");
const NamedField kInvoices("OE0692", "NUMINVOICE");
const NamedField kLineNumber("OE0691", "LINENUM");

using Row = std::vector<Variant>;

store::ViewPool::ViewSet OpenShipmentViews(store::CompanyDatabase& company) {
    store::ViewPool::ViewSet views;
    views.push_back(company.OpenView("OE0692"));
    views.push_back(company.OpenView("OE0691"));
    views[0]->Compose({views[1].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    views[1]->Compose({views[0].get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return views;
}

// Where the view's table stands on its connection.
store::Database::DataStamp TableStamp(store::View& view) {
    store::Database& db = view.Company().Db();
    return db.Stamp(db.TableChanges(view.Def().table));
}

// Where the table of the view `viewId` composed with `view` stands (the company's catalogue
// names it when the view is not composed).
store::Database::DataStamp ComposedTableStamp(store::View& view, const char* viewId) {
    if (store::View* composed = FindComposedView(view, viewId)) return TableStamp(*composed);
    store::CompanyDatabase& company = view.Company();
    store::Database& db = company.Db();
    return db.Stamp(db.TableChanges(company.GetCatalogue().Find(viewId)->table));
}

int PositionIn(const char* viewId, const char* field) {
    return store::Catalogue::Instance().Find(viewId)->PositionOf(field);
}

// The stored fields of the view's record by position (the others empty), into `values` (its
// texts reuse their buffers).
void CopyStored(store::View& view, Row& values) {
    const std::vector<store::FieldDef>& defs = view.Def().fields;
    store::Fields& fields = view.GetFields();
    values.resize(defs.size());
    for (size_t index = 0; index < defs.size(); ++index) {
        if (defs[index].stored) values[index] = fields[static_cast<int>(index)].Value();
    }
}

// The lines written since the header's table stood at `headerStamp` (the first `lineCount`),
// and the shipment last inserted, of one connection at a time. Their buffers serve again.
struct Kept {
    std::mutex mutex;
    const store::Database* db = nullptr;
    store::Database::DataStamp headerStamp;
    std::vector<Row> lines;
    size_t lineCount = 0;
    std::shared_ptr<ShipmentBook::Inserted> inserted;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

std::int32_t LineNumberOf(const Row& line) {
    static const int numberAt = PositionIn("OE0691", "LINENUM");
    return line[static_cast<size_t>(numberAt)].ToInt32();
}

// The lines are the header's, in line order.
bool OwnLines(const ShipmentBook::Inserted& inserted) {
    static const int headerAt = PositionIn("OE0692", "SHIUNIQ");
    static const int lineAt = PositionIn("OE0691", "SHIUNIQ");
    if (headerAt < 0 || lineAt < 0) return false;
    const Variant& uniquifier = inserted.header[static_cast<size_t>(headerAt)];
    std::int32_t last = 0;
    for (size_t index = 0; index < inserted.lineCount; ++index) {
        const Row& line = inserted.lines[index];
        const std::int32_t number = LineNumberOf(line);
        if (line[static_cast<size_t>(lineAt)] != uniquifier || number <= last) return false;
        last = number;
    }
    return true;
}

}  // namespace

ShipmentBook::ShipmentBook(store::CompanyDatabase& company)
    : views_(
          company.Pool().Lend("ShipmentBook", [&company] { return OpenShipmentViews(company); })) {}

void ShipmentBook::KeepLine(store::View& line) {
    const store::Database* db = &line.Company().Db();
    const store::Database::DataStamp headerStamp = ComposedTableStamp(line, "OE0692");
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.db != db || kept.headerStamp != headerStamp) {
        kept.lineCount = 0;
        kept.db = db;
        kept.headerStamp = headerStamp;
    }
    if (kept.lineCount == kept.lines.size()) kept.lines.emplace_back();
    CopyStored(line, kept.lines[kept.lineCount++]);
}

void ShipmentBook::KeepInserted(store::View& header) {
    const store::Database* db = &header.Company().Db();
    const store::Database::DataStamp headerStamp = TableStamp(header);
    const store::Database::DataStamp linesStamp = ComposedTableStamp(header, "OE0691");
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    // The one kept last serves again unless a book still holds it.
    if (kept.inserted == nullptr || kept.inserted.use_count() != 1)
        kept.inserted = std::make_shared<Inserted>();
    Inserted& inserted = *kept.inserted;
    CopyStored(header, inserted.header);
    inserted.headerStamp = headerStamp;
    inserted.linesStamp = linesStamp;
    // The lines noted while the header's table stood where its row left it are its own.
    const bool own = kept.db == db && kept.headerStamp == headerStamp;
    std::swap(inserted.lines, kept.lines);
    inserted.lineCount = own ? kept.lineCount : 0;
    kept.lineCount = 0;
    kept.db = nullptr;
    inserted.db = headerStamp.valid && OwnLines(inserted) ? db : nullptr;
}

// The shipment last inserted on the company's connection, if any.
std::shared_ptr<const ShipmentBook::Inserted> ShipmentBook::LastInserted(
    store::CompanyDatabase& company) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.inserted == nullptr || kept.inserted->db != &company.Db()) return nullptr;
    return kept.inserted;
}

void ShipmentBook::Require(const std::string& shipmentNumber) {
    number_ = shipmentNumber;
    if (shipmentNumber.empty()) store::Refuse("Enter a shipment number.");
    store::View& header = Header();
    header.RecordClear();
    kept_ = LastInserted(header.Company());
    if (kept_ != nullptr && TakeKeptHeader(shipmentNumber)) return;
    kept_ = nullptr;
    header.RecordClear();
    header.SetOrder(kShipmentNumberKey);
    SetField(header, kNumber, shipmentNumber);
    if (!header.Read()) store::Refuse("Shipment \"" + shipmentNumber + "\" does not exist.");
}

// The shipment last inserted, when it has this number. Its insert took the number while no row
// had it (DocumentNumbers, in the same transaction) and the table has not moved since, so it is
// the one row with the number: taken by its uniquifier, the key of one row.
bool ShipmentBook::TakeKeptHeader(const std::string& shipmentNumber) {
    static const int numberAt = PositionIn("OE0692", "SHINUMBER");
    static const int uniquifierAt = PositionIn("OE0692", "SHIUNIQ");
    const Row& kept = kept_->header;
    store::View& header = Header();
    SetField(header, kNumber, shipmentNumber);
    if (kNumber.Of(header).Value() != kept[static_cast<size_t>(numberAt)]) return false;
    header.SetOrder(0);
    SetField(header, kUniquifier, kept[static_cast<size_t>(uniquifierAt)]);
    const bool taken = header.impl().ReadFrom(kept, kept_->headerStamp);
    header.SetOrder(kShipmentNumberKey);
    return taken;
}

void ShipmentBook::RequireNotInvoiced() {
    const std::string invoice = TextOf(Header(), kInvoiceNumber);
    if (!invoice.empty()) {
        store::Refuse("Shipment " + number_ + " has already been invoiced on invoice " + invoice +
                      ".");
    }
}

void ShipmentBook::MarkInvoiced(const std::string& invoiceNumber) {
    SetField(Header(), kInvoiceNumber, invoiceNumber);
    SetField(Header(), kInvoices, IntOf(Header(), kInvoices) + 1);
    Header().Update();
}

void ShipmentBook::ForEachLine(const std::function<void(store::View&)>& each) {
    store::View& lines = Lines();
    std::int32_t next = 0;  // the first line number left to browse
    if (kept_ != nullptr && lines.Order() == 0 && LinesStand(*kept_)) {
        const std::shared_ptr<const Inserted> kept = kept_;
        size_t index = 0;
        for (; index < kept->lineCount && TakeLine(kept->lines[index], kept->linesStamp); ++index) {
            next = LineNumberOf(kept->lines[index]) + 1;
            each(lines);
        }
        if (index == kept->lineCount) return;
    }
    lines.RecordClear();
    if (next != 0) SetField(lines, kLineNumber, next);
    lines.Browse("", true);
    while (lines.Fetch()) each(lines);
}

bool ShipmentBook::LinesStand(const Inserted& inserted) {
    const store::Database::DataStamp stamp = TableStamp(Lines());
    return stamp.valid && stamp == inserted.linesStamp;
}

bool ShipmentBook::TakeLine(const Row& line, const store::Database::DataStamp& stamp) {
    store::View& lines = Lines();
    lines.RecordClear();
    SetField(lines, kLineNumber, LineNumberOf(line));
    return lines.impl().ReadFrom(line, stamp);
}

}  // namespace platform::business
