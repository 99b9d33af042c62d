#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace qz::desktop {

// A malformed script line: its number, the word at fault and what is wrong.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, std::string word, const std::string& problem);
    int Line() const { return line_; }
    const std::string& Word() const { return word_; }

  private:
    int line_;
    std::string word_;
};

// Reads a qzdesk script: one command a line, words separated by blanks, blank lines and lines
// starting with "#" skipped. The last argument of set, grid-set and file is the rest of the
// line; written in double quotes (with \" and \\) it may be empty or keep outer blanks.
// Names are NAME or NAME(i) with NAME made of letters, digits and "_". Grid columns are a
// number from 0 or a column name, rows a number from 0. "form NAME" opens a block of
// commands, closed by "end", played in the form NAME when it is next shown modally.
class ScriptParser {
  public:
    // Throws ScriptError for the first malformed line.
    static std::vector<ScriptCommand> Parse(std::string_view script);
};

}  // namespace qz::desktop
