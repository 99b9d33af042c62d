/*
 * Turns a print screen's packed parameters into one PDF file. What differs between the forms is
 * mostly data: Spec gives the titles, queries, labels and parameter names, and the shared code
 * reads query columns by position. Print first collects the selected documents, which throws when
 * there are none, then adds a header and line table for each, and touches the output folder only
 * after that. The queries, labels and column stops therefore have to be changed together.
 */
#include "desktop/printscreens/OrderFormPrinter.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/office/PdfDocument.h"
#include "platform/os/FileSystem.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace qz::desktop {
namespace {

using platform::Variant;

// What one form prints: its title, the documents of a number range and the lines of one.
struct FormSpec {
    const char* title;
    const char* numberLabel;
    // Columns: unique key, document number, customer, bill-to name, date, then the extra
    // header values named by extraLabels; ?1 and ?2 are the range, ?3 the customer if any.
    const char* documentsSql;
    // One label for each column after the date in documentsSql, in the same order. AddDocument
    // reads header[4 + i] for label i without a range check, so a label with no column would read
    // past the end.
    std::vector<const char*> extraLabels;
    // Columns: line number, item or charge, description, then the quantities named by
    // lineLabels; ?1 is the document's key, ?2 and ?3 the location range if any.
    const char* linesSql;
    // These follow the three fixed columns. kLineStops has six positions, which leaves room for
    // three labels here.
    std::vector<const char*> lineLabels;
    // The names under which the packed parameters carry the two ends of the number range.
    const char* fromKey;
    const char* toKey;
};

// The specs are built on first use and live until the program ends, so callers may hold the
// reference.
const FormSpec& Spec(OrderForm form) {
    static const FormSpec kConfirmation{
        "Order Confirmation",
        "Order Number",
        "SELECT ORDUNIQ, ORDNUMBER, CUSTOMER, BILNAME, ORDDATE, PONUMBER FROM OEORDH "
        "WHERE ORDNUMBER >= ?1 AND ORDNUMBER <= ?2 ORDER BY ORDNUMBER",
        {"PO Number"},
        "SELECT LINENUM, CASE WHEN ITEM <> '' THEN ITEM ELSE MISCCHARGE END, DESC, QTYORDERED, "
        "UNITPRICE "
        "FROM OEORDD WHERE ORDUNIQ = ?1 ORDER BY LINENUM",
        {"Ordered", "Unit Price"},
        "SORTFROM",
        "SORTTO"};
    // The only form whose lines query takes more than the document's key: AddDocument binds the
    // location range to ?2 and ?3.
    static const FormSpec kPickingSlip{
        "Picking Slip",
        "Shipment Number",
        "SELECT SHIUNIQ, SHINUMBER, CUSTOMER, BILNAME, SHIDATE, ORDNUMBER FROM OESHIH "
        "WHERE SHINUMBER >= ?1 AND SHINUMBER <= ?2 ORDER BY SHINUMBER",
        {"Order Number"},
        "SELECT LINENUM, CASE WHEN ITEM <> '' THEN ITEM ELSE MISCCHARGE END, DESC, LOCATION, "
        "QTYSHIPPED "
        "FROM OESHID WHERE SHIUNIQ = ?1 AND LOCATION >= ?2 AND LOCATION <= ?3 ORDER BY LINENUM",
        {"Location", "To Pick"},
        "FROMSHIP",
        "TOSHIP"};
    // The only form whose documents query has a ?3, the customer. Its eight columns are the key,
    // four fixed header values and the three labelled extras.
    static const FormSpec kInvoice{
        "Invoice",
        "Invoice Number",
        "SELECT INVUNIQ, INVNUMBER, CUSTOMER, BILNAME, INVDATE, ORDNUMBER, SHINUMBER, INVNETWTX "
        "FROM OEINVH "
        "WHERE INVNUMBER >= ?1 AND INVNUMBER <= ?2 AND CUSTOMER = ?3 ORDER BY INVNUMBER",
        {"Order Number", "Shipment Number", "Invoice Total"},
        "SELECT LINENUM, CASE WHEN ITEM <> '' THEN ITEM ELSE MISCCHARGE END, DESC, QTYSHIPPED, "
        "UNITPRICE, "
        "EXTINVMISC FROM OEINVD WHERE INVUNIQ = ?1 ORDER BY LINENUM",
        {"Shipped", "Unit Price", "Amount"},
        "SORTFROM",
        "SORTTO"};
    switch (form) {
        case OrderForm::kOrderConfirmation:
            return kConfirmation;
        case OrderForm::kPickingSlip:
            return kPickingSlip;
        case OrderForm::kInvoice:
            break;
    }
    return kInvoice;
}

// The first part of the file name that Print builds.
const char* ReportForm(OrderForm form) {
    switch (form) {
        case OrderForm::kOrderConfirmation:
            return "OECONF01";
        case OrderForm::kPickingSlip:
            return "OEPICK01";
        case OrderForm::kInvoice:
            break;
    }
    return "OEINV01";
}

// Only trailing spaces go; leading ones stay.
std::string Trimmed(const std::string& text) {
    return std::string(platform::TrimRight(text, platform::kSpaces));
}

// A yyyymmdd date as yyyy-mm-dd; anything else as it stands.
std::string DateText(const std::string& stored) {
    // "20240315" becomes "2024-03-15" and "0", a date not set, becomes empty. The length test also
    // keeps the substr calls within the text; the characters themselves are not checked.
    if (stored.size() != 8) return stored == "0" ? std::string() : stored;
    return stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
}

// Column indexes count from 0, while the Bind calls in this code count from 1.
std::string Column(const platform::store::Statement& row, int index) {
    return Trimmed(row.Column(index).ToText());
}

// Where the columns of a document's lines start, in points from the left margin.
const std::vector<int> kLineStops = {0, 30, 130, 330, 400, 470};

// The key stays a Variant so that it can be bound to the lines query as it was read. The header
// holds the other columns as text: number, customer, bill-to name and date at 0 to 3, the extras
// from 4 on.
struct Document {
    Variant key;
    std::vector<std::string> header;
};

// The documents the parameters select, in number order; PlatformError when there is none.
std::vector<Document> FindDocuments(platform::store::Database& company, OrderForm form,
                                    const std::string& parameters) {
    const FormSpec& spec = Spec(form);
    // Both ends are inclusive, so one document is selected by giving its number twice. A range
    // whose start sorts after its end finds nothing and ends in the error below.
    const std::string from = Trimmed(OrderFormPrinter::Parameter(parameters, spec.fromKey));
    const std::string to = Trimmed(OrderFormPrinter::Parameter(parameters, spec.toKey));
    auto documents = company.Prepare(spec.documentsSql);
    documents.Bind(1, Variant(from));
    documents.Bind(2, Variant(to));
    if (form == OrderForm::kInvoice)
        documents.Bind(3, Variant(Trimmed(OrderFormPrinter::Parameter(parameters, "CUSTOMER"))));
    std::vector<Document> found;
    while (documents.Step()) {
        Document document{documents.Column(0), {}};
        // Starts at 1 because column 0 is the key, which is not printed.
        for (int i = 1; i < documents.ColumnCount(); ++i)
            document.header.push_back(Column(documents, i));
        found.push_back(std::move(document));
    }
    // For ORD5 to ORD9 the text reads "There is no Order Confirmation to print for Order Number
    // ORD5 to ORD9."; with equal ends the second number is left out.
    if (found.empty()) {
        throw platform::PlatformError(platform::errors::kInvalidCall, "OrderFormPrinter",
                                      std::string("There is no ") + spec.title + " to print for " +
                                          spec.numberLabel + " " + from +
                                          (to != from ? " to " + to : std::string()) + ".");
    }
    return found;
}

// The document's header, then a table of its lines.
void AddDocument(platform::store::Database& company, platform::office::PdfDocument& pdf,
                 OrderForm form, const Document& document, const std::string& parameters) {
    const FormSpec& spec = Spec(form);
    pdf.AddLine(spec.title);
    pdf.AddLine("");
    pdf.AddLine(std::string(spec.numberLabel) + ": " + document.header[0]);
    pdf.AddLine("Customer: " + document.header[1] + "  " + document.header[2]);
    pdf.AddLine("Date: " + DateText(document.header[3]));
    for (std::size_t i = 0; i < spec.extraLabels.size(); ++i)
        pdf.AddLine(std::string(spec.extraLabels[i]) + ": " + document.header[4 + i]);
    pdf.AddLine("");
    std::vector<std::string> heading = {"Line", "Item", "Description"};
    // An order confirmation gets five headings and an invoice six, matching the columns of their
    // lines queries.
    heading.insert(heading.end(), spec.lineLabels.begin(), spec.lineLabels.end());
    pdf.AddColumns(heading, kLineStops);
    auto lines = company.Prepare(spec.linesSql);
    lines.Bind(1, document.key);
    if (form == OrderForm::kPickingSlip) {
        lines.Bind(2, Variant(OrderFormPrinter::Parameter(parameters, "FROMLOC")));
        lines.Bind(3, Variant(OrderFormPrinter::Parameter(parameters, "TOLOC")));
    }
    // When no line matches, as when a shipment has nothing in the location range, the document
    // still prints its header and the headings.
    while (lines.Step()) {
        std::vector<std::string> cells;
        for (int i = 0; i < lines.ColumnCount(); ++i) cells.push_back(Column(lines, i));
        pdf.AddColumns(cells, kLineStops);
    }
}

}  // namespace

// The database is held by reference and must outlive the printer.
OrderFormPrinter::OrderFormPrinter(platform::store::Database& company, std::string outputFolder)
    : company_(company), outputFolder_(std::move(outputFolder)) {}

std::string OrderFormPrinter::Parameter(const std::string& packedParameters,
                                        const std::string& key) {
    std::string value;
    return platform::sdk::ACCPACSystemManager::GetPackedParameter(packedParameters, key, value)
               ? value
               : std::string();
}

std::string OrderFormPrinter::SafeFileName(const std::string& text) {
    std::string name;
    // The conditional applies to the whole || test, so "ORD/001.2" gives "ORD_001_2". The cast is
    // needed because isalnum is undefined for negative char values.
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return name;
}

std::string OrderFormPrinter::Print(OrderForm form, const std::string& packedParameters) {
    const std::vector<Document> found = FindDocuments(company_, form, packedParameters);
    platform::office::PdfDocument pdf(Spec(form).title);
    for (const Document& document : found) {
        // Comparing addresses picks out the first document, which starts without a page break; the
        // others each begin a new page. This works because the loop variable refers to the
        // vector's own elements.
        if (&document != &found.front()) pdf.NewPage();
        AddDocument(company_, pdf, form, document, packedParameters);
    }
    std::string reason;
    if (!platform::os::CreateFolders(outputFolder_, &reason)) {
        throw platform::PlatformError(
            platform::errors::kPathNotFound, "OrderFormPrinter",
            "The folder " + outputFolder_ + " cannot be created (" + reason + ").");
    }
    // Only the first document's number goes into the name: orders ORD1 to ORD9 are saved as
    // "OECONF01-ORD1.pdf". Another print that starts with the same document gets the same path.
    // FindDocuments does not return an empty list, so front() is valid.
    const std::string name =
        std::string(ReportForm(form)) + "-" + SafeFileName(found.front().header[0]) + ".pdf";
    const std::string path = (std::filesystem::path(outputFolder_) / name).string();
    pdf.Save(path);
    return path;
}

}  // namespace qz::desktop
