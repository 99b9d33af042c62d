/*
 * Parses one XML part in place and offers lookups that ignore namespace prefixes. The lookups
 * return null handles or an empty vector when nothing matches, and pugixml accepts null handles,
 * so calls can be nested without checks between them.
 */
#include "platform/office/XmlPart.h"

#include "platform/office/WorkbookError.h"

namespace platform::office {

XmlPart::XmlPart(std::string text, const std::string& partName, const std::string& workbookPath)
    : text_(std::move(text)) {
    // The defaults drop text made only of white space; the added option keeps it where it is an
    // element's sole content, so a t element holding one space stays a space.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // The parser works inside text_ and the nodes point into it, so text_ must stay unchanged for
    // as long as the document is used. Being declared before document_, it is also destroyed after
    // it.
    pugi::xml_parse_result result =
        document_.load_buffer_inplace(text_.data(), text_.size(), options);
    if (!result || !document_.document_element()) {
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, workbookPath,
                                     partName + ": " + result.description());
    }
}

std::string_view XmlPart::LocalName(const char* name) {
    std::string_view full(name);
    std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

pugi::xml_node XmlPart::Child(pugi::xml_node parent, std::string_view localName) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName)
            return child;
    }
    return {};
}

std::vector<pugi::xml_node> XmlPart::Children(pugi::xml_node parent, std::string_view localName) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName) {
            found.push_back(child);
        }
    }
    return found;
}

pugi::xml_attribute XmlPart::Attribute(pugi::xml_node node, std::string_view localName) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (LocalName(attribute.name()) == localName) return attribute;
    }
    return {};
}

pugi::xml_attribute XmlPart::PrefixedAttribute(pugi::xml_node node, std::string_view localName) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view name(attribute.name());
        // Only a prefixed name counts: of id="5" and r:id="rId1" this returns the second, where
        // Attribute would return whichever comes first.
        if (name.find(':') != std::string_view::npos && LocalName(attribute.name()) == localName) {
            return attribute;
        }
    }
    return {};
}

}  // namespace platform::office
