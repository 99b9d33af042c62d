/*
 * Turns one XML file into either a parsed tree or a failure text, all in the constructor. Each
 * check that fails sets failure_ and returns, and an empty failure_ is the sole mark of success.
 * The raw text is kept beside the tree, so that a parse error and a later node lookup can both
 * turn a byte offset into a line.
 */
#include "screens/deleteitems/RuleFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/Text.h"
#include "platform/os/FileSystem.h"

namespace qz {

RuleFile::RuleFile(const std::string& path, std::size_t maxBytes)
    : name_(std::filesystem::path(path).filename().string()) {
    // Only a regular file is opened: a FIFO or a device could keep the read waiting.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        failure_ = name_ + ": the file cannot be read.";
        return;
    }
    // The error is tested before the size: a failed call returns the largest value, which would
    // read as a file over the cap.
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        failure_ = name_ + ": the file cannot be read.";
        return;
    }
    if (size > maxBytes) {
        failure_ = name_ + ": the file is larger than " + std::to_string(maxBytes) + " bytes.";
        return;
    }
    std::optional<std::string> text = platform::os::ReadWholeFile(path);
    if (!text) {
        failure_ = name_ + ": the file cannot be read.";
        return;
    }
    text_ = std::move(*text);
    // parse_default neither processes a DOCTYPE nor expands entities beyond the predefined ones.
    pugi::xml_parse_result result =
        document_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result || !document_.document_element()) {
        std::string reason = result ? "no top-level element" : result.description();
        failure_ = name_ + " line " + std::to_string(LineAt(result.offset)) +
                   ": not well-formed XML (" + reason + ").";
    }
}

int RuleFile::LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }

int RuleFile::LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto end = text_.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text_));
    return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

bool RuleFile::NameIs(pugi::xml_node node, const char* name) {
    return node.type() == pugi::node_element && platform::EqualsNoCase(node.name(), name);
}

std::string RuleFile::ChildText(pugi::xml_node node, const char* name) {
    for (pugi::xml_node child : node.children()) {
        // The first match ends the search even without text, so a missing and an empty element
        // look alike.
        if (NameIs(child, name)) return child.text().get();
    }
    return {};
}

}  // namespace qz
