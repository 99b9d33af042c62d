#include "platform/office/XlsxSheetReader.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/office/DateFormats.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/XlsxText.h"
#include "platform/office/XmlPart.h"

namespace platform::office {
namespace {

bool IsElement(pugi::xml_node node, std::string_view localName) {
    return node.type() == pugi::node_element && XmlPart::LocalName(node.name()) == localName;
}

std::optional<int> ParseNumber(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// "2026-12-17" or "2026-12-17T08:30:00" as a date cell.
std::optional<CellValue> IsoDateValue(std::string_view text) {
    auto date = DateFromIso(std::string(text.substr(0, 10)));
    if (!date) return std::nullopt;
    Time time = 0;
    if (text.size() >= 19 && text[10] == 'T') {
        auto hour = ParseNumber(text.substr(11, 2));
        auto minute = ParseNumber(text.substr(14, 2));
        auto second = ParseNumber(text.substr(17, 2));
        if (!hour || !minute || !second) return std::nullopt;
        time = MakeTime(*hour, *minute, *second);
        if (time < 0) return std::nullopt;
    }
    return CellValue::FromDate(*date, time);
}

}  // namespace

std::optional<XlsxSheetReader::Position> XlsxSheetReader::ParseReference(
    std::string_view reference) {
    std::size_t letters = 0;
    int column = 0;
    while (letters < reference.size() && letters < 3 && reference[letters] >= 'A' &&
           reference[letters] <= 'Z') {
        column = column * 26 + (reference[letters] - 'A' + 1);
        ++letters;
    }
    auto row = ParseNumber(reference.substr(letters));
    if (letters == 0 || !row || *row < 1 || *row > Worksheet::kMaxRows ||
        column > Worksheet::kMaxColumns) {
        return std::nullopt;
    }
    return Position{*row, column};
}

void XlsxSheetReader::Damaged(const std::string& detail) const {
    throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, parts_.path, detail);
}

void XlsxSheetReader::Read(pugi::xml_node worksheetRoot, Worksheet& sheet) const {
    int previous = 0;
    for (pugi::xml_node row : XmlPart::Child(worksheetRoot, "sheetData").children()) {
        if (!IsElement(row, "row")) continue;
        pugi::xml_attribute number = XmlPart::Attribute(row, "r");
        int rowNumber = number ? number.as_int(0) : previous + 1;
        if (rowNumber < 1 || rowNumber > Worksheet::kMaxRows) {
            Damaged("sheet '" + sheet.Name() + "' has a row outside the sheet");
        }
        ReadRow(row, rowNumber, sheet);
        previous = rowNumber;
    }
}

void XlsxSheetReader::ReadRow(pugi::xml_node row, int rowNumber, Worksheet& sheet) const {
    int column = 0;
    for (pugi::xml_node cell : row.children()) {
        if (!IsElement(cell, "c")) continue;
        int cellRow = rowNumber;
        std::string reference = XmlPart::Attribute(cell, "r").as_string();
        if (!reference.empty()) {
            auto position = ParseReference(reference);
            if (!position)
                Damaged("sheet '" + sheet.Name() + "' has the bad cell reference '" + reference +
                        "'");
            cellRow = position->row;
            column = position->column;
        } else if (++column > Worksheet::kMaxColumns) {
            Damaged("sheet '" + sheet.Name() + "' has a row longer than a sheet");
        }
        CellValue value = ValueOf(cell, reference);
        if (value.IsEmpty()) continue;
        if (++*cellCount_ > parts_.limits.maxCells) {
            throw WorkbookError::ForFile(
                WorkbookProblem::kTooLarge, parts_.path,
                "more than " + std::to_string(parts_.limits.maxCells) + " cells");
        }
        sheet.SetValue(cellRow, column, std::move(value));
        if (const CellFormat* format = FormatOf(cell)) sheet.SetFormat(cellRow, column, *format);
    }
}

// The cell's format when it is not the default one.
const CellFormat* XlsxSheetReader::FormatOf(pugi::xml_node cell) const {
    const int style = XmlPart::Attribute(cell, "s").as_int(0);
    if (style <= 0 || static_cast<std::size_t>(style) >= parts_.cellFormats.size()) return nullptr;
    const CellFormat& format = parts_.cellFormats[static_cast<std::size_t>(style)];
    return format == CellFormat{} ? nullptr : &format;
}

CellValue XlsxSheetReader::ValueOf(pugi::xml_node cell, const std::string& reference) const {
    const std::string_view type = XmlPart::Attribute(cell, "t").as_string("n");
    if (type == "inlineStr") return CellValue::FromText(StringItemText(XmlPart::Child(cell, "is")));
    pugi::xml_node valueNode = XmlPart::Child(cell, "v");
    if (!valueNode || type == "e") return CellValue();
    const char* text = valueNode.child_value();
    if (type == "s") {
        auto index = ParseNumber(text);
        if (!index || *index < 0 ||
            static_cast<std::size_t>(*index) >= parts_.sharedStrings.size()) {
            Damaged("cell " + reference + " names a missing shared string");
        }
        return CellValue::FromText(parts_.sharedStrings[static_cast<std::size_t>(*index)]);
    }
    if (type == "str") return CellValue::FromText(DecodeXmlEscapes(text));
    if (type == "b")
        return CellValue::FromBool(std::strcmp(text, "1") == 0 || std::strcmp(text, "true") == 0);
    if (type == "d") {
        auto date = IsoDateValue(text);
        if (!date) Damaged("cell " + reference + " holds no date");
        return *date;
    }
    if (*text == '\0') return CellValue();
    return NumberValue(text, XmlPart::Attribute(cell, "s").as_int(0), reference);
}

CellValue XlsxSheetReader::NumberValue(const char* text, int style,
                                       const std::string& reference) const {
    auto number = CellValue::NumberFromText(text);
    if (!number) Damaged("cell " + reference + " holds no number");
    bool dateStyle = style >= 0 && static_cast<std::size_t>(style) < parts_.dateStyles.size() &&
                     parts_.dateStyles[static_cast<std::size_t>(style)];
    if (dateStyle) {
        if (auto date = SerialToCellDate(number->AsDouble(), parts_.date1904)) {
            return CellValue::FromDate(date->date, date->time);
        }
    }
    return *number;
}

}  // namespace platform::office
