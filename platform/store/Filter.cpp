/*
 * Parses a filter text into a tree of conditions and then uses that tree in three ways: as SQL
 * with bound parameters, as a test on values in memory, and to tell whether the filter already
 * starts a scan further on than a given value. Parser resolves each field name against the view
 * while it reads, so mistakes surface when parsing and not when the statement runs. The tree
 * points into the view definitions, which must therefore outlive the filter.
 */
#include "platform/store/Filter.h"

#include <optional>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/FieldValue.h"
#include "platform/store/FilterLexer.h"
#include "platform/store/Schema.h"

namespace platform::store {

// One type serves all four kinds of node: And and Or use only the children, Condition uses field,
// position, op and literal, and Exists uses the two views and a single child. The raw pointers
// refer to the schema and own nothing.
struct Filter::Node {
    enum class Kind { And, Or, Condition, Exists };
    Kind kind = Kind::Condition;
    std::vector<std::unique_ptr<Node>> children;  // Exists: the condition on the lines
    const ViewDef* view = nullptr;                // Exists: the record's view, then the lines'
    const ViewDef* lines = nullptr;
    const FieldDef* field = nullptr;
    // Index of the field in its view, handed to the callback that supplies values to Evaluate.
    int position = -1;
    std::string op;
    Variant literal;
};

namespace {

using Node = Filter::Node;
using Kind = FilterToken::Kind;

[[noreturn]] void Fail(const FilterToken& token, const std::string& problem) {
    throw PlatformError(errors::kFilterSyntax, "Filter",
                        FilterErrorText(token.position, token.text, problem));
}

// Recursive descent over the tokens of one filter.
class Parser {
  public:
    // The token list must end with an End token, since Peek and Take rely on a last element being
    // there. `details` is held by reference and must live until Run returns.
    Parser(std::vector<FilterToken> tokens, const ViewDef& view,
           const Filter::DetailLookup& details, FilterLimits limits)
        : tokens_(std::move(tokens)), view_(&view), details_(details), limits_(limits) {}

    std::unique_ptr<Node> Run() {
        // An empty text gives no tree, which ToSql and Matches treat as letting every record
        // through.
        if (Peek().kind == Kind::End) return nullptr;
        auto root = Expression();
        // Expression stops at the first token it cannot use, so whatever is left over is an error;
        // a stray closing parenthesis gets its own message.
        if (Peek().kind == Kind::Close)
            Fail(Peek(), "a closing parenthesis without its opening one.");
        if (Peek().kind != Kind::End) Fail(Peek(), "AND or OR expected.");
        return root;
    }

  private:
    const FilterToken& Peek() const { return tokens_[next_]; }
    // Stays on the last token instead of stepping past it, so Peek is still in range after an
    // error at the end of the text.
    const FilterToken& Take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }

    // Expression joins Terms and Term joins Factors, so AND binds tighter than OR: A OR B AND C
    // becomes Or(A, And(B, C)).
    std::unique_ptr<Node> Expression() { return Chain(Kind::Or, Node::Kind::Or, &Parser::Term); }
    std::unique_ptr<Node> Term() { return Chain(Kind::And, Node::Kind::And, &Parser::Factor); }

    std::unique_ptr<Node> Chain(Kind joiner, Node::Kind kind,
                                std::unique_ptr<Node> (Parser::*part)()) {
        auto first = (this->*part)();
        // A single operand is returned without a wrapper, so a filter of one condition has that
        // condition as its root; KeepsBeyond depends on this.
        if (Peek().kind != joiner) return first;
        auto chain = std::make_unique<Node>();
        chain->kind = kind;
        chain->children.push_back(std::move(first));
        while (Peek().kind == joiner) {
            Take();
            chain->children.push_back((this->*part)());
        }
        return chain;
    }

    std::unique_ptr<Node> Factor() {
        const FilterToken& token = Take();
        if (token.kind == Kind::Open) {
            if (++depth_ > limits_.nesting)
                Fail(token, "parentheses nested deeper than " + std::to_string(limits_.nesting) +
                                " levels.");
            auto inner = Expression();
            if (Peek().kind != Kind::Close) Fail(Peek(), "a closing parenthesis is missing.");
            Take();
            // The depth goes down again on closing, so the limit applies to nesting and not to the
            // number of parentheses.
            --depth_;
            return inner;
        }
        if (token.kind != Kind::Name)
            Fail(token, "a field name or an opening parenthesis expected.");
        // EXISTS is a keyword only when a name follows; otherwise it is read as an ordinary field
        // name, as in EXISTS = 1.
        if (UpperCase(token.text) == "EXISTS" && Peek().kind == Kind::Name) return Exists();
        return Condition(token);
    }

    // EXISTS VIEW (expr): the fields of expr are the detail view's.
    std::unique_ptr<Node> Exists() {
        const FilterToken& name = Take();
        // Without a lookup function no detail view can be found, so every EXISTS is refused.
        const ViewDef* lines = details_ ? details_(name.text) : nullptr;
        if (lines == nullptr) Fail(name, "the view " + view_->viewId + " has no such detail view.");
        // AppendExists pairs the segments of the two first keys by position, so the lines' key
        // needs at least as many as the record's.
        if (view_->keys.empty() || lines->keys.empty() ||
            lines->keys[0].segments.size() < view_->keys[0].segments.size())
            Fail(name, "the key of " + lines->viewId + " does not begin with the key of " +
                           view_->viewId + ".");
        if (Peek().kind != Kind::Open) Fail(Peek(), "an opening parenthesis expected.");
        // Its joins on the key count as conditions of the statement.
        Count(name, lines->keys[0].segments.size() + 1);
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Exists;
        node->view = view_;
        node->lines = lines;
        const ViewDef* outer = view_;
        // Names inside the parentheses belong to the detail view, so the view is switched for this
        // one factor and put back afterwards.
        view_ = lines;
        node->children.push_back(Factor());
        view_ = outer;
        return node;
    }

    // More conditions are refused: SQLite nests each AND or OR one level deeper.
    void Count(const FilterToken& token, size_t conditions) {
        terms_ += conditions;
        if (terms_ > static_cast<size_t>(limits_.terms))
            Fail(token, "more than " + std::to_string(limits_.terms) + " conditions.");
    }

    std::unique_ptr<Node> Condition(const FilterToken& name) {
        Count(name, 1);
        auto node = std::make_unique<Node>();
        node->position = view_->PositionOf(name.text);
        if (node->position < 0) Fail(name, "the view " + view_->viewId + " has no such field.");
        node->field = &view_->fields[static_cast<size_t>(node->position)];
        // ToSql names the field as a column, and a computed field has none.
        if (!node->field->stored) Fail(name, "a computed field cannot be filtered.");
        const FilterToken& op = Take();
        if (op.kind != Kind::Operator) Fail(op, "an operator (= != <> >= <= > <) expected.");
        node->op = op.text;
        node->literal = Literal(*node->field, Take());
        return node;
    }

    static Variant Literal(const FieldDef& field, const FilterToken& token) {
        if (token.kind == Kind::Text) {
            if (field.type != FieldType::Text)
                Fail(token, "text where field " + field.name + " needs a number.");
            // Columns hold text without trailing blanks, so a literal that kept them would not
            // match.
            return Variant(TrimRight(token.text));
        }
        if (token.kind != Kind::Number) Fail(token, "a number or a double-quoted text expected.");
        // An unquoted number compared with a text field keeps its written form, so leading zeros
        // survive.
        if (field.type == FieldType::Text) return Variant(token.text);
        auto number = Decimal::Parse(token.text);
        if (!number) Fail(token, "the number is too large.");
        return Variant(*number);
    }

    std::vector<FilterToken> tokens_;
    const ViewDef* view_;  // the view whose fields the conditions name
    const Filter::DetailLookup& details_;
    FilterLimits limits_;
    size_t next_ = 0;
    int depth_ = 0;     // parentheses open around the current factor
    size_t terms_ = 0;  // conditions so far
};

// Declared ahead because AppendExists and AppendSql call each other.
void AppendSql(const Node& node, std::string& sql, std::vector<Variant>& params);

// The lines' unqualified column names resolve to the lines' table inside the subquery.
void AppendExists(const Node& node, std::string& sql, std::vector<Variant>& params) {
    const std::string lines = QuoteName(node.lines->table);
    const std::string record = QuoteName(node.view->table);
    sql += "EXISTS (SELECT 1 FROM " + lines + " WHERE ";
    const auto& recordKey = node.view->keys[0].segments;
    const auto& linesKey = node.lines->keys[0].segments;
    // Ties the lines to the current record, one equality per segment of the record's key. Each
    // ends in AND, which is correct because the condition on the lines always follows.
    for (size_t i = 0; i < recordKey.size(); ++i) {
        sql += lines + "." + QuoteName(linesKey[i]) + " = " + record + "." +
               QuoteName(recordKey[i]) + " AND ";
    }
    AppendSql(*node.children[0], sql, params);
    sql += ")";
}

void AppendSql(const Node& node, std::string& sql, std::vector<Variant>& params) {
    if (node.kind == Node::Kind::Exists) {
        AppendExists(node, sql, params);
        return;
    }
    if (node.kind == Node::Kind::Condition) {
        // The literal is bound and not written into the text. It is pushed as its question mark is
        // added, which keeps the parameters in the order of the placeholders.
        sql += QuoteName(node.field->name) + " " + node.op + " ?";
        params.push_back(node.literal);
        return;
    }
    const char* joiner = node.kind == Node::Kind::And ? " AND " : " OR ";
    // The parentheses keep an OR together when the clause stands beside an AND, whether in this
    // tree or in the caller's statement.
    sql += "(";
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) sql += joiner;
        AppendSql(*node.children[i], sql, params);
    }
    sql += ")";
}

bool Holds(const std::string& op, int comparison) {
    if (op == "=") return comparison == 0;
    if (op == "!=") return comparison != 0;
    if (op == ">=") return comparison >= 0;
    if (op == "<=") return comparison <= 0;
    if (op == ">") return comparison > 0;
    return comparison < 0;
}

bool Evaluate(const Node& node, const std::function<Variant(int)>& value) {
    if (node.kind == Node::Kind::Exists) {
        // The callback supplies only the record's own fields, so there are no lines to test
        // against.
        throw PlatformError(errors::kFilterSyntax, "Filter",
                            "A filter on the lines of " + node.lines->viewId +
                                " cannot be checked on records kept in memory.");
    }
    if (node.kind == Node::Kind::Condition) {
        return Holds(node.op, CompareFieldValues(*node.field, value(node.position), node.literal));
    }
    bool isAnd = node.kind == Node::Kind::And;
    for (const auto& child : node.children) {
        // Stops at the first child that decides the result: a false one makes an And false, a true
        // one makes an Or true. If none does, the result is `isAnd` itself.
        if (Evaluate(*child, value) != isAnd) return !isAnd;
    }
    return isAnd;
}

// A whole number as a statement binds it (INTEGER), or nothing.
std::optional<std::int64_t> BoundInteger(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDate:
        case VariantType::kTime:
            return value.ToInt64();
        case VariantType::kDecimal: {
            Decimal number = value.ToDecimal();
            // Eighteen digits always fit in 64 bits; a fraction or a longer number gives no
            // answer.
            if (number.Scale() == 0 && number.IntegerDigits() <= 18) return number.ToInt();
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// How SQLite orders two values bound against the field's column, when it is plain to tell.
std::optional<int> CompareBound(const FieldDef& field, const Variant& a, const Variant& b) {
    if (field.type == FieldType::Text) {
        if (a.Type() != VariantType::kText || b.Type() != VariantType::kText) return std::nullopt;
        return CompareNoCase(a.ToText(), b.ToText());
    }
    auto x = BoundInteger(a), y = BoundInteger(b);
    // Without two whole numbers the order is left undecided, which BoundsBeyond takes as no.
    if (!x || !y) return std::nullopt;
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

// Whether this condition alone keeps the scan strictly past `start`. Ascending from 50, a
// condition of >= 100 does, while >= 50 does not because the two are equal. Equality bounds both
// directions; the other operators count only in the direction they limit.
bool BoundsBeyond(const Node& node, int position, const Variant& start, bool ascending) {
    if (node.kind != Node::Kind::Condition || node.position != position) return false;
    const std::string& op = node.op;
    bool bound = op == "=" || (ascending ? op == ">=" || op == ">" : op == "<=" || op == "<");
    if (!bound) return false;
    auto order = CompareBound(*node.field, node.literal, start);
    return order && (ascending ? *order > 0 : *order < 0);
}

}  // namespace

// These are defaulted here and not in the class because destroying or moving the tree needs Node's
// full definition.
Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

Filter Filter::Parse(const std::string& text, const ViewDef& view, const DetailLookup& details,
                     FilterLimits limits) {
    Filter filter;
    filter.view_ = &view;
    filter.root_ = Parser(TokenizeFilter(text), view, details, limits).Run();
    return filter;
}

std::string Filter::ToSql(std::vector<Variant>& params) const {
    // A constant true condition, so the result can follow WHERE even when there is no filter.
    if (root_ == nullptr) return "1";
    std::string sql;
    AppendSql(*root_, sql, params);
    return sql;
}

bool Filter::Matches(const std::function<Variant(int position)>& value) const {
    return root_ == nullptr || Evaluate(*root_, value);
}

bool Filter::KeepsBeyond(int position, const Variant& start, bool ascending) const {
    if (root_ == nullptr) return false;
    // Every part of an And must hold, so one bounding child is enough. An Or at the root gives
    // false, because another branch could admit records nearer the start.
    if (root_->kind != Node::Kind::And) return BoundsBeyond(*root_, position, start, ascending);
    for (const auto& child : root_->children) {
        if (BoundsBeyond(*child, position, start, ascending)) return true;
    }
    return false;
}

std::string CriteriaClause(const std::string& criteria, const ViewDef& view) {
    // Parsing serves only as a check and throws on a bad text; the clause returned is the original
    // text. The empty lookup means that criteria cannot use EXISTS.
    if (Filter::Parse(criteria, view, {}, kCriteriaLimits).IsEmpty()) return "";
    return "(" + criteria + ")";
}

}  // namespace platform::store
