#include "platform/office/XlsxStyles.h"

#include <map>
#include <string>

#include "platform/office/DateFormats.h"
#include "platform/office/XmlPart.h"

namespace platform::office {
namespace {

std::map<int, std::string> CustomFormatCodes(pugi::xml_node stylesRoot) {
    std::map<int, std::string> codes;
    for (pugi::xml_node format :
         XmlPart::Children(XmlPart::Child(stylesRoot, "numFmts"), "numFmt")) {
        codes[XmlPart::Attribute(format, "numFmtId").as_int(-1)] =
            XmlPart::Attribute(format, "formatCode").as_string();
    }
    return codes;
}

}  // namespace

std::vector<bool> DateCellFormats(pugi::xml_node stylesRoot) {
    const std::map<int, std::string> custom = CustomFormatCodes(stylesRoot);
    std::vector<bool> dates;
    for (pugi::xml_node format : XmlPart::Children(XmlPart::Child(stylesRoot, "cellXfs"), "xf")) {
        int id = XmlPart::Attribute(format, "numFmtId").as_int(0);
        auto code = custom.find(id);
        dates.push_back(code != custom.end() ? IsDateFormatCode(code->second)
                                             : IsBuiltInDateFormat(id));
    }
    return dates;
}

}  // namespace platform::office
