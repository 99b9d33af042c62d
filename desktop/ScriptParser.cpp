/*
 * Turns the text of a desk script into a list of commands, stopping with a ScriptError at the
 * first line it cannot accept. Parse cuts the text into lines and looks the first word up in a
 * table of kinds; ReadArguments then pulls that kind's arguments from a LineWords cursor, which
 * only moves forward, so the order of the reads is the script's word order. Form blocks are kept
 * on a stack until their "end" and then stored as one command with a body. Only the syntax is
 * checked here, not whether a named control or form exists.
 */
#include "desktop/ScriptParser.h"

#include <cctype>
#include <map>
#include <optional>

namespace qz::desktop {

namespace {

using Kind = ScriptCommand::Kind;

// The transparent std::less<> lets Parse look up a string_view without first building a
// std::string.
const std::map<std::string, Kind, std::less<>>& CommandWords() {
    static const std::map<std::string, Kind, std::less<>> words = {
        {"click", Kind::kClick},
        {"set", Kind::kSet},
        {"grid-set", Kind::kGridSet},
        {"grid-click", Kind::kGridClick},
        {"grid-dblclick", Kind::kGridDouble},
        {"grid-key", Kind::kGridKey},
        {"grid-button", Kind::kGridButton},
        {"grid-edit", Kind::kGridEdit},
        {"grid-finder", Kind::kGridFinder},
        {"grid-commit", Kind::kGridCommit},
        {"grid-cancel", Kind::kGridCancel},
        {"focus", Kind::kFocus},
        {"key", Kind::kKey},
        {"finder", Kind::kFinder},
        {"pick", Kind::kPick},
        {"mouse", Kind::kMouse},
        {"wait", Kind::kWait},
        {"form", Kind::kForm},
        {"menu", Kind::kMenu},
        {"answer", Kind::kAnswer},
        {"file", Kind::kFile},
        {"cancel-after", Kind::kCancelAfter},
        {"close", Kind::kClose},
        {"reopen", Kind::kReopen},
        {"dump", Kind::kDump},
        {"layout", Kind::kLayout},
        {"refuse", Kind::kRefuse}};
    return words;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The limit of nine digits keeps std::stoi in Number within a 32-bit int: 999999999 fits, while
// ten digits might not. Signs are refused, so a parsed number is never negative.
bool IsNumber(std::string_view word) {
    return !word.empty() && word.size() <= 9 &&
           word.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsName(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

// NAME or NAME(i).
bool IsControlKey(std::string_view word) {
    // For "A(12)" open is 1 and the size 5, so the index is the 5 - 1 - 2 = 2 characters from
    // position 2, "12". The test for ")" must come first: for "A(" the length would wrap below
    // zero. "A()" fails because IsNumber refuses an empty index.
    std::size_t open = word.find('(');
    if (open == std::string_view::npos) return IsName(word);
    return word.back() == ')' && IsName(word.substr(0, open)) &&
           IsNumber(word.substr(open + 1, word.size() - open - 2));
}

// The words of one line, read left to right.
class LineWords {
  public:
    // Keeps a view of the line, and the words handed out are views too, so the script text must
    // outlive them; whatever goes into a ScriptCommand is copied to a std::string.
    LineWords(std::string_view line, int number) : line_(line), number_(number) {}

    // Being noreturn lets callers go on as if the check had passed, and lets Quoted end without a
    // return.
    [[noreturn]] void Fail(std::string_view word, const std::string& problem) const {
        throw ScriptError(number_, std::string(word), problem);
    }
    // An empty result means that the line is used up, since a word found has at least one
    // character. Callers use it as their end test.
    std::string_view Next() {
        while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
        std::size_t start = pos_;
        while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
        return line_.substr(start, pos_ - start);
    }
    std::string_view Required(std::string_view command, const std::string& what) {
        std::string_view word = Next();
        if (word.empty()) Fail(command, "needs " + what);
        return word;
    }
    std::string Key(std::string_view command) {
        std::string_view word = Required(command, "a control name");
        if (!IsControlKey(word)) Fail(word, "is not a control name (NAME or NAME(i))");
        return std::string(word);
    }
    int Number(std::string_view command, const std::string& what) {
        std::string_view word = Required(command, what);
        if (!IsNumber(word)) Fail(word, "is not " + what);
        return std::stoi(std::string(word));
    }
    // Refuses leftovers, so that a surplus argument is reported instead of being silently ignored.
    void End() {
        std::string_view word = Next();
        if (!word.empty()) Fail(word, "is one word too many");
    }
    // The rest of the line, or the text of a double-quoted rest.
    std::optional<std::string> Rest(std::string_view command);

  private:
    std::string Quoted(std::string_view command);

    std::string_view line_;
    int number_;
    std::size_t pos_ = 0;
};

// Expects pos_ on the opening quote, which the loop's first step skips. The text "a\"b" in quotes
// yields a"b. After the closing quote only blanks may follow, which End checks.
std::string LineWords::Quoted(std::string_view command) {
    std::string text;
    for (++pos_; pos_ < line_.size(); ++pos_) {
        char c = line_[pos_];
        if (c == '"') {
            ++pos_;
            End();
            return text;
        }
        if (c == '\\') {
            // The end of the line is tested before the character is read, so a backslash as the
            // last character fails here instead of reading past the view.
            if (++pos_ == line_.size() || (line_[pos_] != '"' && line_[pos_] != '\\')) {
                Fail(command, "has an unknown escape in its quoted text (only \\\" and \\\\)");
            }
            c = line_[pos_];
        }
        text += c;
    }
    Fail(command, "has a quoted text without its closing quote");
}

// Tells a missing argument (nullopt) from an empty one written as two quotes. Set and grid-set
// demand a value on that basis, and pick takes a missing one as a cancel.
std::optional<std::string> LineWords::Rest(std::string_view command) {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ == line_.size()) return std::nullopt;
    if (line_[pos_] == '"') return Quoted(command);
    // Quotes and backslashes further on in an unquoted rest are ordinary text: say "hi" keeps its
    // quotes. Inner blanks stay too; only trailing ones are cut.
    std::string_view rest = line_.substr(pos_);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    pos_ = line_.size();
    return std::string(rest);
}

void ReadGridCell(LineWords& words, std::string_view command, ScriptCommand& out) {
    std::string_view grid = words.Required(command, "a grid name");
    if (!IsControlKey(grid)) words.Fail(grid, "is not a grid name");
    out.target = std::string(grid);
    std::string_view column = words.Required(command, "a column");
    // A name may not begin with a digit, which keeps the two column forms apart: "2" is a number,
    // "A2" a name and "2A" neither. Required has ruled out an empty word, so front() has a
    // character to read.
    bool name = IsName(column) && std::isdigit(static_cast<unsigned char>(column.front())) == 0;
    if (!IsNumber(column) && !name) words.Fail(column, "is not a column");
    out.column = std::string(column);
    out.row = words.Number(command, "a row number");
}

// Optional shift, ctrl and alt after a key code, in any order.
int ReadModifiers(LineWords& words) {
    // Adds up one bit per modifier: "shift alt" gives 1 | 4 = 5, and a repeated word changes
    // nothing. It reads to the end of the line, so nothing may be read after it.
    int shift = 0;
    for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        const int bit = word == "shift" ? 1 : word == "ctrl" ? 2 : word == "alt" ? 4 : 0;
        if (bit == 0) words.Fail(word, "is not shift, ctrl or alt");
        shift |= bit;
    }
    return shift;
}

// Cases that leave with break reach End() below, which refuses further words. Those that return
// have already used up the line through Rest or ReadModifiers.
void ReadArguments(LineWords& words, std::string_view command, ScriptCommand& out) {
    switch (out.kind) {
        case Kind::kClick:
        case Kind::kMenu:
        case Kind::kFocus:
        case Kind::kFinder:
            out.target = words.Key(command);
            break;
        case Kind::kDump: {
            // The name is optional here, so Next is used in place of Required; a bare dump leaves
            // the target empty.
            std::string_view key = words.Next();
            if (!key.empty() && !IsControlKey(key)) words.Fail(key, "is not a control name");
            out.target = std::string(key);
            break;
        }
        case Kind::kRefuse: {
            std::string_view name = words.Required(command, "a command name");
            // IsName instead of IsControlKey, so an index such as NAME(1) is refused here, as it
            // is for a form name.
            if (!IsName(name)) words.Fail(name, "is not a command name");
            out.target = std::string(name);
            break;
        }
        case Kind::kForm: {
            std::string_view name = words.Required(command, "a form name");
            if (!IsName(name)) words.Fail(name, "is not a form name");
            out.target = std::string(name);
            break;
        }
        case Kind::kKey:
            out.target = words.Key(command);
            out.number = words.Number(command, "a key code");
            out.shift = ReadModifiers(words);
            return;
        case Kind::kMouse:
            out.target = words.Key(command);
            out.number = words.Number(command, "an x position in twips");
            out.second = words.Number(command, "a y position in twips");
            break;
        case Kind::kWait:
            out.number = words.Number(command, "a number of milliseconds");
            break;
        case Kind::kPick: {
            std::optional<std::string> value = words.Rest(command);
            // A bare pick sets cancel, whereas pick "" picks the empty text; the text alone could
            // not tell the two apart.
            out.cancel = !value.has_value();
            out.text = value.value_or("");
            return;
        }
        case Kind::kSet: {
            out.target = words.Key(command);
            std::optional<std::string> value = words.Rest(command);
            if (!value) words.Fail(command, "needs a value (\"\" for an empty one)");
            out.text = *value;
            return;
        }
        case Kind::kGridSet: {
            ReadGridCell(words, command, out);
            std::optional<std::string> text = words.Rest(command);
            if (!text) words.Fail(command, "needs the cell text (\"\" for an empty one)");
            out.text = *text;
            return;
        }
        case Kind::kGridClick:
        case Kind::kGridDouble:
        case Kind::kGridButton:
        case Kind::kGridEdit:
            ReadGridCell(words, command, out);
            break;
        case Kind::kGridFinder:
        case Kind::kGridCommit:
        case Kind::kGridCancel:
            out.target = words.Key(command);
            break;
        case Kind::kGridKey:
            ReadGridCell(words, command, out);
            out.number = words.Number(command, "a key code");
            out.shift = ReadModifiers(words);
            return;
        case Kind::kAnswer: {
            std::string_view answer = words.Required(command, "ok, yes, no or cancel");
            std::string lower;
            // The answer is accepted in any case but stored in lower case, so "YES" arrives as
            // "yes". The cast matters because std::tolower is undefined for negative char values.
            for (char c : answer)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower != "ok" && lower != "yes" && lower != "no" && lower != "cancel") {
                words.Fail(answer, "is not ok, yes, no or cancel");
            }
            out.text = lower;
            break;
        }
        case Kind::kFile:
            out.text = words.Rest(command).value_or("");
            return;
        case Kind::kCancelAfter:
            out.number = words.Number(command, "a number of yields");
            // IsNumber lets 0 through, so the lower bound needs its own test.
            if (out.number < 1) words.Fail(std::to_string(out.number), "is not 1 or more");
            break;
        case Kind::kClose:
        case Kind::kReopen:
        case Kind::kLayout:
            break;
    }
    words.End();
}

}  // namespace

ScriptError::ScriptError(int line, std::string word, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ", \"" + word + "\": " + problem),
      line_(line),
      word_(std::move(word)) {}

// An error leaves by exception, so the caller gets either the whole script or nothing. An empty
// script gives an empty list.
std::vector<ScriptCommand> ScriptParser::Parse(std::string_view script) {
    std::vector<ScriptCommand> commands;
    // The form blocks being read, innermost last; commands go to the innermost one.
    std::vector<ScriptCommand> blocks;
    const auto add = [&](ScriptCommand parsed) {
        (blocks.empty() ? commands : blocks.back().body).push_back(std::move(parsed));
    };
    // Counts blank and comment lines as well, since continue still runs the loop's increment;
    // reported numbers therefore match the script text.
    int number = 1;
    for (; !script.empty(); ++number) {
        std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        // A last line without a newline is taken whole, and the emptied view then ends the loop.
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        // Accepts CRLF line ends. IsBlank does not cover "\r", so it would otherwise stick to the
        // last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        LineWords words(line, number);
        std::string_view command = words.Next();
        if (command.empty() || command.front() == '#') continue;
        // Handled before the table lookup, because "end" is not in the table and produces no
        // command of its own.
        if (command == "end") {
            if (blocks.empty()) words.Fail(command, "closes no form block");
            words.End();
            // The block is taken off the stack before add runs, so it lands in the enclosing
            // block's body, or in the top list if there is none.
            ScriptCommand block = std::move(blocks.back());
            blocks.pop_back();
            add(std::move(block));
            continue;
        }
        auto found = CommandWords().find(command);
        if (found == CommandWords().end()) words.Fail(command, "is not a command");
        ScriptCommand parsed;
        parsed.kind = found->second;
        parsed.line = number;
        parsed.word = std::string(command);
        ReadArguments(words, command, parsed);
        // A form is held back until its "end", so that the commands in between go into its body.
        if (parsed.kind == Kind::kForm) {
            blocks.push_back(std::move(parsed));
        } else {
            add(std::move(parsed));
        }
    }
    // Names the innermost block still open, by the line that opened it. With form A holding form B
    // and a single "end", B is closed and A is reported.
    if (!blocks.empty()) {
        throw ScriptError(blocks.back().line, "form",
                          "block " + blocks.back().target + " has no end");
    }
    return commands;
}

}  // namespace qz::desktop
