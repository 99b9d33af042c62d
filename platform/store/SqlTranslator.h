#pragma once

#include <set>
#include <string>

namespace platform::store {

// Rewrites a statement in the platform database's dialect to SQLite:
//   SELECT TOP n ...             -> SELECT ... LIMIT n   (also SELECT DISTINCT TOP n)
//   [name]                       -> "name"
//   a + b where a or b is text   -> a || b   (a string literal, or a column in `textColumns`)
//   /* comment */, -- comment    -> removed
//   'text  ' compared with = <> != < > <= >= or listed in IN (...) -> trailing blanks removed
// A second statement after ';' (other than blanks) is refused, as is an unterminated string,
// bracket or comment. Failures throw PlatformError(errors::kDatabase) with a clear message.
// `textColumns` holds upper-case names of text columns of the tables the statement may name.
std::string TranslateSql(const std::string& sql, const std::set<std::string>& textColumns);

// Every name the statement uses (plain, [bracketed] or "quoted"), upper-case, unquoted: the
// caller learns from them which tables the statement may read and their text columns.
std::set<std::string> NamesUsed(const std::string& sql);

}  // namespace platform::store
