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

std::string Keyed(const PendingLines& lines) {
    std::string items;
    for (const Record& line : lines.Lines())
        items += std::to_string(line[1].ToInt32()) + line[2].ToText() + " ";
    return items;
}

// Lines come in key order whatever order they were added in, also in storage a Clear or an
// Erase left for the next lines, and no line of a cleared document comes back.
TEST(PendingLinesTest, LinesStandInKeyOrderInStorageThatServesAgain) {
    struct Case {
        const char* what;
        const char* first;   // items added before the Clear (line number: item's place * 10)
        const char* second;  // items added after it
        const char* lines;
    };
    const std::vector<Case> cases = {
        {"in key order", "abcd", "abc", "10a 20b 30c "},
        {"in reverse", "dcba", "cba", "10a 20b 30c "},
        {"mixed, more than before", "bd", "cadbe", "10a 20b 30c 40d 50e "},
        {"nothing before", "", "ba", "10a 20b "},
        {"nothing after", "abc", "", ""},
    };
    for (const Case& c : cases) {
        TableLayout layout(OrderDetail());
        PendingLines lines(layout);
        const auto add = [&](const std::string& items) {
            for (char item : items) lines.Add(Line(1, (item - 'a' + 1) * 10, std::string(1, item)));
        };
        add(c.first);
        if (!lines.Empty()) lines.Erase(0);
        lines.Clear();
        EXPECT_TRUE(lines.Empty()) << c.what;
        add(c.second);
        EXPECT_EQ(Keyed(lines), c.lines) << c.what;
        EXPECT_EQ(lines.Find(layout.Key(0), Line(1, 20, "")) >= 0,
                  std::string(c.second).find('b') != std::string::npos)
            << c.what;
    }
}

std::string Walk(PendingLines& lines, bool ascending) {
    std::string items;
    Record record = Line(0, 0, "");
    lines.Start(Filter(), 0, ascending, true, record);
    while (lines.Next(record)) items += record[2].ToText();
    return items;
}

// An update may give a line the key of another: a browse in key order goes on beyond the key
// it returned last, so it passes over the other line of that key.
TEST(PendingLinesTest, ABrowseInKeyOrderPassesOverALineOfTheKeyItReturned) {
    struct Case {
        const char* what;
        int index;  // the line given line number 20
        bool ascending;
        const char* items;
    };
    const std::vector<Case> cases = {
        {"none, ascending", -1, true, "abcd"},
        {"none, descending", -1, false, "dcba"},
        {"the next line, ascending", 2, true, "abd"},
        {"the next line, descending", 0, false, "dca"},
        {"the line before, ascending", 0, true, "bcd"},
        {"the line before, descending", 2, false, "dca"},
    };
    for (const Case& c : cases) {
        TableLayout layout(OrderDetail());
        PendingLines lines(layout);
        for (char item : std::string("abcd"))
            lines.Add(Line(1, (item - 'a' + 1) * 10, std::string(1, item)));
        if (c.index >= 0) {
            Record line = lines.Lines()[static_cast<size_t>(c.index)];
            line[1] = Variant(20);
            lines.Replace(c.index, line);
        }
        EXPECT_EQ(Walk(lines, c.ascending), c.items) << c.what;
    }
}

}  // namespace
}  // namespace storetest
