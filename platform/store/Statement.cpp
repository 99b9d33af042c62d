/*
 * Wraps one compiled SQLite statement: values are bound to its parameters, Step moves it from row
 * to row, and the column readers copy values out of the current row. The order of use is bind,
 * step, read columns while Step has returned true, then Reset before binding again. Require stops
 * work on an empty wrapper, and Check turns a failed result code into an exception carrying
 * SQLite's message; Step judges its own codes so that a lock can be told from other failures. The
 * handle has one owner at a time: a move empties its source, and LetGo ends the ownership.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/store/StatementCache.h"

namespace platform::store {

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw PlatformError(errors::kDatabase, "Database", message);
}

// A Decimal as SQLite keeps it: INTEGER when whole, else REAL.
// Millionths within 2^53 are exact as a double, so their quotient by 10^6 is the double nearest
// the decimal, which is what ToDouble gives; whole values of up to 18 digits are bound as ToInt.
int BindDecimal(sqlite3_stmt* stmt, int index, const Decimal& value) {
    // The bound applies to millionths, so this path covers values up to about 9,007,199,254.74
    // either side of zero. For example, 12 has 12000000 units, leaves no remainder and is bound as
    // INTEGER 12; 12.5 has 12500000 units and is bound as REAL 12.5.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    constexpr std::int64_t kMillion = 1000000;
    const __int128 units = value.Millionths();
    if (units > -kExact && units < kExact) {
        const auto small = static_cast<std::int64_t>(units);
        if (small % kMillion == 0) return sqlite3_bind_int64(stmt, index, small / kMillion);
        return sqlite3_bind_double(stmt, index,
                                   static_cast<double>(small) / static_cast<double>(kMillion));
    }
    // Eighteen digits are at most 999,999,999,999,999,999, which fits in 64 bits; some 19-digit
    // numbers do not, so longer values go on as REAL.
    if (value.Scale() == 0 && value.IntegerDigits() <= 18) {
        return sqlite3_bind_int64(stmt, index, value.ToInt());
    }
    return sqlite3_bind_double(stmt, index, value.ToDouble());
}

// SQLITE_TRANSIENT copies a text or blob at once; SQLITE_STATIC keeps a pointer to it.
int BindValue(sqlite3_stmt* stmt, int index, const Variant& value,
              sqlite3_destructor_type keep = SQLITE_TRANSIENT) {
    switch (value.Type()) {
        case VariantType::kEmpty:
        case VariantType::kNull:
            return sqlite3_bind_null(stmt, index);
        case VariantType::kBool:
            return sqlite3_bind_int(stmt, index, value.ToBool() ? 1 : 0);
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDate:
        case VariantType::kTime:
            return sqlite3_bind_int64(stmt, index, value.ToInt64());
        case VariantType::kDouble:
            return sqlite3_bind_double(stmt, index, value.ToDouble());
        case VariantType::kDecimal:
        case VariantType::kCurrency:
            return BindDecimal(stmt, index, value.ToDecimal());
        case VariantType::kText: {
            // A reference to the Variant's own string, not a local copy: with SQLITE_STATIC SQLite
            // goes on reading this buffer after the function returns.
            const std::string& text = *value.HeldText();
            return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), keep);
        }
        case VariantType::kBytes: {
            const Bytes& bytes = *value.HeldBytes();
            return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                                     keep);
        }
        case VariantType::kObject:
        case VariantType::kArray:
            break;
    }
    Fail("An object or array cannot be stored in the database.");
}

// An empty view may have no data, which SQLite would bind as NULL.
int BindTextView(sqlite3_stmt* stmt, int index, std::string_view text,
                 sqlite3_destructor_type keep) {
    // The literal lives as long as the program, so it also suits SQLITE_STATIC.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), keep);
}

}  // namespace

Statement::~Statement() { LetGo(); }

// The source is left without a handle, so its destructor does nothing and the statement is not
// released twice.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      cache_(std::move(other.cache_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far must be released before its handle is overwritten, or nothing
        // could release it later.
        LetGo();
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        cache_ = std::move(other.cache_);
    }
    return *this;
}

// Does nothing on an empty wrapper, so it may run again after a move. The shared cache pointer
// keeps the cache object alive until the statement is back, even when the cache has been closed
// meanwhile.
void Statement::LetGo() noexcept {
    if (stmt_ == nullptr) return;
    if (cache_ == nullptr) {
        sqlite3_finalize(stmt_);
    } else {
        cache_->Give(stmt_);
    }
    stmt_ = nullptr;
    cache_.reset();
}

sqlite3_stmt* Statement::Require() const {
    if (stmt_ == nullptr) Fail("The statement is not prepared.");
    return stmt_;
}

void Statement::Check(int rc, const char* what) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    // The connection keeps only its latest error, so this is read before any other SQLite call on
    // it.
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Fail(std::string(what) + ": " + message);
}

void Statement::Bind(int index, const Variant& value) {
    Check(BindValue(Require(), index, value), "Binding a value");
}

void Statement::Bind(const std::string& name, const Variant& value) {
    // The name includes its prefix, as in ":id". Parameters count from 1, so 0 means that no
    // parameter has this name.
    int index = sqlite3_bind_parameter_index(Require(), name.c_str());
    if (index == 0) Fail("The statement has no parameter " + name + ".");
    Bind(index, value);
}

void Statement::BindText(int index, std::string_view text) {
    Check(BindTextView(Require(), index, text, SQLITE_TRANSIENT), "Binding a value");
}

// Reset comes first, so the statement has stopped running when its values are dropped. Both
// results are ignored: a destructor must not throw, and reset only repeats an error that the step
// already gave.
Statement::HeldBinds::~HeldBinds() {
    if (statement_.stmt_ == nullptr) return;
    sqlite3_reset(statement_.stmt_);
    sqlite3_clear_bindings(statement_.stmt_);
}

void Statement::HeldBinds::Bind(int index, const Variant& value) {
    // The Variant must not be a temporary: its text would be freed after this call while SQLite
    // still points to it.
    statement_.Check(BindValue(statement_.Require(), index, value, SQLITE_STATIC),
                     "Binding a value");
}

void Statement::HeldBinds::BindText(int index, std::string_view text) {
    statement_.Check(BindTextView(statement_.Require(), index, text, SQLITE_STATIC),
                     "Binding a value");
}

// The first value goes to parameter 1. Parameters beyond the list keep what they had, and a
// failure leaves the earlier values bound.
void Statement::BindAll(const std::vector<Variant>& values) {
    for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i) + 1, values[i]);
}

void Statement::ClearBindings() { Check(sqlite3_clear_bindings(Require()), "Clearing values"); }

bool Statement::Step() {
    int rc = sqlite3_step(Require());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // sqlite3_reset repeats the step's error; the message is taken before it.
    std::string message = sqlite3_errmsg(db_);
    // Ends the failed run, so the statement lets go of its locks and can be bound again.
    sqlite3_reset(stmt_);
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xFF gives 5, SQLITE_BUSY.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw PlatformError(errors::kDatabaseBusy, "Database", kBusyMessage);
    Fail(message);
}

void Statement::Run() {
    while (Step()) {
    }
}

// Bound values survive a reset, so the statement can run again with them; ClearBindings sets them
// to NULL.
void Statement::Reset() { Check(sqlite3_reset(Require()), "Resetting the statement"); }

int Statement::ColumnCount() const { return sqlite3_column_count(Require()); }

// Result columns count from 0, unlike parameters.
std::string Statement::ColumnName(int index) const {
    const char* name = sqlite3_column_name(Require(), index);
    return name != nullptr ? name : "";
}

std::string Statement::ColumnDeclType(int index) const {
    const char* type = sqlite3_column_decltype(Require(), index);
    return type != nullptr ? type : "";
}

Variant Statement::Column(int index) const {
    switch (ColumnClass(index)) {
        case StorageClass::Integer:
            return Variant(ColumnInt64(index));
        case StorageClass::Real:
            return Variant(ColumnDouble(index));
        case StorageClass::Text:
            return Variant(ColumnText(index));
        case StorageClass::Blob: {
            // A blob of length zero comes back as a null pointer with size 0, which makes empty
            // Bytes, not Null.
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
            return Variant(Bytes(data, data + sqlite3_column_bytes(stmt_, index)));
        }
        case StorageClass::Null:
            break;
    }
    return Variant::Null();
}

StorageClass Statement::ColumnClass(int index) const {
    switch (sqlite3_column_type(Require(), index)) {
        case SQLITE_INTEGER:
            return StorageClass::Integer;
        case SQLITE_FLOAT:
            return StorageClass::Real;
        case SQLITE_TEXT:
            return StorageClass::Text;
        case SQLITE_BLOB:
            return StorageClass::Blob;
        default:
            break;
    }
    return StorageClass::Null;
}

// Converts without checking the storage class: NULL reads as 0 and the text "12abc" as 12.
// ColumnDouble converts likewise.
std::int64_t Statement::ColumnInt64(int index) const {
    return sqlite3_column_int64(Require(), index);
}

double Statement::ColumnDouble(int index) const { return sqlite3_column_double(Require(), index); }

std::string Statement::ColumnText(int index) const {
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. Using the length keeps embedded zero bytes. NULL gives an empty string, so
    // ColumnClass is needed to tell the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Require(), index));
    return text != nullptr
               ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)))
               : std::string();
}

bool Statement::IsReadOnly() const { return sqlite3_stmt_readonly(Require()) != 0; }

// Works on an empty wrapper too, giving "". The text shows parameters as written, not their bound
// values.
std::string Statement::Sql() const {
    const char* sql = stmt_ != nullptr ? sqlite3_sql(stmt_) : nullptr;
    return sql != nullptr ? sql : "";
}

}  // namespace platform::store
