#pragma once

#include <memory>
#include <string>

#include "platform/store/View.h"

namespace platform::store {

class CompanyDatabase;

// The generic query view CS0120: Browse(statement) runs exactly one read-only statement in the
// platform database's dialect (translated by SqlTranslator); BrowseWithValues does the same with
// the statement's "?" parameters bound to the values given. Its result columns become the
// view's fields by position from 0 and by name (a Browse replaces them: take fields afresh after
// each Browse); Fetch moves through the rows, all read by the Browse. A second
// statement, a statement that writes (unless the company allows one UPDATE) or one that cannot
// be translated fails the Browse with a clear message on the error stack.
std::unique_ptr<View> OpenQueryView(CompanyDatabase& company);

}  // namespace platform::store
