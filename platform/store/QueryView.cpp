#include "platform/store/QueryView.h"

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
    explicit QueryView(CompanyDatabase& company) : company_(company) {
        def_.viewId = kViewId;
        def_.description = "Query";
        def_.readOnly = true;
    }

    const ViewDef& Def() const override { return def_; }
    CompanyDatabase& Company() override { return company_; }

    const Variant& Value(int index) override {
        static const Variant kNone;
        if (current_ < 0) return kNone;
        return rows_[static_cast<size_t>(current_)][static_cast<size_t>(index)];
    }

    void Put(int /*index*/, const Variant& /*value*/, bool /*verify*/) override {
        Fail("The fields of a query cannot be changed.");
    }

    void Browse(const std::string& statement, bool /*ascending*/) override {
        BrowseWithValues(statement, {});
    }

    void BrowseWithValues(const std::string& statement,
                          const std::vector<Variant>& values) override {
        rows_.clear();
        current_ = -1;
        def_.fields.clear();
        fromCatalogue_.clear();
        Database& db = company_.Db();
        Statement query = db.Prepare(company_.Translations().Translated(
            db, statement, [&] { return TranslateSql(statement, TextColumns(statement)); }));
        if (!values.empty()) query.BindAll(values);
        if (!query.IsReadOnly()) {
            if (FirstWord(statement) != "UPDATE" ||
                !company_.MayUpdateBySql(UpdatedTable(statement))) {
                Fail("Only a statement that reads may be run here.");
            }
            db.ReleaseOpenReads();
            query.Run();
        } else {
            DescribeColumns(query, statement);
            while (query.Step()) rows_.push_back(Row(query));
        }
        self->RebuildFields();
    }

    bool Fetch() override {
        if (current_ + 1 >= static_cast<int>(rows_.size())) return false;
        ++current_;
        return true;
    }

    void RecordClear() override { current_ = -1; }

  private:
    // Text columns of the tables the statement names, so that "+" between them joins texts.
    std::set<std::string> TextColumns(const std::string& statement) {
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
    void DescribeColumns(const Statement& query, const std::string& statement) {
        std::set<std::string> names = NamesUsed(statement);
        for (int i = 0; i < query.ColumnCount(); ++i) {
            FieldDef field;
            field.number = i + 1;
            field.name = Trim(query.ColumnName(i));
            const FieldDef* known = CatalogueField(field.name, names);
            if (known != nullptr) {
                field = *known;
                field.name = Trim(query.ColumnName(i));
                field.number = i + 1;
                field.stored = true;
            } else {
                DescribeByType(field, UpperCase(query.ColumnDeclType(i)));
            }
            def_.fields.push_back(field);
            fromCatalogue_.push_back(known != nullptr);
        }
    }

    const FieldDef* CatalogueField(const std::string& column,
                                   const std::set<std::string>& names) const {
        for (const std::string& name : names) {
            const ViewDef* view = company_.GetCatalogue().FindByTable(name);
            const FieldDef* field = view != nullptr ? view->FindField(column) : nullptr;
            if (field != nullptr && field->stored) return field;
        }
        return nullptr;
    }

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

    std::vector<Variant> Row(const Statement& query) const {
        std::vector<Variant> row;
        for (size_t i = 0; i < def_.fields.size(); ++i) {
            Variant column = query.Column(static_cast<int>(i));
            row.push_back(fromCatalogue_[i] ? FromColumnValue(def_.fields[i], column) : column);
        }
        return row;
    }

    CompanyDatabase& company_;
    ViewDef def_;
    std::vector<bool> fromCatalogue_;
    std::vector<std::vector<Variant>> rows_;
    int current_ = -1;
};

}  // namespace

std::unique_ptr<View> OpenQueryView(CompanyDatabase& company) {
    return std::make_unique<View>(std::make_unique<QueryView>(company));
}

}  // namespace platform::store
