#pragma once

#include <pugixml.hpp>
#include <string>

namespace qz {

// One rule file read whole and parsed. A file larger than the cap, unreadable, not a regular
// file (never opened then) or not well-formed is not parsed and Failure() says why, with the
// line where parsing stopped.
// No DTD is processed and no entity but the predefined ones is expanded.
class RuleFile {
  public:
    RuleFile(const std::string& path, std::size_t maxBytes);
    RuleFile(const RuleFile&) = delete;
    RuleFile& operator=(const RuleFile&) = delete;

    bool Parsed() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    pugi::xml_node Root() const { return document_.document_element(); }
    // The line (from 1) of a node of this file.
    int LineOf(pugi::xml_node node) const;

    // The element children of a node whose name equals `name` without regard to case.
    static bool NameIs(pugi::xml_node node, const char* name);
    // The text of the first child element named `name` (any case); empty when there is none.
    static std::string ChildText(pugi::xml_node node, const char* name);

  private:
    int LineAt(std::ptrdiff_t offset) const;

    std::string text_;
    std::string name_;
    pugi::xml_document document_;
    std::string failure_;
};

}  // namespace qz
