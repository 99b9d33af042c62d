/*
 * Tests the array helpers on variants, where a table is an array of rows and each array carries
 * its own lower bound. The cases go from questions about shape and content to edits in place,
 * copies, object arrays and tables. Arrays are mostly compared through their text form, which puts
 * a comma after each element and brackets around each row. Depending on the helper, a refusal
 * shows as false, a Null variant, a message or an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingBoxes.h"
#include "VariantLists.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "support/modArraySupport.h"

namespace {

using platform::Variant;
namespace A = qz::modArraySupport;

using supporttest::List;
using supporttest::Texts;

// A table of rows lower..lower+rows-1 and columns lower..lower+columns-1 holding row*10+column.
Variant Table(int rowLower, int rows, int columnLower, int columns) {
    std::vector<Variant> r;
    for (int i = 0; i < rows; ++i) {
        std::vector<Variant> cells;
        for (int j = 0; j < columns; ++j) cells.emplace_back((rowLower + i) * 10 + columnLower + j);
        r.push_back(List(cells, columnLower));
    }
    return List(r, rowLower);
}

Variant Obj() { return Variant(std::make_shared<platform::Object>()); }

TEST(ArrayShape, DimensionsAndCounts) {
    EXPECT_EQ(A::DimensionCount(Variant(1)), 0);
    EXPECT_EQ(A::DimensionCount(List({})), 0);
    EXPECT_EQ(A::DimensionCount(List({Variant(1)})), 1);
    EXPECT_EQ(A::DimensionCount(Table(1, 2, 1, 3)), 2);
    // Rows of one and two cells do not form a table, so only the outer dimension counts.
    EXPECT_EQ(A::DimensionCount(List({List({Variant(1)}), List({Variant(1), Variant(2)})})),
              1);  // ragged rows
    EXPECT_FALSE(A::IsAllocatedArray(List({})));
    EXPECT_TRUE(A::IsEmptyArray(List({})));
    EXPECT_EQ(A::ElementCount(Table(1, 2, 1, 3), 2), 3);
    // Asking for a dimension the array does not have gives 0, not an error.
    EXPECT_EQ(A::ElementCount(Table(1, 2, 1, 3), 3), 0);
    // A value that is no array gives -1, and an empty array has its own code, 12. Otherwise the
    // code follows the content: 8 for text, 9 for an object, 3 for the whole numbers of a table.
    EXPECT_EQ(A::ElementTypeOf(Variant(1)), -1);
    EXPECT_EQ(A::ElementTypeOf(List({})), 12);
    EXPECT_EQ(A::ElementTypeOf(List({Variant("a")})), 8);
    EXPECT_EQ(A::ElementTypeOf(List({Obj()})), 9);
    EXPECT_EQ(A::ElementTypeOf(Table(0, 1, 1, 1)), 3);
    // For a table the type is read at column 1 whatever the lower bound, so a table whose columns
    // start at 2 fails.
    EXPECT_THROW(A::ElementTypeOf(Table(0, 1, 2, 1)), platform::PlatformError);  // no column 1
}

TEST(ArrayKinds, NumericAndAccepted) {
    EXPECT_TRUE(A::IsNumericKind(Variant(1.5)));
    EXPECT_FALSE(A::IsNumericKind(Variant("1")));
    EXPECT_TRUE(A::IsNumericKind(List({Variant(std::int16_t{1})})));
    EXPECT_FALSE(A::IsNumericKind(Table(1, 1, 1, 1)));
    // The first argument is the receiver. A double can take a 16-bit integer, but the reverse is
    // refused.
    EXPECT_TRUE(A::AcceptsType(Variant(1.0), Variant(std::int16_t{1})));
    EXPECT_FALSE(A::AcceptsType(Variant(std::int16_t{1}), Variant(1.0)));
    EXPECT_TRUE(A::AcceptsType(Variant(true), Variant(std::int16_t{1})));
    // An array takes another array, but not a single value.
    EXPECT_FALSE(A::AcceptsType(List({}), Variant(1)));
    EXPECT_TRUE(A::AcceptsType(List({}), List({Variant("x")})));
}

TEST(ArrayContents, DefaultsNumbersObjects) {
    Variant values = List({Variant(3), Variant("x"), Variant(true), Obj()});
    // Each element falls back to the default of its own type, so the mixed array stays mixed.
    ASSERT_TRUE(A::ResetElements(values));
    EXPECT_EQ(values.ToArray()->items[0], Variant(0));
    EXPECT_EQ(values.ToArray()->items[1], Variant(""));
    EXPECT_EQ(values.ToArray()->items[2], Variant(false));
    EXPECT_TRUE(A::HoldsOnlyDefaults(
        List({Variant(), Variant(""), Variant(std::shared_ptr<platform::Object>())})));
    EXPECT_FALSE(A::HoldsOnlyDefaults(List({Variant("a")})));
    // Empty elements are tolerated among numbers; the last argument decides whether numeric text
    // such as "2" counts too.
    EXPECT_TRUE(A::HoldsOnlyNumbers(List({Variant(1), Variant(), Variant(2.5)}), false));
    EXPECT_FALSE(A::HoldsOnlyNumbers(List({Variant(1), Variant("2")}), false));
    EXPECT_TRUE(A::HoldsOnlyNumbers(List({Variant(1), Variant("2")}), true));
    EXPECT_TRUE(A::HoldsOnlyObjects(List({Obj(), Obj()}), false));
    EXPECT_FALSE(
        A::HoldsOnlyObjects(List({Obj(), Variant(std::shared_ptr<platform::Object>())}), false));
    // The empty element is ignored when types are compared.
    EXPECT_TRUE(A::HoldsOneType(List({Variant("a"), Variant(), Variant("b")})));
    EXPECT_FALSE(A::HoldsOneType(List({Variant("a"), Variant(1)})));
    EXPECT_TRUE(A::HoldsOnlyNumericValues(Table(1, 2, 1, 2)));
    // The answer is an index counted from the lower bound: the third element of an array starting
    // at 1 is 3. Empty text is skipped like an empty variant, and -1 means nothing was found.
    EXPECT_EQ(A::FirstNonEmptyIndex(List({Variant(), Variant(""), Variant("x")}, 1)), 3);
    EXPECT_EQ(A::FirstNonEmptyIndex(List({Variant()})), -1);
}

TEST(ArrayEdits, OrderAndEmptyTexts) {
    Variant texts = List({Variant("a"), Variant(""), Variant("b"), Variant(""), Variant("c")});
    // The filled texts keep their order, and the array keeps its five elements.
    ASSERT_TRUE(A::PushEmptyStringsBack(texts));
    EXPECT_EQ(Texts(texts), "a,b,c,,,");

    // Even and odd lengths are both tried, since an odd array has a middle element that must stay
    // in place.
    Variant even = List({Variant(1), Variant(2), Variant(3), Variant(4)}, 1);
    ASSERT_TRUE(A::ReverseArrayInPlace(even, true));
    EXPECT_EQ(Texts(even), "4,3,2,1,");
    Variant odd = List({Variant(1), Variant(2), Variant(3), Variant(4), Variant(5)});
    ASSERT_TRUE(A::ReverseArrayInPlace(odd, true));
    EXPECT_EQ(Texts(odd), "5,4,3,2,1,");

    // Equal neighbours count as ordered in both directions; the last argument asks for descending
    // order.
    EXPECT_EQ(A::IsInOrder(List({Variant(1), Variant(1), Variant(2)}), false), Variant(true));
    EXPECT_EQ(A::IsInOrder(List({Variant(2), Variant(1), Variant(1)}), true), Variant(true));
    // As text "10" would come before "2", so this holds only if numbers are compared by value.
    EXPECT_EQ(A::IsInOrder(List({Variant(2), Variant(10)}), false), Variant(true));
    EXPECT_EQ(A::IsInOrder(List({Variant("b"), Variant("A")}), false), Variant(false));
    // An empty element next to a number has no order, so the answer is Null rather than false.
    EXPECT_TRUE(A::IsInOrder(List({Variant(), Variant(1)}), false).IsNull());

    Variant items = List({Variant("a"), Variant("b"), Variant("c")}, 1);
    // With false the array keeps its size: b and c move down and an empty element fills index 3.
    // The next call passes true and shrinks the array to two.
    ASSERT_TRUE(A::RemoveElementAt(items, 1, false));
    EXPECT_EQ(Texts(items), "b,c,,");
    ASSERT_TRUE(A::RemoveElementAt(items, 3, true));
    EXPECT_EQ(Texts(items), "b,c,");
    // Index 3 is one past the last element, which is allowed and appends; index 9 would leave a
    // gap and is refused.
    ASSERT_TRUE(A::InsertElementAt(items, 3, Variant("z")));
    ASSERT_TRUE(A::InsertElementAt(items, 1, Variant("y")));
    EXPECT_EQ(Texts(items), "y,b,c,z,");
    EXPECT_FALSE(A::InsertElementAt(items, 9, Variant("q")));
    // The new bounds 0 to 1 hold two elements, so the first two are kept and c and z are dropped.
    ASSERT_TRUE(A::RebaseArray(items, 0, 1));
    EXPECT_EQ(items.ToArray()->lowerBound, 0);
    EXPECT_EQ(Texts(items), "y,b,");
}

TEST(ArrayCopies, AppendAndCopy) {
    Variant result = List({});
    // An empty result takes over the lower bound of the first array appended; later appends leave
    // it alone.
    ASSERT_TRUE(A::AppendArray(result, List({Variant(1), Variant(2)}, 3), false));
    EXPECT_EQ(result.ToArray()->lowerBound, 3);
    ASSERT_TRUE(A::AppendArray(result, List({Variant(3)}), false));
    EXPECT_EQ(Texts(result), "1,2,3,");
    Variant objects = List({Obj()});
    EXPECT_FALSE(A::AppendArray(objects, List({Variant(1)}), true));

    Variant destination = List({Variant("x"), Variant("y")}, 1);
    // The destination keeps its bounds, so the 9 finds no room and is left out without failing the
    // call.
    ASSERT_TRUE(A::CopyIntoArray(destination, List({Variant(7), Variant(8), Variant(9)}), true));
    EXPECT_EQ(Texts(destination), "7,8,");
    EXPECT_EQ(destination.ToArray()->lowerBound, 1);

    Variant target = List({});
    // Source elements 1 to 2, the values 2 and 3, are written from index 2 on. The empty target is
    // created from index 1, which leaves its first element empty.
    ASSERT_TRUE(A::CopyRangeIntoArray(List({Variant(1), Variant(2), Variant(3)}), target, 1, 2, 2));
    EXPECT_EQ(target.ToArray()->lowerBound, 1);
    EXPECT_EQ(Texts(target), ",2,3,");
    EXPECT_FALSE(A::CopyRangeIntoArray(List({Variant(1)}), target, 0, 1, 1));

    Variant compared;
    // The texts are compared without regard to case, so "b" equals "B", and as text, so "9" is
    // above "10". Arrays with different lower bounds are refused.
    ASSERT_TRUE(A::ElementwiseCompare(List({Variant(1), Variant("b"), Variant("9")}),
                                      List({Variant(2), Variant("B"), Variant("10")}), compared,
                                      true));
    EXPECT_EQ(Texts(compared), "-1,0,1,");
    EXPECT_FALSE(A::ElementwiseCompare(List({Variant(1)}), List({Variant(1)}, 1), compared, true));
}

TEST(ArrayObjects, CollectReverseRelease) {
    RecordingBoxes boxes;
    Variant none{std::shared_ptr<platform::Object>()};
    Variant result = List({});
    // The null reference is skipped, which leaves two of the three elements.
    ASSERT_TRUE(A::CollectObjects(List({Obj(), none, Obj()}, 1), result, false, &boxes));
    EXPECT_EQ(result.ToArray()->items.size(), 2u);
    EXPECT_FALSE(A::CollectObjects(List({Obj(), Variant(3)}, 1), result, false, &boxes));
    EXPECT_FALSE(A::ReverseObjectArray(List({Obj(), Variant(3)}), false, &boxes));
    EXPECT_FALSE(A::ReverseArrayInPlace(Variant(3), false, &boxes));
    EXPECT_FALSE(A::ReverseArrayInPlace(Table(1, 2, 1, 2), true, &boxes));
    // Four calls fail but only three messages appear, because the last one passes true and stays
    // silent. The index in a message follows the array's lower bound: the number 3 is element 2 of
    // one array and item 1 of the other.
    std::vector<std::string> expected = {"Element 2 of SourceArray is not an object.",
                                         "Array item 1 is not an object.",
                                         "The InputArray parameter is not an array."};
    EXPECT_EQ(boxes.texts, expected);
    Variant held = List({Obj(), Obj()});
    ASSERT_TRUE(A::ReleaseObjects(held));
    // The array keeps its elements; only the references in them are cleared.
    EXPECT_EQ(held.ToArray()->items[0].ToObject(), nullptr);
    EXPECT_FALSE(A::ReleaseObjects(List({Variant(1)})));
}

TEST(ArrayTables, Reshape) {
    Variant table = Table(1, 2, 1, 3);
    // The helper returns a grown copy, so the table still has two rows and three columns for the
    // calls below.
    Variant grown = A::GrowDimension(table, 2, 2, Variant("f"));
    EXPECT_EQ(A::ElementCount(grown, 1), 2);
    EXPECT_EQ(A::ElementCount(grown, 2), 5);
    EXPECT_TRUE(A::GrowDimension(table, 3, 1, Variant()).IsNull());
    EXPECT_EQ(Texts(A::GrowDimension(table, 1, 1, Variant(0))), "[11,12,13,][21,22,23,][0,0,0,]");

    Variant transposed;
    ASSERT_TRUE(A::TransposeInto(table, transposed));
    EXPECT_EQ(Texts(transposed), "[11,21,][12,22,][13,23,]");
    EXPECT_EQ(Texts(A::SwapRows(table, 1, 2)), "[21,22,23,][11,12,13,]");
    EXPECT_EQ(Texts(table), "[11,12,13,][21,22,23,]");  // the original is untouched
    EXPECT_EQ(Texts(A::SwapColumns(table, 1, 3)), "[13,12,11,][23,22,21,]");
    // The two ends differ: a row above the last gives Null, while one below the lower bound
    // throws.
    EXPECT_TRUE(A::SwapRows(table, 1, 3).IsNull());
    EXPECT_THROW(A::SwapRows(table, 0, 1), platform::PlatformError);

    Variant column;
    ASSERT_TRUE(A::ColumnOf(table, column, 2));
    EXPECT_EQ(Texts(column), "12,22,");
    EXPECT_FALSE(A::ColumnOf(table, column, 4));
    Variant row;
    ASSERT_TRUE(A::RowOf(table, row, 2));
    EXPECT_EQ(Texts(row), "21,22,23,");

    Variant joined = A::AppendRows(table, Table(1, 1, 1, 3));
    EXPECT_EQ(A::ElementCount(joined, 1), 3);
    // Rows can be joined only when both tables have the same number of columns.
    EXPECT_TRUE(A::AppendRows(table, Table(1, 1, 1, 2)).IsNull());

    Variant stacked;
    // The vectors may differ in length and lower bound; the shorter one is filled up with an empty
    // cell.
    ASSERT_TRUE(A::StackVectors(stacked, {List({Variant(1), Variant(2)}, 1), List({Variant(3)})}));
    EXPECT_EQ(Texts(stacked), "[1,2,][3,,]");
    EXPECT_FALSE(A::StackVectors(stacked, {}));
}

}  // namespace
