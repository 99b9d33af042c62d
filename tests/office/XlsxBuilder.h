/*
 * Builds small .xlsx packages for tests and writes them as zip archives. A test fills an
 * XlsxParts, often starting from OneSheet, turns it into a list of ZipEntry with Entries or
 * EntriesWith, and hands that list to WriteZip. Since the list is plain data, a test can change,
 * drop, store or encrypt an entry before it is written. The XML fragments go in as given, without
 * escaping or checking, so malformed input reaches the reader unchanged.
 */
#pragma once

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One entry of a zip archive a test writes.
struct ZipEntry {
    std::string name;
    std::string content;
    bool store = false;    // no compression
    bool encrypt = false;  // AES-256 with a password
};

// Writes the entries as a zip archive at path.
inline void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    for (const auto& entry : entries) {
        // The final 0 leaves the buffer with the caller: libzip keeps a pointer to the content and
        // reads it at zip_close. The entries must therefore stay alive and unchanged until then,
        // which the reference parameter ensures for the length of this call.
        zip_source_t* source =
            zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("cannot add " + entry.name);
        auto at = static_cast<zip_uint64_t>(index);
        if (entry.store) zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
        if (entry.encrypt) zip_file_set_encryption(archive, at, ZIP_EM_AES_256, "secret");
    }
    // The archive is compressed, encrypted and written to disk at this point, so errors such as a
    // full disk show up here and not when an entry is added.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

// The parts of a small .xlsx package, written by hand so that a test controls every byte
// the reader sees: sheet data, shared strings, number formats, the date system, prefixes.
struct XlsxParts {
    struct Sheet {
        // Placed in an XML attribute as it stands, so characters such as & or a double quote must
        // come already escaped.
        std::string name;
        std::string sheetData;  // the XML inside <sheetData>
    };
    std::vector<Sheet> sheets;
    std::string sharedStrings;  // the <si> items; no part when empty
    std::string numFmts;        // the <numFmt> items
    std::string cellXfs;        // the <xf> items; no styles part when both are empty
    bool date1904 = false;
    // Give it with its colon, or leave it empty for the default namespace. Fragments such as
    // sheetData must carry the same prefix themselves, and "r:" is taken by the relationships
    // namespace.
    std::string prefix;  // namespace prefix of the spreadsheet elements, e.g. "x:"

    std::vector<ZipEntry> Entries() const {
        const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const std::string rel =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        // The colon is cut off for the declaration: "x:" gives xmlns:x="...", an empty prefix
        // gives xmlns="...".
        const std::string xmlns =
            prefix.empty() ? " xmlns=\"" + ns + "\""
                           : " xmlns:" + prefix.substr(0, prefix.size() - 1) + "=\"" + ns + "\"";
        std::vector<ZipEntry> entries;
        // No part types are declared here; the parts are tied together by the relationships alone.
        entries.push_back(
            {"[Content_Types].xml",
             "<?xml version=\"1.0\"?><Types "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
        entries.push_back({"_rels/.rels",
                           "<?xml version=\"1.0\"?><Relationships "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"" +
                               rel +
                               "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
        std::string workbook =
            "<?xml version=\"1.0\"?><" + prefix + "workbook" + xmlns + " xmlns:r=\"" + rel + "\">";
        workbook += "<" + prefix + "workbookPr date1904=\"" + (date1904 ? "1" : "0") + "\"/><" +
                    prefix + "sheets>";
        std::string rels =
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        // The id joins the two sides: the first sheet is listed in the workbook with r:id
        // "rIdSheet1", and the relationship of that id leads to worksheets/sheet1.xml. That target
        // is relative to xl/, so the entry itself is named xl/worksheets/sheet1.xml.
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            std::string id = "rIdSheet" + std::to_string(i + 1);
            std::string part = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
            workbook += "<" + prefix + "sheet name=\"" + sheets[i].name + "\" sheetId=\"" +
                        std::to_string(i + 1) + "\" r:id=\"" + id + "\"/>";
            rels += "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/worksheet\" Target=\"" +
                    part + "\"/>";
            entries.push_back({"xl/" + part, "<?xml version=\"1.0\"?><" + prefix + "worksheet" +
                                                 xmlns + "><" + prefix + "sheetData>" +
                                                 sheets[i].sheetData + "</" + prefix +
                                                 "sheetData></" + prefix + "worksheet>"});
        }
        workbook += "</" + prefix + "sheets></" + prefix + "workbook>";
        if (!sharedStrings.empty()) {
            rels += "<Relationship Id=\"rIdStrings\" Type=\"" + rel +
                    "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
            entries.push_back({"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><" + prefix + "sst" +
                                                           xmlns + ">" + sharedStrings + "</" +
                                                           prefix + "sst>"});
        }
        if (!numFmts.empty() || !cellXfs.empty()) {
            // This target starts at the package root, unlike the relative ones above, so a reader
            // has to resolve both forms.
            rels += "<Relationship Id=\"rIdStyles\" Type=\"" + rel +
                    "/styles\" Target=\"/xl/styles.xml\"/>";
            entries.push_back({"xl/styles.xml", "<?xml version=\"1.0\"?><" + prefix + "styleSheet" +
                                                    xmlns + "><" + prefix + "numFmts>" + numFmts +
                                                    "</" + prefix + "numFmts><" + prefix +
                                                    "cellXfs>" + cellXfs + "</" + prefix +
                                                    "cellXfs></" + prefix + "styleSheet>"});
        }
        // The workbook and its relationships are added last because the steps above were still
        // appending to both strings.
        rels += "</Relationships>";
        entries.push_back({"xl/workbook.xml", workbook});
        entries.push_back({"xl/_rels/workbook.xml.rels", rels});
        return entries;
    }

    // The same parts with one entry's content replaced, or removed when content is empty.
    std::vector<ZipEntry> EntriesWith(const std::string& name, const std::string& content) const {
        std::vector<ZipEntry> entries;
        for (auto& entry : Entries()) {
            if (entry.name != name)
                entries.push_back(entry);
            else if (!content.empty())
                entries.push_back({name, content});
        }
        return entries;
    }
};

// A workbook of one sheet "Sheet1" holding the given sheet data.
inline XlsxParts OneSheet(std::string sheetData) {
    XlsxParts parts;
    parts.sheets.push_back({"Sheet1", std::move(sheetData)});
    return parts;
}
