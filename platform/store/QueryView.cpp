/*
 * Runs a caller's statement for a View and serves its rows from memory. A browse takes the
 * statement's translation from the company's cache, made on a miss, then a compiled statement,
 * binds the values, describes the result columns on the first run, and copies the rows into one
 * flat vector before it returns. After that Fetch only moves an index and Value reads a cell at
 * it. The column description is shared with the cached translation, so showing the same one again
 * rebuilds nothing. A browse that fails leaves the view without fields.
 */
#include "platform/store/QueryView.h"

#include <sqlite3.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/FieldValue.h"
#include "platform/store/SqlTranslator.h"
#include "platform/store/ViewImpl.h"

namespace platform::store {

namespace {

const char* kViewId = CompanyDatabase::kQueryViewId;

[[noreturn]] void Fail(const std::string& message) {
    throw PlatformError(errors::kDatabase, kViewId, message);
}

std::string Trim(const std::string& text) { return std::string(platform::Trim(text, kSpaces)); }

// The statement's first word, upper-case.
std::string FirstWord(const std::string& sql) {
    size_t start = sql.find_first_not_of(" \t\r\n(");
    size_t end = sql.find_first_of(" \t\r\n(", start);
    return start == std::string::npos ? std::string() : UpperCase(sql.substr(start, end - start));
}

// The table an UPDATE statement names: the word after UPDATE without brackets or quotes.
std::string UpdatedTable(const std::string& sql) {
    // Skips the first word and the blanks after it, then cuts at the next blank: "UPDATE [Item]
    // SET" gives "[Item]", and below "Item". A statement of one word gives an empty name.
    size_t start = sql.find_first_not_of(" \t\r\n(");
    start = sql.find_first_of(" \t\r\n", start);
    start = start == std::string::npos ? start : sql.find_first_not_of(" \t\r\n", start);
    if (start == std::string::npos) return {};
    const size_t end = sql.find_first_of(" \t\r\n", start);
    std::string name = sql.substr(start, end == std::string::npos ? end : end - start);
    if (name.size() >= 2 && (name.front() == '[' || name.front() == '"')) {
        name = name.substr(1, name.size() - 2);
    }
    return name;
}

// Runs one statement per Browse and holds its rows; the result columns are the fields.
class QueryView : public View::Impl {
  public:
    explicit QueryView(CompanyDatabase& company) : company_(company) {}

    // With nothing shown this is a static definition without fields, so the reference can be taken
    // before the first browse too. A browse may replace the definition behind it.
    const ViewDef& Def() const override { return shown_ ? shown_->def : NoColumns().def; }
    CompanyDatabase& Company() override { return company_; }

    // Cells lie row after row: with 3 fields, index 2 of row 1 is cell 1 * 3 + 2 = 5. Before the
    // first Fetch the value is an empty Variant. The index is not checked against the number of
    // fields.
    const Variant& Value(int index) override {
        static const Variant kNone;
        if (current_ < 0) return kNone;
        return cells_[static_cast<size_t>(current_) * Def().fields.size() +
                      static_cast<size_t>(index)];
    }

    void Put(int /*index*/, const Variant& /*value*/, bool /*verify*/) override {
        Fail("The fields of a query cannot be changed.");
    }

    void Browse(const std::string& statement, bool /*ascending*/) override {
        BrowseWithValues(statement, {});
    }

    void BrowseWithValues(const std::string& statement,
                          const std::vector<Variant>& values) override {
        cells_.clear();
        rows_ = 0;
        current_ = -1;
        try {
            Run(statement, values);
        } catch (...) {
            // The old fields must not outlast the rows cleared above; the caller still gets the
            // error itself.
            ShowFields(nullptr);
            throw;
        }
    }

    // At the end it stays on the last row, so Value goes on giving that row's cells after a false.
    bool Fetch() override {
        if (current_ + 1 >= rows_) return false;
        ++current_;
        return true;
    }

    // The rows stay in memory, so the next Fetch gives the first row again.
    void RecordClear() override { current_ = -1; }

  private:
    void Run(const std::string& statement, const std::vector<Variant>& values) {
        Database& db = company_.Db();
        // The lambda runs only on a miss, so the table columns are read once per kept translation.
        // The reference holds until the next Find on the same translations and is used down to the
        // end of this method, so nothing called in between may call Find.
        QueryTranslation& translation = company_.Translations().Find(
            db, statement, [&] { return TranslateSql(statement, TextColumns(statement)); });
        Statement query = TakeCompiled(db, translation);
        {
            // The values are bound without copies while the statement runs.
            Statement::HeldBinds binds(query);
            // SQLite counts parameters from 1: values[0] goes to the first "?".
            for (size_t i = 0; i < values.size(); ++i)
                binds.Bind(static_cast<int>(i) + 1, values[i]);
            // Whether it writes is asked of the compiled statement; the text is read only to find
            // the permitted UPDATE. A write that begins with WITH is therefore refused.
            if (!query.IsReadOnly()) {
                if (FirstWord(statement) != "UPDATE" ||
                    !company_.MayUpdateBySql(UpdatedTable(statement))) {
                    Fail("Only a statement that reads may be run here.");
                }
                // An UPDATE gives no rows, and it returns before the hand-back at the end, so its
                // compiled form is not put in idle.
                ShowFields(nullptr);
                db.ReleaseOpenReads();
                query.Run();
                return;
            }
            if (!translation.columns) translation.columns = DescribeColumns(query, statement);
            // Must come before the first AddRow, which takes the field count and the conversions
            // from shown_.
            ShowFields(translation.columns);
            while (query.Step()) {
                AddRow(query);
                ++rows_;
            }
        }
        // The block above has ended the binds, as an idle statement must hold no values. If idle
        // was filled meanwhile, this one is dropped. After an exception nothing is handed back and
        // the next run prepares again.
        if (!translation.idle.IsValid()) translation.idle = std::move(query);
    }

    // The translation's compiled statement when no other view runs it, else one compiled again
    // (or taken from the connection's cache).
    static Statement TakeCompiled(Database& db, QueryTranslation& translation) {
        // A statement of a connection closed since stays unused.
        if (translation.idle.IsValid() &&
            sqlite3_db_handle(translation.idle.Handle()) == db.Handle()) {
            return std::move(translation.idle);
        }
        // Without this the old connection's statement would still be valid at the end of Run, keep
        // its place there, and force each later run to prepare again.
        translation.idle = Statement();
        return db.Prepare(translation.sql);
    }

    static const QueryColumns& NoColumns() {
        static const QueryColumns none = [] {
            QueryColumns columns;
            columns.def = QueryDef();
            return columns;
        }();
        return none;
    }

    static ViewDef QueryDef() {
        ViewDef def;
        def.viewId = kViewId;
        def.description = "Query";
        def.readOnly = true;
        return def;
    }

    // The fields become the result columns (none without them); the view's fields are built
    // again only when they change.
    void ShowFields(std::shared_ptr<const QueryColumns> columns) {
        // Comparing pointers is enough, as runs of one kept translation share its description.
        // Null goes on to the rebuild even when nothing was shown.
        if (columns && columns == shown_) return;
        shown_ = std::move(columns);
        self->RebuildFields();
    }

    // Text columns of the tables the statement names, so that "+" between them joins texts.
    std::set<std::string> TextColumns(const std::string& statement) {
        // Names from all the tables go into one set, upper-case because the translator looks them
        // up that way.
        std::set<std::string> columns;
        Database& db = company_.Db();
        // A name that is no table gives no rows (cheaper than looking it up in the schema).
        for (const std::string& name : NamesUsed(statement)) {
            Statement info = db.Prepare("SELECT name, type FROM pragma_table_info(?)");
            info.Bind(1, Variant(name));
            while (info.Step()) {
                if (UpperCase(info.Column(1).ToText()).find("TEXT") != std::string::npos) {
                    columns.insert(UpperCase(info.Column(0).ToText()));
                }
            }
        }
        return columns;
    }

    // A column of a catalogue table keeps its field's definition; others are described by
    // their declared type.
    std::shared_ptr<const QueryColumns> DescribeColumns(const Statement& query,
                                                        const std::string& statement) const {
        auto columns = std::make_shared<QueryColumns>();
        columns->def = QueryDef();
        std::set<std::string> names = NamesUsed(statement);
        for (int i = 0; i < query.ColumnCount(); ++i) {
            FieldDef field;
            field.number = i + 1;
            field.name = Trim(query.ColumnName(i));
            const FieldDef* known = CatalogueField(field.name, names);
            // The copy overwrites the whole field, so the result's own name and its number,
            // counted from 1, are set again after it.
            if (known != nullptr) {
                field = *known;
                field.name = Trim(query.ColumnName(i));
                field.number = i + 1;
                field.stored = true;
            } else {
                DescribeByType(field, UpperCase(query.ColumnDeclType(i)));
            }
            columns->def.fields.push_back(field);
            // Grows in step with the fields: AddRow uses one index for both lists.
            columns->fromCatalogue.push_back(known != nullptr);
        }
        return columns;
    }

    const FieldDef* CatalogueField(const std::string& column,
                                   const std::set<std::string>& names) const {
        // The set is sorted, so the names are tried in alphabetical order and the first view with
        // a stored field of that name decides.
        for (const std::string& name : names) {
            const ViewDef* view = company_.GetCatalogue().FindByTable(name);
            const FieldDef* field = view != nullptr ? view->FindField(column) : nullptr;
            if (field != nullptr && field->stored) return field;
        }
        return nullptr;
    }

    // The tests go from text to decimal; anything else, an empty type included, becomes Int32.
    // This only describes the field: AddRow passes such a column's value on unconverted.
    static void DescribeByType(FieldDef& field, const std::string& declared) {
        if (declared.find("TEXT") != std::string::npos ||
            declared.find("CHAR") != std::string::npos) {
            field.type = FieldType::Text;
            field.size = 255;
        } else if (declared.find("REAL") != std::string::npos ||
                   declared.find("NUMERIC") != std::string::npos) {
            field.type = FieldType::Decimal;
            field.size = Decimal::kMaxDigits;
            field.decimals = Decimal::kMaxDecimals;
        } else {
            field.type = FieldType::Int32;
            field.size = 4;
        }
    }

    void AddRow(const Statement& query) {
        const std::vector<FieldDef>& fields = shown_->def.fields;
        for (size_t i = 0; i < fields.size(); ++i) {
            Variant column = query.Column(static_cast<int>(i));
            cells_.push_back(shown_->fromCatalogue[i] ? FromColumnValue(fields[i], column)
                                                      : std::move(column));
        }
    }

    // Held by reference, so the company database must outlive the view.
    CompanyDatabase& company_;
    std::shared_ptr<const QueryColumns> shown_;  // the result columns shown, none when null
    std::vector<Variant> cells_;                 // the rows read, one after the other
    int rows_ = 0;
    int current_ = -1;
};

}  // namespace

std::unique_ptr<View> OpenQueryView(CompanyDatabase& company) {
    return std::make_unique<View>(std::make_unique<QueryView>(company));
}

}  // namespace platform::store
