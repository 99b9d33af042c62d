#include "platform/office/XlsxReader.h"

#include <map>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/office/FileSignature.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/XlsxSheetReader.h"
#include "platform/office/XlsxStyles.h"
#include "platform/office/XlsxText.h"
#include "platform/office/XmlPart.h"
#include "platform/office/ZipPackage.h"

namespace platform::office {
namespace {

struct Relationship {
    std::string type;
    std::string target;  // part name inside the package
};
using Relationships = std::map<std::string, Relationship>;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The part a relationship target names, seen from the part at `source`.
std::string ResolveTarget(const std::string& source, const std::string& target) {
    std::string joined = target;
    if (!target.starts_with('/')) joined = source.substr(0, source.rfind('/') + 1) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t slash = std::min(joined.find('/', start), joined.size());
        std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string part;
    for (const auto& segment : segments) part += (part.empty() ? "" : "/") + segment;
    return part;
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
std::string RelationshipsPart(const std::string& source) {
    std::size_t slash = source.rfind('/');
    std::string folder = slash == std::string::npos ? "" : source.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    return folder + "_rels/" + name + ".rels";
}

class PackageParts {
  public:
    PackageParts(const std::string& path, const WorkbookLimits& limits)
        : path_(path), zip_(path, limits) {}

    std::optional<std::string> Read(const std::string& part) const { return zip_.Read(part); }

    std::string ReadRequired(const std::string& part) const {
        auto text = zip_.Read(part);
        if (!text)
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path_,
                                         "the part " + part + " is missing");
        return *text;
    }

    Relationships RelationshipsOf(const std::string& source) const {
        Relationships found;
        auto text = zip_.Read(RelationshipsPart(source));
        if (!text) return found;
        XmlPart xml(std::move(*text), RelationshipsPart(source), path_);
        for (pugi::xml_node node : XmlPart::Children(xml.Root(), "Relationship")) {
            if (std::string_view(XmlPart::Attribute(node, "TargetMode").as_string()) == "External")
                continue;
            found[XmlPart::Attribute(node, "Id").as_string()] = {
                XmlPart::Attribute(node, "Type").as_string(),
                ResolveTarget(source, XmlPart::Attribute(node, "Target").as_string())};
        }
        return found;
    }

    // The first target of a relationship whose type ends in typeEnd, or "".
    static std::string TargetOfType(const Relationships& relationships, std::string_view typeEnd) {
        for (const auto& [id, relationship] : relationships) {
            if (EndsWith(relationship.type, typeEnd)) return relationship.target;
        }
        return {};
    }

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    ZipPackage zip_;
};

XlsxWorkbookParts SharedParts(const PackageParts& package, const Relationships& relationships,
                              pugi::xml_node workbookRoot, const WorkbookLimits& limits) {
    XlsxWorkbookParts parts;
    parts.path = package.Path();
    parts.limits = limits;
    std::string_view system =
        XmlPart::Attribute(XmlPart::Child(workbookRoot, "workbookPr"), "date1904").as_string();
    parts.date1904 = system == "1" || system == "true";
    std::string strings = PackageParts::TargetOfType(relationships, "/sharedStrings");
    if (!strings.empty()) {
        XmlPart xml(package.ReadRequired(strings), strings, package.Path());
        parts.sharedStrings = SharedStringTexts(xml.Root());
    }
    std::string styles = PackageParts::TargetOfType(relationships, "/styles");
    if (!styles.empty()) {
        XmlPart xml(package.ReadRequired(styles), styles, package.Path());
        parts.dateStyles = DateCellFormats(xml.Root());
        parts.cellFormats = CellFormats(xml.Root());
    }
    return parts;
}

void ReadSheets(const PackageParts& package, const Relationships& relationships,
                pugi::xml_node workbookRoot, const XlsxWorkbookParts& parts, Workbook& workbook) {
    std::size_t cellCount = 0;
    XlsxSheetReader reader(parts, &cellCount);
    for (pugi::xml_node entry :
         XmlPart::Children(XmlPart::Child(workbookRoot, "sheets"), "sheet")) {
        std::string name = XmlPart::Attribute(entry, "name").as_string();
        auto relationship = relationships.find(XmlPart::PrefixedAttribute(entry, "id").as_string());
        if (relationship == relationships.end()) {
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, package.Path(),
                                         "sheet '" + name + "' has no part");
        }
        if (!EndsWith(relationship->second.type, "/worksheet")) continue;
        XmlPart xml(package.ReadRequired(relationship->second.target), relationship->second.target,
                    package.Path());
        Worksheet* sheet = nullptr;
        if (!GuardedStep("Workbook", [&] { sheet = &workbook.AddSheet(name); })) {
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, package.Path(),
                                         "sheet name '" + name + "' is unusable");
        }
        reader.Read(xml.Root(), *sheet);
    }
}

}  // namespace

Workbook XlsxReader::Read(const std::string& path) const {
    RequireWorkbookContainer(path, FileKind::kZip, limits_);
    PackageParts package(path, limits_);
    std::string workbookPart =
        PackageParts::TargetOfType(package.RelationshipsOf(""), "/officeDocument");
    if (workbookPart.empty()) throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path);
    XmlPart workbookXml(package.ReadRequired(workbookPart), workbookPart, path);
    if (XmlPart::LocalName(workbookXml.Root().name()) != "workbook") {
        throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path);
    }
    Relationships relationships = package.RelationshipsOf(workbookPart);
    XlsxWorkbookParts parts = SharedParts(package, relationships, workbookXml.Root(), limits_);
    Workbook workbook;
    ReadSheets(package, relationships, workbookXml.Root(), parts, workbook);
    if (workbook.SheetCount() == 0)
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path, "no worksheet");
    return workbook;
}

}  // namespace platform::office
