// The routines of modArraySupport over two-dimensional arrays (arrays of equal rows).
#include <optional>
#include <utility>

#include "platform/base/PlatformError.h"
#include "support/ArrayHelpers.h"
#include "support/modArraySupport.h"

namespace qz::modArraySupport {
namespace {

using platform::Variant;
using platform::VariantArray;
using namespace qz::ArrayHelpers;

struct Shape {
    int rowLower = 0;
    int rows = 0;
    int columnLower = 0;
    int columns = 0;
    int RowUpper() const { return rowLower + rows - 1; }
    int ColumnUpper() const { return columnLower + columns - 1; }
};

std::optional<Shape> TableShape(const Variant& table) {
    if (DimensionCount(table) != 2) return std::nullopt;
    const VariantArray& rows = *ArrayOf(table);
    const VariantArray& first = *ArrayOf(rows.items.front());
    return Shape{rows.lowerBound, static_cast<int>(rows.items.size()), first.lowerBound,
                 static_cast<int>(first.items.size())};
}

Variant& Cell(const Variant& table, int row, int column) {
    return ElementAt(*ArrayOf(ElementAt(*ArrayOf(table), row)), column);
}

Variant MakeTable(const Shape& shape, const Variant& fill) {
    std::vector<Variant> rows;
    for (int r = 0; r < shape.rows; ++r) {
        rows.push_back(
            NewList(shape.columnLower,
                    std::vector<Variant>(static_cast<std::size_t>(shape.columns), fill)));
    }
    return NewList(shape.rowLower, std::move(rows));
}

Variant CopyTable(const Variant& table) {
    std::vector<Variant> rows;
    for (const Variant& row : ArrayOf(table)->items)
        rows.push_back(NewList(ArrayOf(row)->lowerBound, ArrayOf(row)->items));
    return NewList(ArrayOf(table)->lowerBound, std::move(rows));
}

// Null when a position lies above its upper bound; raises 9 below the lower bound.
std::optional<Variant> CheckedCopy(const Variant& array, int a, int b, bool rows) {
    auto shape = TableShape(array);
    if (!shape) return std::nullopt;
    int lower = rows ? shape->rowLower : shape->columnLower;
    int upper = rows ? shape->RowUpper() : shape->ColumnUpper();
    if (a > upper || b > upper) return std::nullopt;
    if (a < lower || b < lower) {
        throw platform::PlatformError(platform::errors::kSubscript, "modArraySupport",
                                      "Subscript out of range");
    }
    return CopyTable(array);
}

}  // namespace

bool TransposeInto(const Variant& input, Variant& output) {
    auto shape = TableShape(input);
    if (!shape) return false;
    Variant transposed =
        MakeTable({shape->columnLower, shape->columns, shape->rowLower, shape->rows}, Variant());
    for (int i = shape->rowLower; i <= shape->RowUpper(); ++i) {
        for (int j = shape->columnLower; j <= shape->ColumnUpper(); ++j)
            Cell(transposed, j, i) = Cell(input, i, j);
    }
    output = transposed;
    return true;
}

bool StackVectors(Variant& result, const std::vector<Variant>& vectors) {
    if (vectors.empty()) return false;
    int longest = 0;
    for (const Variant& vector : vectors) {
        if (DimensionCount(vector) != 1) return false;
        for (const Variant& e : ArrayOf(vector)->items) {
            if (e.IsArray() || e.IsObject()) return false;
        }
        longest = std::max(longest, static_cast<int>(ArrayOf(vector)->items.size()));
    }
    Variant table = MakeTable({0, static_cast<int>(vectors.size()), 0, longest}, Variant());
    for (std::size_t j = 0; j < vectors.size(); ++j) {
        const auto& items = ArrayOf(vectors[j])->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            Cell(table, static_cast<int>(j), static_cast<int>(i)) = items[i];
    }
    result = table;
    return true;
}

Variant AppendRows(const Variant& first, const Variant& second) {
    auto a = TableShape(first);
    auto b = TableShape(second);
    if (!a || !b || a->columns != b->columns) return Variant::Null();
    int lower = a->rowLower;
    if (a->columnLower != lower || b->rowLower != lower || b->columnLower != lower)
        return Variant::Null();
    Variant joined = CopyTable(first);
    Variant appended = CopyTable(second);
    for (const Variant& row : ArrayOf(appended)->items) ArrayOf(joined)->items.push_back(row);
    return joined;
}

Variant GrowDimension(const Variant& array, int whichDimension, int extra, const Variant& fill) {
    auto shape = TableShape(array);
    if (!shape || (whichDimension != 1 && whichDimension != 2) || extra < 0) return Variant::Null();
    Variant grown = CopyTable(array);
    auto count = static_cast<std::size_t>(extra);
    if (whichDimension == 1) {
        for (std::size_t r = 0; r < count; ++r) {
            ArrayOf(grown)->items.push_back(
                NewList(shape->columnLower,
                        std::vector<Variant>(static_cast<std::size_t>(shape->columns), fill)));
        }
    } else {
        for (Variant& row : ArrayOf(grown)->items)
            ArrayOf(row)->items.insert(ArrayOf(row)->items.end(), count, fill);
    }
    return grown;
}

Variant SwapRows(const Variant& array, int rowA, int rowB) {
    auto copy = CheckedCopy(array, rowA, rowB, true);
    if (!copy) return Variant::Null();
    std::swap(ElementAt(*ArrayOf(*copy), rowA), ElementAt(*ArrayOf(*copy), rowB));
    return *copy;
}

Variant SwapColumns(const Variant& array, int columnA, int columnB) {
    auto copy = CheckedCopy(array, columnA, columnB, false);
    if (!copy) return Variant::Null();
    for (Variant& row : ArrayOf(*copy)->items)
        std::swap(ElementAt(*ArrayOf(row), columnA), ElementAt(*ArrayOf(row), columnB));
    return *copy;
}

bool ColumnOf(const Variant& array, Variant& result, int column) {
    auto shape = TableShape(array);
    if (!shape || column < shape->columnLower || column > shape->ColumnUpper()) return false;
    std::vector<Variant> values;
    for (int i = shape->rowLower; i <= shape->RowUpper(); ++i)
        values.push_back(Cell(array, i, column));
    result = NewList(shape->rowLower, std::move(values));
    return true;
}

bool RowOf(const Variant& array, Variant& result, int row) {
    auto shape = TableShape(array);
    if (!shape || row < shape->rowLower || row > shape->RowUpper()) return false;
    const VariantArray& cells = *ArrayOf(ElementAt(*ArrayOf(array), row));
    result = NewList(cells.lowerBound, cells.items);
    return true;
}

}  // namespace qz::modArraySupport
