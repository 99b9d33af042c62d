#include <functional>
#include <string>
#include <vector>

#include "platform/store/PendingLines.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

using Record = PendingLines::Record;

Record Line(int uniq, int line, const std::string& item) {
    return {Variant(uniq), Variant(line), Variant(item), Variant(Decimal::FromInt(line)),
            Variant(std::string("MAIN"))};
}

std::string Items(PendingLines& lines, const std::function<void(PendingLines&, int)>& change) {
    std::string items;
    Record record = Line(0, 0, "");
    lines.Start(Filter(), 0, true, true, record);
    int step = 0;
    while (lines.Next(record)) {
        items += record[2].ToText();
        change(lines, step++);
    }
    return items;
}

// A browse in primary-key order goes on from the key of the line it returned last, whatever
// became of that line or of the others since.
TEST(PendingLinesTest, ABrowseInKeyOrderGoesOnFromTheLastKeyReturned) {
    struct Case {
        const char* what;
        std::function<void(PendingLines&, int)> change;  // after the line of each step
        const char* items;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](PendingLines&, int) {}, "abcd"},
        {"the line returned erased",
         [](PendingLines& lines, int step) {
             if (step == 1) lines.Erase(1);
         },
         "abcd"},
        {"the line returned given another item",
         [](PendingLines& lines, int step) {
             if (step == 0) lines.Replace(0, Line(1, 10, "z"));
         },
         "abcd"},
        {"the line returned given another key",
         [](PendingLines& lines, int step) {
             if (step == 0) lines.Replace(0, Line(1, 90, "a"));
         },
         "abcda"},
        {"a line added before it and one after",
         [](PendingLines& lines, int step) {
             if (step != 1) return;
             lines.Add(Line(0, 1, "x"));
             lines.Add(Line(1, 25, "y"));
         },
         "abycd"},
        {"a later line changed",
         [](PendingLines& lines, int step) {
             if (step == 0) lines.Replace(2, Line(1, 30, "w"));
         },
         "abwd"},
    };
    for (const Case& c : cases) {
        TableLayout layout(OrderDetail());
        PendingLines lines(layout);
        for (char item : std::string("dbac"))  // lines 10 to 40, added out of order
            lines.Add(Line(1, (item - 'a' + 1) * 10, std::string(1, item)));
        EXPECT_EQ(Items(lines, c.change), c.items) << c.what;
    }
}

}  // namespace
}  // namespace storetest
