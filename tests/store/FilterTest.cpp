/*
 * Checks filter texts against a small set of stored orders, in two ways: a browse that hands the
 * filter to the view, and a parsed filter evaluated record by record in memory. Good filters must
 * select the same orders both ways, and bad ones must raise a syntax error that names the cause
 * and the position. Further tests cover where a browse starts when both the record's key and the
 * filter bound it, conditions on an order's detail lines, and the limits on nesting and number of
 * conditions. The tests share one fixture, whose rows are chosen so that each expected list of
 * ORDUNIQ values follows from them.
 */
#include <set>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/Filter.h"
#include "platform/store/TableWriter.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

class FilterTest : public StoreTest {
  protected:
    // The four orders differ in what the filters test: letter case, quotes, blanks, dates, times
    // and amounts. Changing a value here can change the expected lists of many cases below. Fields
    // left out matter too: ONHOLD is given for order 2 alone, and the cases expect the others to
    // compare equal to 0.
    void SetUp() override {
        StoreTest::SetUp();
        TableWriter writer(db_, OrderHeader());
        writer.Insert({{"ORDUNIQ", 1},
                       {"ORDNUMBER", "ORD001"},
                       {"CUSTOMER", "1200"},
                       {"ORDDATE", 20240115},
                       {"ORDTIME", 83000},
                       {"SALESPER1", "AB"},
                       {"TYPE", 1},
                       {"TOTAL", "10.5"}});
        // The customer holds double quotes, which a filter must write with backslashes. The
        // salesperson stands in the third of the five fields, so a group that looked at SALESPER1
        // alone would miss this order.
        writer.Insert({{"ORDUNIQ", 2},
                       {"ORDNUMBER", "ORD002"},
                       {"CUSTOMER", "SAY \"HI\""},
                       {"ORDDATE", 20240201},
                       {"ORDTIME", 120000},
                       {"SALESPER3", "CD"},
                       {"TYPE", 1},
                       {"ONHOLD", 1},
                       {"TOTAL", 200}});
        // The number is in lower case on purpose: it must still sort after ORD002 and fall within
        // a range ending at ORD003, which holds only when texts compare without regard to case.
        writer.Insert({{"ORDUNIQ", 3},
                       {"ORDNUMBER", "ord003"},
                       {"CUSTOMER", "1300"},
                       {"ORDDATE", 20240301},
                       {"ORDTIME", 235959},
                       {"SALESPER5", "AB"},
                       {"TYPE", 2},
                       {"TOTAL", "0.125"}});
        // These are the edge values: a blank customer, time 0, a negative total and the last day
        // of the year before the other orders.
        writer.Insert({{"ORDUNIQ", 4},
                       {"ORDNUMBER", "ORD004"},
                       {"CUSTOMER", ""},
                       {"ORDDATE", 20231231},
                       {"ORDTIME", 0},
                       {"SALESPER2", "EF"},
                       {"TYPE", 1},
                       {"TOTAL", -5}});
        company_ = std::make_unique<CompanyDatabase>(db_, errors_);
        view_ = company_->OpenView(OrderHeader());
    }

    // ORDUNIQ of the records the view's browse returns.
    std::vector<int> Browsed(const std::string& filter) {
        std::vector<int> found;
        // The record's key is where a browse starts, so values left from an earlier fetch would
        // cut off the first rows.
        view_->RecordClear();
        view_->Browse(filter, true);
        while (view_->Fetch())
            found.push_back(view_->GetFields().ByName("ORDUNIQ").Value().ToInt32());
        return found;
    }

    // The same filter evaluated on records in memory.
    std::vector<int> Matched(const std::string& filter) {
        // Parsing comes first, so a filter with a syntax error throws before any record is read.
        Filter parsed = Filter::Parse(filter, OrderHeader());
        std::vector<int> found;
        view_->RecordClear();
        // The empty filter returns all records, which leaves the selection to Matches alone.
        view_->Browse("", true);
        while (view_->Fetch()) {
            // Matches knows fields by position only and asks the callback for each value it needs,
            // so it sees the record fetched last.
            if (parsed.Matches(
                    [this](int position) { return view_->GetFields()[position].Value(); })) {
                found.push_back(view_->GetFields().ByName("ORDUNIQ").Value().ToInt32());
            }
        }
        return found;
    }

    // Declared before view_, so it is destroyed after the view that it opened.
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> view_;
};

// The expected numbers are compared as an ordered list, so a case fails on a wrong order of rows
// as well as on a wrong selection.
struct FilterCase {
    const char* name;
    const char* filter;
    std::vector<int> expected;
};

TEST_F(FilterTest, SelectsTheRightRecords) {
    // Two cases deserve a trace. In the escaped quote case the backslashes keep the literal open
    // to the last quote, so the whole text from A to the final blank is one customer value, which
    // no order has. In the last case TYPE=2 gives order 3, and TYPE=1 AND ONHOLD=1 gives order 2;
    // reading from left to right instead would demand ONHOLD=1 of both types and lose order 3.
    const std::vector<FilterCase> cases = {
        {"empty filter", "", {1, 2, 3, 4}},
        {"text range with appended blanks, any case",
         "(ORDNUMBER>=\"ORD002 \") AND (ORDNUMBER<=\"ORD003 \")",
         {2, 3}},
        {"value holding an escaped quote",
         "(CUSTOMER>=\"SAY \\\"HI\\\" \") AND (CUSTOMER<=\"SAY \\\"HI\\\" \")",
         {2}},
        {"escaped quote cannot break out", "(CUSTOMER=\"A\\\") OR (\\\"1\\\"=\\\"1 \")", {}},
        {"blank value with appended blank", "(CUSTOMER=\" \")", {4}},
        {"empty literal without parentheses", "CUSTOMER=\"\"", {4}},
        {"yyyymmdd range", "(ORDDATE>=20240101) AND (ORDDATE<=20240229)", {1, 2}},
        {"blank date bound", "(ORDDATE>=00000000) AND (ORDDATE<=20231231)", {4}},
        {"hhmmss range", "(ORDTIME>=120000) AND (ORDTIME<=235959)", {2, 3}},
        {"salesperson equal group",
         "((SALESPER1=\"AB \") OR (SALESPER2=\"AB \") OR (SALESPER3=\"AB \") OR (SALESPER4=\"AB "
         "\") OR "
         "(SALESPER5=\"AB \"))",
         {1, 3}},
        {"salesperson range group",
         "(((SALESPER1>=\"A \") AND (SALESPER1<=\"C \")) OR ((SALESPER2>=\"A \") AND "
         "(SALESPER2<=\"C \")) OR "
         "((SALESPER3>=\"A \") AND (SALESPER3<=\"C \")) OR ((SALESPER4>=\"A \") AND "
         "(SALESPER4<=\"C \")) OR "
         "((SALESPER5>=\"A \") AND (SALESPER5<=\"C \")))",
         {1, 3}},
        {"nested, lower-case and/or", "(TYPE=1) and ((ONHOLD=0) or (TOTAL>100))", {1, 2, 4}},
        {"<> operator", "(TYPE<>1)", {3}},
        {"!= operator", "(TYPE!=2)", {1, 2, 4}},
        {"decimal literal", "(TOTAL>0.1) AND (TOTAL<1)", {3}},
        {"negative literal", "(TOTAL<-1)", {4}},
        {"clause without parentheses", "TYPE=1 AND ONHOLD=1", {2}},
        {"static filter shape", "(TYPE=1) AND (TYPE<3) AND (ONHOLD=0)", {1, 4}},
        {"trailing blank after the filter", "(ORDDATE<=20240101) ", {4}},
        {"OR binds looser than AND", "TYPE=2 OR TYPE=1 AND ONHOLD=1", {2, 3}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Browsed(c.filter), c.expected) << c.name << ": " << c.filter;
        // Running the same case in memory keeps the two evaluations in step: a rule changed in one
        // but not in the other fails here.
        EXPECT_EQ(Matched(c.filter), c.expected) << c.name << " (in memory): " << c.filter;
    }
}

// Only a part of the message is compared, so its wording may change around that part.
struct BadFilterCase {
    const char* name;
    const char* filter;
    const char* messagePart;
};

TEST_F(FilterTest, RefusesBadFilters) {
    // In the lone backslash case the backslash escapes the quote meant to end the text, so the
    // literal never closes. LINES is a known field, but it has no column to select on, hence its
    // own refusal.
    const std::vector<BadFilterCase> cases = {
        {"missing closing parenthesis", "(ORDNUMBER=\"A \"", "closing parenthesis is missing"},
        {"extra closing parenthesis", "(ORDNUMBER=\"A \"))", "without its opening"},
        {"unknown field", "(NOSUCH=1)", "NOSUCH"},
        {"text for a number", "(ORDDATE=\"20240101\")", "needs a number"},
        {"value ending in a lone backslash", "(CUSTOMER=\"A\\\")", "no closing double quote"},
        {"unknown joiner", "(TYPE=1) XOR (TYPE=2)", "AND or OR expected"},
        {"missing literal", "(TYPE=)", "number or a double-quoted text expected"},
        {"number glued to a word", "(TYPE=1e3)", "not a number"},
        {"computed field", "(LINES=1)", "computed"},
        {"single-quoted text", "(CUSTOMER='A')", "unexpected character"},
        {"dangling AND", "(TYPE=1) AND", "field name or an opening parenthesis"},
    };
    for (const BadFilterCase& c : cases) {
        try {
            Filter::Parse(c.filter, OrderHeader());
            // Reached only when Parse did not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted " << c.filter;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), errors::kFilterSyntax) << c.name;
            EXPECT_NE(e.Description().find(c.messagePart), std::string::npos)
                << c.name << ": " << e.Description();
            // Whatever the cause, the message must also say where in the filter the error lies.
            EXPECT_NE(e.Description().find("position"), std::string::npos) << c.name;
        }
    }
}

TEST_F(FilterTest, BadFilterFailsBrowseWithMessageOnStack) {
    EXPECT_THROW(view_->Browse("(NOSUCH=1)", true), PlatformError);
    // Stops the test if the stack is empty, since the next line reads its first entry.
    ASSERT_EQ(errors_.Count(), 1);
    EXPECT_NE(errors_.Text(0).find("NOSUCH"), std::string::npos);
}

// The orders used are 1, keyed by ORDNUMBER, and 2, keyed by CUSTOMER and then ORDNUMBER.
struct StartCase {
    const char* name;
    int order;
    std::vector<std::pair<const char*, const char*>> start;  // key fields put before the browse
    const char* filter;
    bool ascending;
    std::vector<int> expected;
};

// The browse begins at the later of the record's key and the filter's bound on that key.
TEST_F(FilterTest, BrowseStartsAtTheStartOrTheFilterWhicheverComesLater) {
    // With two segments, a bound equal to the first one must not discard the second: starting at
    // 1300/ORD004, order 3 (1300/ord003) is already passed and only order 2 remains. When the
    // bound lies beyond the first segment, the second no longer counts: from 1200/ORD009 with a
    // bound of 13, the browse gives order 3 although ord003 sorts before ORD009. A bound inside an
    // OR does not hold for all selected rows, so there the record's key alone decides.
    const std::vector<StartCase> cases = {
        {"filter beyond the start",
         1,
         {{"ORDNUMBER", "ORD001"}},
         "ORDNUMBER>=\"ORD003\"",
         true,
         {3, 4}},
        {"start beyond the filter",
         1,
         {{"ORDNUMBER", "ORD003"}},
         "ORDNUMBER>=\"ORD001\"",
         true,
         {3, 4}},
        {"start equal to the filter's bound in another case",
         1,
         {{"ORDNUMBER", "ORD003"}},
         "ORDNUMBER>=\"ord003\" AND TYPE=2",
         true,
         {3}},
        {"filter's equal condition", 1, {{"ORDNUMBER", ""}}, "ORDNUMBER=\"ORD002\"", true, {2}},
        {"two segments, the filter bound equal to the first",
         2,
         {{"CUSTOMER", "1300"}, {"ORDNUMBER", "ORD004"}},
         "CUSTOMER>=\"1300\"",
         true,
         {2}},
        {"filter beyond the first segment",
         2,
         {{"CUSTOMER", "1200"}, {"ORDNUMBER", "ORD009"}},
         "CUSTOMER>=\"13\"",
         true,
         {3, 2}},
        {"descending, filter before the start",
         1,
         {{"ORDNUMBER", "ORD003"}},
         "ORDNUMBER<=\"ORD002\"",
         false,
         {2, 1}},
        {"descending, start before the filter",
         1,
         {{"ORDNUMBER", "ORD003"}},
         "ORDNUMBER<=\"ORD004\"",
         false,
         {3, 2, 1}},
        {"bound in an OR",
         1,
         {{"ORDNUMBER", "ORD003"}},
         "ORDNUMBER>=\"ORD001\" OR TYPE=1",
         true,
         {3, 4}},
    };
    for (const StartCase& c : cases) {
        view_->SetOrder(c.order);
        // The clear must come before the key fields are put, or it would wipe the start.
        view_->RecordClear();
        for (const auto& [field, value] : c.start)
            view_->GetFields().ByName(field).PutWithoutVerification(value);
        // Browsed cannot be used here, because it clears the record and always goes upwards.
        view_->Browse(c.filter, c.ascending);
        std::vector<int> found;
        while (view_->Fetch())
            found.push_back(view_->GetFields().ByName("ORDUNIQ").Value().ToInt32());
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

struct BeyondCase {
    const char* filter;
    const char* field;
    // The start has the type of its column: text, a date, a small whole number or a decimal.
    Variant start;
    bool ascending;
    bool expected;
};

// The filter's bound counts only where every selected row lies beyond the start as the column
// orders them: NOCASE texts ("a" after "_", where upper case would put it before), whole numbers.
TEST_F(FilterTest, KnowsWhenItsBoundLiesBeyondAStart) {
    // A bound equal to the start gives false, even for the strict < and whatever the letter case.
    // The underscore cases rest on character codes: _ is 95, a is 97 and A is 65. NOCASE compares
    // A as a, so a start of A already lies after a bound of _, and a start of _ lies before a
    // bound of a. An equal condition bounds both directions, so 1300 is beyond 1200 going up but
    // not going down. Conditions with !=, inside an OR, or on the decimal TOTAL give no bound.
    const std::vector<BeyondCase> cases = {
        {"ORDNUMBER>=\"ORD002\"", "ORDNUMBER", Variant(""), true, true},
        {"ORDNUMBER>\"ord002\"", "ORDNUMBER", Variant("ORD001"), true, true},
        {"ORDNUMBER>=\"ORD002\"", "ORDNUMBER", Variant("ord002"), true, false},
        {"ORDNUMBER>=\"ORD002\"", "ORDNUMBER", Variant("ORD003"), true, false},
        {"ORDNUMBER>=\"a\"", "ORDNUMBER", Variant("_"), true, true},
        {"ORDNUMBER>=\"_\"", "ORDNUMBER", Variant("A"), true, false},
        {"ORDNUMBER<=\"ORD002\"", "ORDNUMBER", Variant(""), true, false},
        {"ORDNUMBER<=\"ORD002\"", "ORDNUMBER", Variant("ORD003"), false, true},
        {"ORDNUMBER<\"ORD002\"", "ORDNUMBER", Variant("ORD002"), false, false},
        {"CUSTOMER=\"1300\"", "CUSTOMER", Variant("1200"), true, true},
        {"CUSTOMER=\"1300\"", "CUSTOMER", Variant("1200"), false, false},
        {"(TYPE=1) AND (ORDDATE>=20240101)", "ORDDATE", Variant::FromDate(0), true, true},
        {"(TYPE=1) AND (ORDDATE>=20240101)", "ORDDATE", Variant::FromDate(20240101), true, false},
        {"(TYPE=1) AND (ORDDATE>=20240101)", "TYPE", Variant(std::int16_t{0}), true, true},
        {"(ORDDATE>=20240101) OR (TYPE=1)", "ORDDATE", Variant::FromDate(0), true, false},
        {"TOTAL>0.5", "TOTAL", Variant(Decimal()), true, false},
        {"ORDDATE!=20240101", "ORDDATE", Variant::FromDate(0), true, false},
        {"", "ORDDATE", Variant::FromDate(0), true, false},
    };
    for (const BeyondCase& c : cases) {
        const Filter parsed = Filter::Parse(c.filter, OrderHeader());
        EXPECT_EQ(parsed.KeepsBeyond(OrderHeader().PositionOf(c.field), c.start, c.ascending),
                  c.expected)
            << c.filter << " from " << c.start.ToText() << (c.ascending ? " up" : " down");
    }
}

// Orders by the lines they have: 1 has item A (5 in WH1), 2 item B (none), 3 no lines,
// 4 item A (none) and item C (2 in wh2).
class FilterOnLinesTest : public FilterTest {
  protected:
    // The base set-up must run first, since it creates the orders, company_ and view_ used here.
    void SetUp() override {
        FilterTest::SetUp();
        TableWriter writer(db_, OrderDetail());
        writer.Insert(
            {{"ORDUNIQ", 1}, {"LINENUM", 1}, {"ITEM", "A"}, {"QTY", 5}, {"LOCATION", "WH1"}});
        writer.Insert({{"ORDUNIQ", 2}, {"LINENUM", 1}, {"ITEM", "B"}, {"QTY", 0}});
        writer.Insert({{"ORDUNIQ", 4}, {"LINENUM", 1}, {"ITEM", "A"}, {"QTY", 0}});
        writer.Insert(
            {{"ORDUNIQ", 4}, {"LINENUM", 2}, {"ITEM", "C"}, {"QTY", 2}, {"LOCATION", "wh2"}});
        lines_ = company_->OpenView(OrderDetail());
        // Compose receives plain pointers, so the fixture keeps ownership of both views.
        view_->Compose({lines_.get()});
        lines_->Compose({view_.get()});
    }

    std::unique_ptr<View> lines_;
};

TEST_F(FilterOnLinesTest, ExistsSelectsTheRecordsWithSuchLines) {
    // Order 4 shows that the conditions must meet on a single line: it has item A without quantity
    // and item C with 2, so the second case leaves it out. Order 3 has no lines and therefore
    // fails even the != condition; it appears only where ORDUNIQ=3 lets it in.
    const std::vector<FilterCase> cases = {
        {"any line with a quantity", "EXISTS TT0500 (QTY>0)", {1, 4}},
        {"both conditions on one line", "EXISTS TT0500 ((ITEM=\"A\") AND (QTY>0))", {1}},
        {"lower-case keyword, with the record's own conditions",
         "(TYPE=1) and exists TT0500 (QTY=0)",
         {2, 4}},
        {"text compared as stored, OR with a record condition",
         "EXISTS TT0500 (LOCATION=\"WH2 \") OR (ORDUNIQ=3)",
         {3, 4}},
        {"a field only the lines have", "EXISTS TT0500 (LINENUM=2)", {4}},
        {"negated by the condition, not the lines", "EXISTS TT0500 (ITEM!=\"A\")", {2, 4}},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(Browsed(c.filter), c.expected) << c.name << ": " << c.filter;
    // The lines of the current record are still its own lines after such a browse.
    Browsed("EXISTS TT0500 (QTY>0)");
    // The browse before this ended on order 4, the last one selected, so the first line fetched
    // now must belong to order 4. A line of order 1 would mean that the EXISTS condition had
    // disturbed the link between the views.
    lines_->RecordClear();
    lines_->Browse("", true);
    ASSERT_TRUE(lines_->Fetch());
    EXPECT_EQ(lines_->GetFields().ByName("ORDUNIQ").Value().ToInt32(), 4);
}

TEST_F(FilterOnLinesTest, ExistsRefusedWhereItCannotHold) {
    // Stands in for the view's own knowledge of its detail views: it maps a view id to a table
    // definition, and nullptr means that there is none.
    const auto lookup = [](const std::string& viewId) {
        return viewId == "TT0500" ? &OrderDetail() : nullptr;
    };
    // Inside the parentheses names belong to the lines alone, so TYPE, a field of the order, is
    // unknown there.
    const std::vector<BadFilterCase> cases = {
        {"unknown detail view", "EXISTS TT0999 (QTY>0)", "no such detail view"},
        {"a field of the record inside", "EXISTS TT0500 (TYPE=1)", "no such field"},
        {"no parenthesis", "EXISTS TT0500 QTY>0", "opening parenthesis expected"},
    };
    for (const BadFilterCase& c : cases) {
        try {
            Filter::Parse(c.filter, OrderHeader(), lookup);
            ADD_FAILURE() << c.name << ": accepted " << c.filter;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), errors::kFilterSyntax) << c.name;
            EXPECT_NE(e.Description().find(c.messagePart), std::string::npos)
                << c.name << ": " << e.Description();
        }
    }
    // Without a lookup (typed criteria) there are no detail views.
    EXPECT_THROW(CriteriaClause("EXISTS TT0500 (QTY>0)", OrderHeader()), PlatformError);
    // Records in memory cannot be checked against stored lines.
    const Filter parsed = Filter::Parse("EXISTS TT0500 (QTY>0)", OrderHeader(), lookup);
    // The filter itself parses; it is the evaluation that throws, as the callback can supply
    // values of the order only.
    EXPECT_THROW(parsed.Matches([](int) { return Variant(); }), PlatformError);
}

TEST_F(FilterTest, CriteriaStayOneSubExpression) {
    // The added parentheses matter once the clause is joined to others: after X AND, a bare TYPE=1
    // OR TYPE=2 would let in every order of type 2, whatever X says.
    EXPECT_EQ(CriteriaClause("TYPE=1 OR TYPE=2", OrderHeader()), "(TYPE=1 OR TYPE=2)");
    // Blank criteria give an empty text rather than a pair of empty parentheses, which would not
    // parse.
    EXPECT_EQ(CriteriaClause("  ", OrderHeader()), "");
    // Closing the surrounding parenthesis would widen the selection.
    EXPECT_THROW(CriteriaClause("TYPE=1) OR (TYPE=2", OrderHeader()), PlatformError);
    EXPECT_THROW(CriteriaClause("TYPE=1) OR (1", OrderHeader()), PlatformError);
}

// n conditions joined by OR, each selecting nothing but the last (TYPE=1).
std::string OrList(int n) {
    // OrList(3) gives TYPE=-1 OR TYPE=-2 OR TYPE=1. The negative types match no order, so the
    // result is that of TYPE=1 for any length: orders 1, 2 and 4.
    std::string text;
    for (int i = 1; i < n; ++i) text += "TYPE=" + std::to_string(-i) + " OR ";
    return text + "TYPE=1";
}

// The depth must not be negative, since the cast would turn it into a huge length.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '(') + inner +
           std::string(static_cast<size_t>(depth), ')');
}

struct CriteriaCase {
    std::string name;
    std::string criteria;
    const char* refusal;  // nullptr: accepted
};

// Criteria within their limits are accepted and run inside a filter that adds its own part;
// beyond them they are refused with the reason, before any statement.
TEST_F(FilterTest, CriteriaStayWithinTheLimitsThatSqliteRuns) {
    // The cases follow these constants, but the expected messages spell out 90 and 500, so a
    // change of the limits needs a change of those texts too.
    const int deep = kCriteriaLimits.nesting, many = kCriteriaLimits.terms;
    const std::vector<CriteriaCase> cases = {
        {"deepest nesting", Nested(deep, "TYPE=1"), nullptr},
        {"nesting too deep", Nested(deep + 1, "TYPE=1"), "nested deeper than 90"},
        {"nested 100 deep", Nested(100, "TYPE=1"), "nested deeper"},
        {"most conditions", OrList(many), nullptr},
        {"too many conditions", OrList(many + 1), "more than 500 conditions"},
        {"20000 conditions", OrList(20000), "more than 500 conditions"},
        {"most conditions nested deepest", Nested(deep, OrList(many)), nullptr},
        {"unknown field", "NOSUCHFIELD = 1", "NOSUCHFIELD"},
    };
    for (const CriteriaCase& c : cases) {
        std::string clause;
        try {
            clause = CriteriaClause(c.criteria, OrderHeader());
        } catch (const PlatformError& e) {
            EXPECT_NE(c.refusal, nullptr) << c.name << ": " << e.Description();
            // The check above only records a failure, so this guard keeps a null pointer out of
            // find.
            if (c.refusal != nullptr) {
                EXPECT_NE(e.Description().find(c.refusal), std::string::npos)
                    << c.name << ": " << e.Description();
            }
            // A refused case has no clause, so there is nothing to browse with.
            continue;
        }
        ASSERT_EQ(c.refusal, nullptr) << c.name << ": accepted";
        // A screen's filter around them: its rows, and the criteria in parentheses of its own.
        const std::string filter =
            "(ORDNUMBER>=\"\") AND (ORDNUMBER<=\"ZZZ\") AND ((TYPE>=0) AND " + Nested(3, clause) +
            ")";
        // The surrounding filter adds three conditions and, with the clause's own pair, five
        // levels of parentheses. The filter's limits must therefore leave that much room above
        // those of the criteria, or the cases at the limit would fail here.
        EXPECT_EQ(Browsed(filter), (std::vector<int>{1, 2, 4})) << c.name;
    }
}

// The filter's own limits hold whatever SQLite runs: at the limits the browse runs, beyond them
// the filter is refused.
TEST_F(FilterTest, FiltersStayWithinTheLimitsThatSqliteRuns) {
    const int deep = kFilterLimits.nesting, many = kFilterLimits.terms;
    // Both limits are reached at once, as either alone would be a weaker test of what SQLite
    // accepts.
    EXPECT_EQ(Browsed(Nested(deep, OrList(many))), (std::vector<int>{1, 2, 4}));
    // Each limit is then passed by one while the other stays far from its own, so either check is
    // proved alone.
    EXPECT_THROW(Browsed(OrList(many + 1)), PlatformError);
    EXPECT_THROW(Browsed(Nested(deep + 1, "TYPE=1")), PlatformError);
}

}  // namespace
}  // namespace storetest
