/*
 * Loads a catalogue of table rules from a folder of XML files and answers which tables apply to an
 * application id and version. LoadXML reads the applications file first, since its entries decide
 * which selectors are checked, and then picks the version files of those selectors out of the same
 * folder listing. It works on a copy that replaces applications_ only once everything has been
 * read. A failed load drops the catalogue and keeps the reason in failure_, after which the
 * lookups return null.
 */
#include "screens/deleteitems/DeleteApplication.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/Text.h"
#include "screens/deleteitems/RuleFile.h"
#include "support/GlobalsPaths.h"

namespace qz {

namespace {

// A load failure: what failed, for the caller to report.
struct LoadFailed {
    std::string what;
};

// The tables of one version file: every "table" element two levels below the top-level
// element.
DeleteRecordTables ReadVersionFile(const std::string& path, std::size_t maxBytes) {
    RuleFile file(path, maxBytes);
    if (!file.Parsed()) throw LoadFailed{file.Failure()};
    DeleteRecordTables tables;
    // Only the file name, without its folder, is kept as the source of a rule.
    std::string name = std::filesystem::path(path).filename().string();
    for (pugi::xml_node group : file.Root().children()) {
        for (pugi::xml_node table : group.children()) {
            // The name of the enclosing group is not checked; other elements at this level are
            // skipped.
            if (!RuleFile::NameIs(table, "table")) continue;
            DeleteRecordTable rule;
            rule.sName = RuleFile::ChildText(table, "name");
            rule.sField = RuleFile::ChildText(table, "field");
            rule.sourceFile = name;
            rule.sourceLine = file.LineOf(table);
            tables.push_back(std::move(rule));
        }
    }
    return tables;
}

// The names the folder lists, of any kind, sorted, so that versions are met in the same order
// everywhere. A rule file that is no regular file is refused when it is read.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // A listing that breaks off midway is refused too, because a partial list would silently lose
    // version files.
    if (error) throw LoadFailed{"the rules folder cannot be listed: " + error.message()};
    std::sort(names.begin(), names.end());
    return names;
}

// The listed name that is the applications file, letters in any case as the platform's file
// system matches them (the exact spelling first); empty when there is none.
std::string ApplicationsFileName(const std::vector<std::string>& names, const std::string& file) {
    if (std::find(names.begin(), names.end(), file) != names.end()) return file;
    // If several spellings differ only in case, the first in sorted order wins.
    for (const std::string& name : names) {
        if (platform::EqualsNoCase(name, file)) return name;
    }
    return {};
}

// Gives write access to the entry. The reference points into the vector, so it holds only until
// the next entry is added.
DeleteRecordApplication& EntryFor(std::vector<DeleteRecordApplication>& applications,
                                  const std::string& selector) {
    for (DeleteRecordApplication& application : applications) {
        if (application.sSelector == selector) return application;
    }
    throw LoadFailed{"no entry for " + selector};
}

}  // namespace

// Matches in any letter case. The pointer leads into versions_, so it must not be used after this
// entry is gone.
const DeleteRecordTables* DeleteRecordApplication::Version(const std::string& key) const {
    for (const auto& [versionKey, tables] : versions_) {
        if (platform::EqualsNoCase(versionKey, key)) return &tables;
    }
    return nullptr;
}

bool DeleteRecordApplication::AddVersion(const std::string& key, DeleteRecordTables tables) {
    // Keys that differ only in case are duplicates: with "OE66A" present, "oe66a" is refused and
    // the first tables stay.
    if (Version(key) != nullptr) return false;
    versions_.emplace_back(key, std::move(tables));
    return true;
}

void DeleteApplication::LoadXML(const std::string& sDirectory) {
    std::error_code error;
    // A missing folder, like a missing applications file below, is no failure: the method returns
    // with the catalogue and failure_ unchanged.
    if (!std::filesystem::exists(sDirectory, error)) return;
    try {
        std::vector<std::string> names = FileNames(sDirectory);
        const std::string applicationsName = ApplicationsFileName(names, kApplicationsFile);
        if (applicationsName.empty()) return;
        RuleFile file(Globals::JoinPath(sDirectory, applicationsName), kMaxFileBytes);
        if (!file.Parsed()) throw LoadFailed{file.Failure()};
        // Starts from the entries already loaded, so another folder adds to them; version keys
        // they hold count in the duplicate test as well.
        std::vector<DeleteRecordApplication> applications =
            applications_.value_or(std::vector<DeleteRecordApplication>());
        ReadApplications(file, applications);
        // Runs after all applications are read, because a "check" element may follow its selector
        // and bCheck is final only then.
        for (DeleteRecordApplication& application : applications) {
            if (application.bCheck) ReadVersions(sDirectory, names, application);
        }
        applications_ = std::move(applications);
        failure_.clear();
    } catch (const LoadFailed& failed) {
        // LoadFailed does not derive from std::exception and needs its own handler. Both handlers
        // also discard the catalogue of an earlier load, so old rules are not applied after a
        // failed one.
        applications_.reset();
        failure_ = failed.what;
    } catch (const std::exception& failed) {
        applications_.reset();
        failure_ = failed.what();
    }
}

void DeleteApplication::ReadApplications(const RuleFile& file,
                                         std::vector<DeleteRecordApplication>& applications) {
    for (pugi::xml_node element : file.Root().children()) {
        if (!RuleFile::NameIs(element, "application")) continue;
        // Collects the name and check given ahead of the first selector. A new selector starts as
        // a copy of the current entry, and later children change that selector alone: with name,
        // selector X, selector Y, check, both get the name but only Y gets the check.
        DeleteRecordApplication fresh;
        DeleteRecordApplication* current = &fresh;
        for (pugi::xml_node child : element.children()) {
            if (RuleFile::NameIs(child, "selector")) {
                std::string selector = child.text().get();
                if (Find(applications, selector) == nullptr) {
                    // Copied before push_back, since current may point into the vector and growing
                    // it can move the entries. For the same reason current is looked up again
                    // afterwards.
                    DeleteRecordApplication entry = *current;
                    entry.sSelector = selector;
                    applications.push_back(std::move(entry));
                }
                current = &EntryFor(applications, selector);
            } else if (RuleFile::NameIs(child, "name")) {
                current->sName = child.text().get();
            } else if (RuleFile::NameIs(child, "check")) {
                // Text that ParseBoolean does not recognise switches the check off.
                current->bCheck = ParseBoolean(child.text().get());
            }
        }
    }
}

void DeleteApplication::ReadVersions(const std::string& folder,
                                     const std::vector<std::string>& names,
                                     DeleteRecordApplication& application) {
    for (const std::string& name : names) {
        if (!IsVersionFileName(name, application.sSelector)) continue;
        DeleteRecordTables tables = ReadVersionFile(Globals::JoinPath(folder, name), kMaxFileBytes);
        // The key is the name up to its first dot, in the file's own letter case: "OE66A.xml"
        // gives "OE66A".
        std::string key = name.substr(0, name.find('.'));
        if (!application.AddVersion(key, std::move(tables))) {
            // Two files for one version stop the whole load, so neither is chosen by chance.
            throw LoadFailed{name + ": a second version file with the key " + key + "."};
        }
    }
}

const DeleteRecordApplication* DeleteApplication::Find(
    const std::vector<DeleteRecordApplication>& applications, const std::string& selector) {
    for (const DeleteRecordApplication& application : applications) {
        if (application.sSelector == selector) return &application;
    }
    return nullptr;
}

// The comparison is exact, so the id must be spelled as the catalogue's selector. Null also stands
// for a catalogue that is not loaded.
const DeleteRecordApplication* DeleteApplication::Find(const std::string& applicationId) const {
    return applications_ ? Find(*applications_, applicationId) : nullptr;
}

// Null covers an unknown application, one whose check is off and a version without a file. A
// version file without tables gives an empty list instead.
const DeleteRecordTables* DeleteApplication::CoveredTables(const std::string& applicationId,
                                                           const std::string& version) const {
    const DeleteRecordApplication* application = Find(applicationId);
    if (application == nullptr || !application->bCheck) return nullptr;
    return application->Version(platform::AsciiUpper(applicationId) +
                                platform::AsciiUpper(version));
}

std::string DeleteApplication::TableKey(std::size_t count) {
    // Pads to five digits by keeping the last five characters: 42 becomes "0000042" and then
    // "00042". Keys are distinct up to 99999, as 123456 would give "23456".
    std::string key = "00000" + std::to_string(count);
    return key.substr(key.size() - 5);
}

bool DeleteApplication::ParseBoolean(const std::string& text) {
    std::string lower = platform::AsciiLower(text);
    // Blanks are not trimmed, and other text, "1" included, counts as false.
    return lower == "true" || lower == "yes" || lower == "y";
}

bool DeleteApplication::IsVersionFileName(const std::string& fileName,
                                          const std::string& selector) {
    std::string name = platform::AsciiUpper(fileName);
    std::string prefix = platform::AsciiUpper(selector);
    // Seven characters follow the selector: two digits, a letter and ".XML". "OE66A.xml" has 2 + 7
    // = 9 and fits, "OE66.xml" has 8 and does not. The length test comes first because it keeps
    // the indexes used below within the name.
    if (name.size() != prefix.size() + 7 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(name[prefix.size() + i]); };
    return std::isdigit(at(0)) && std::isdigit(at(1)) && at(2) >= 'A' && at(2) <= 'Z' &&
           name.compare(prefix.size() + 3, 4, ".XML") == 0;
}

}  // namespace qz
