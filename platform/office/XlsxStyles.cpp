/*
 * Resolves the cell formats of a styles part in two ways: as number format codes with alignment,
 * and as flags telling which of them show dates. Both functions walk the xf elements of cellXfs in
 * document order and push one entry for each, so one index addresses the same format in either
 * result. Both gather the workbook's own numFmt codes first and let them take precedence over the
 * built-in ids. They differ in the fallback: CellFormats looks in the table here, DateCellFormats
 * asks IsBuiltInDateFormat.
 */
#include "platform/office/XlsxStyles.h"

#include <map>
#include <string>
#include <string_view>

#include "platform/office/DateFormats.h"
#include "platform/office/XmlPart.h"

namespace platform::office {
namespace {

std::map<int, std::string> CustomFormatCodes(pugi::xml_node stylesRoot) {
    std::map<int, std::string> codes;
    for (pugi::xml_node format :
         XmlPart::Children(XmlPart::Child(stylesRoot, "numFmts"), "numFmt")) {
        // A numFmt without an id attribute is filed under -1, and when an id is repeated the last
        // code stays.
        codes[XmlPart::Attribute(format, "numFmtId").as_int(-1)] =
            XmlPart::Attribute(format, "formatCode").as_string();
    }
    return codes;
}

const std::map<int, std::string> kBuiltInCodes = {{1, "0"},
                                                  {2, "0.00"},
                                                  {3, "#,##0"},
                                                  {4, "#,##0.00"},
                                                  {9, "0%"},
                                                  {10, "0.00%"},
                                                  {11, "0.00E+00"},
                                                  {14, "m/d/yyyy"},
                                                  {18, "h:mm AM/PM"},
                                                  {19, "h:mm:ss AM/PM"},
                                                  {20, "h:mm"},
                                                  {21, "h:mm:ss"},
                                                  {22, "m/d/yyyy h:mm"},
                                                  {49, "@"}};

HorizontalAlign AlignOf(pugi::xml_node format) {
    const std::string_view horizontal =
        XmlPart::Attribute(XmlPart::Child(format, "alignment"), "horizontal").as_string();
    if (horizontal == "left") return HorizontalAlign::kLeft;
    if (horizontal == "center") return HorizontalAlign::kCenter;
    if (horizontal == "right") return HorizontalAlign::kRight;
    return HorizontalAlign::kGeneral;
}

}  // namespace

std::vector<CellFormat> CellFormats(pugi::xml_node stylesRoot) {
    const std::map<int, std::string> custom = CustomFormatCodes(stylesRoot);
    std::vector<CellFormat> formats;
    for (pugi::xml_node format : XmlPart::Children(XmlPart::Child(stylesRoot, "cellXfs"), "xf")) {
        const int id = XmlPart::Attribute(format, "numFmtId").as_int(0);
        // The workbook's own code wins even for an id the table holds: if numFmt 14 is declared as
        // "dd.mm.yyyy", that is the result and not "m/d/yyyy". An id found in neither map, such as
        // 0, gives an empty code.
        const auto& codes = custom.count(id) != 0 ? custom : kBuiltInCodes;
        const auto code = codes.find(id);
        formats.push_back(
            CellFormat{code != codes.end() ? code->second : std::string{}, AlignOf(format)});
    }
    return formats;
}

std::vector<bool> DateCellFormats(pugi::xml_node stylesRoot) {
    const std::map<int, std::string> custom = CustomFormatCodes(stylesRoot);
    std::vector<bool> dates;
    for (pugi::xml_node format : XmlPart::Children(XmlPart::Child(stylesRoot, "cellXfs"), "xf")) {
        int id = XmlPart::Attribute(format, "numFmtId").as_int(0);
        auto code = custom.find(id);
        // A declared code is judged by its text alone; the id counts only when the workbook
        // declares no code for it.
        dates.push_back(code != custom.end() ? IsDateFormatCode(code->second)
                                             : IsBuiltInDateFormat(id));
    }
    return dates;
}

}  // namespace platform::office
