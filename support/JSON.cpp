/*
 * Turns Variant values and separator-coded records into JSON text, and hands reading to
 * JsonReader. Writing is recursive: WriteValue picks the form by type, and the dictionary and list
 * writers call it again for their parts, all appending to one builder. Each read replaces the
 * shared error text, which stays until the next read or a clear. RecordsToText takes its own path
 * and, unlike ToText, lets a malformed row raise to the caller.
 */
#include "support/JSON.h"

#include <vector>

#include "platform/base/PlatformError.h"
#include "support/Collection.h"
#include "support/Dictionary.h"
#include "support/GlobalsFormat.h"
#include "support/JsonReader.h"
#include "support/JsonText.h"
#include "support/cStringBuilder.h"

namespace qz::JSON {
namespace {

using platform::Variant;
using platform::VariantType;

// The module's error text, shared by every caller; each Parse replaces it.
std::string& ErrorText() {
    static std::string text;
    return text;
}

void WriteValue(cStringBuilder& out, const Variant& value);

void WriteQuoted(cStringBuilder& out, const std::string& text) {
    out.Append("\"");
    out.Append(JsonText::EscapeText(text));
    out.Append("\"");
}

void WriteDictionary(cStringBuilder& out, const Dictionary& dictionary) {
    out.Append("{");
    for (int i = 0; i < dictionary.Count(); ++i) {
        if (i > 0) out.Append(",");
        WriteQuoted(out, Globals::DefaultText(dictionary.KeyAt(i)));
        out.Append(":");
        WriteValue(out, dictionary.ItemAt(i));
    }
    out.Append("}");
}

template <typename Items>
void WriteList(cStringBuilder& out, const Items& items) {
    out.Append("[");
    bool first = true;
    for (const Variant& item : items) {
        if (!first) out.Append(",");
        first = false;
        WriteValue(out, item);
    }
    out.Append("]");
}

// For a null pointer or an object of another class both casts give null, and nothing is appended.
void WriteObject(cStringBuilder& out, const Variant& value) {
    auto object = value.ToObject();
    if (auto dictionary = std::dynamic_pointer_cast<Dictionary>(object)) {
        WriteDictionary(out, *dictionary);
    } else if (auto collection = std::dynamic_pointer_cast<Collection>(object)) {
        std::vector<Variant> items;
        // Collection items count from 1, unlike the Dictionary positions above; the copy lets
        // WriteList serve them too.
        for (int i = 1; i <= collection->Count(); ++i) items.push_back(collection->Item(i));
        WriteList(out, items);
    }
}

// DefaultText may use a decimal comma, which JSON does not allow: "3,5" becomes "3.5". Every comma
// is changed, so this holds only while the text has no group separators.
std::string NumberText(const Variant& value) {
    std::string text = Globals::DefaultText(value);
    for (auto& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

// The try block sits inside each recursive call, so a failing part ends only its own text: what is
// already appended stays, and the enclosing list or dictionary goes on.
void WriteValue(cStringBuilder& out, const Variant& value) {
    try {
        switch (value.Type()) {
            case VariantType::kEmpty:
            case VariantType::kNull:
                out.Append("null");
                return;
            case VariantType::kBool:
                out.Append(value.ToBool() ? "true" : "false");
                return;
            case VariantType::kText:
                WriteQuoted(out, value.ToText());
                return;
            case VariantType::kDate:
            case VariantType::kTime:
                WriteQuoted(out, Globals::DefaultText(value));
                return;
            case VariantType::kObject:
                WriteObject(out, value);
                return;
            case VariantType::kArray:
                WriteList(out, value.ToArray()->items);
                return;
            case VariantType::kBytes: {
                // Each byte is widened to an integer so that it takes the number branch: the bytes
                // 1 and 255 give [1,255].
                std::vector<Variant> bytes;
                for (auto b : value.ToBytes()) bytes.emplace_back(static_cast<std::int32_t>(b));
                WriteList(out, bytes);
                return;
            }
            default:
                out.Append(NumberText(value));
                return;
        }
    } catch (...) {
        // A part that cannot be written is left out.
    }
}

// Gives one part more than there are separators, empty ones included: "a~~b" gives three, and an
// empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

void WriteRecord(cStringBuilder& out, const std::string& row) {
    std::vector<std::string> texts = Split(row, '~');
    // Keys and values must pair up. An empty row splits into one empty text and fails as well, so
    // a trailing "|" raises this error.
    if (texts.size() % 2 != 0) {
        throw platform::PlatformError(platform::errors::kSubscript, "JSON",
                                      "Subscript out of range");
    }
    out.Append("{");
    for (std::size_t i = 0; i < texts.size(); i += 2) {
        if (i > 0) out.Append(",");
        out.Append("\"" + texts[i] + "\":\"" + JsonText::EscapeRecordText(texts[i + 1]) + "\"");
    }
    out.Append("}");
}

}  // namespace

Variant Parse(std::string_view text) {
    JsonReader reader(text);
    Variant result = reader.Parse();
    ErrorText() = reader.Errors();
    return result;
}

std::string ToText(const Variant& value) {
    cStringBuilder out;
    WriteValue(out, value);
    return out.toString();
}

std::string RecordsToText(std::string_view records) {
    // Without this exit an empty text would count as one empty row and raise in WriteRecord.
    if (records.empty()) return "null";
    std::vector<std::string> rows = Split(records, '|');
    cStringBuilder out;
    out.Append("( {\"Records\": [\r\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out.Append(",\r\n");
        WriteRecord(out, rows[i]);
    }
    out.Append("\r\n], \"RecordCount\":\"" + std::to_string(rows.size()) + "\" } )");
    return out.toString();
}

std::string ParserErrors() { return ErrorText(); }

bool ClearErrors() {
    ErrorText().clear();
    return false;
}

void ResetErrors() { ErrorText().clear(); }

}  // namespace qz::JSON
