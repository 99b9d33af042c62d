#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qz {

class RuleFile;

// One where-used rule: a table of the company database and the column of it that holds an
// item number. The file and line say where the rule was written, for messages.
class DeleteRecordTable {
  public:
    std::string sName;
    std::string sField;
    std::string sourceFile;  // the version file's name, as the folder lists it
    int sourceLine = 0;      // line of the "table" element, from 1
};

// The rules of one version: the tables in file order; the key of the table at position i is
// DeleteApplication::TableKey(i) ("00000", "00001", ...).
using DeleteRecordTables = std::vector<DeleteRecordTable>;

// One application of the catalogue.
class DeleteRecordApplication {
  public:
    std::string sSelector;
    std::string sName;
    bool bCheck = true;

    // Version key (the version file's name up to its first period, letters as listed) -> its
    // tables, in the order the versions were added.
    const std::vector<std::pair<std::string, DeleteRecordTables>>& dVersion() const {
        return versions_;
    }
    // The tables of the version with this key, letters in any case (file names are matched as
    // the platform's file system matches them); nullptr when there is none.
    const DeleteRecordTables* Version(const std::string& key) const;
    // False (nothing added) when the key is already there (any case).
    bool AddVersion(const std::string& key, DeleteRecordTables tables);

  private:
    std::vector<std::pair<std::string, DeleteRecordTables>> versions_;
};

// The where-used rule catalogue, read from the rules folder: "Applications.XML" and one
// version file per application and version (selector, two digits, one letter, ".XML"). Files
// are read whole (at most kMaxFileBytes) with no DTD processed and no entity but the
// predefined ones expanded. Nothing here throws.
class DeleteApplication {
  public:
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr const char* kApplicationsFile = "Applications.XML";

    // The applications by selector, in the order first met; none after a failed load.
    const std::optional<std::vector<DeleteRecordApplication>>& dApplications() const {
        return applications_;
    }
    // Loads the catalogue from the folder; file names are matched in any letter case. A missing
    // folder or "Applications.XML" leaves the catalogue as it is. A rule file that is not
    // well-formed, too large, unreadable or no regular file (a folder, FIFO or device), or two
    // version files with the same key, fail the load: dApplications() is none and
    // LoadFailure() says which file (and line) failed.
    void LoadXML(const std::string& sDirectory);
    const std::string& LoadFailure() const { return failure_; }

    // The entry whose selector is exactly the application id; nullptr when none (or after a
    // failed load).
    const DeleteRecordApplication* Find(const std::string& applicationId) const;
    // The tables probed for an application at a version: nullptr when the application is not
    // catalogued, its check is off, or no version key equals the id followed by the version
    // (letters in any case).
    const DeleteRecordTables* CoveredTables(const std::string& applicationId,
                                            const std::string& version) const;

    // "00000" followed by the count, cut to its last five characters.
    static std::string TableKey(std::size_t count);
    // True for "true", "yes" or "y" in any letter case.
    static bool ParseBoolean(const std::string& text);
    // Whether the file name is a version file of the selector (letters in any case).
    static bool IsVersionFileName(const std::string& fileName, const std::string& selector);

  private:
    static const DeleteRecordApplication* Find(
        const std::vector<DeleteRecordApplication>& applications, const std::string& selector);
    static void ReadApplications(const RuleFile& file,
                                 std::vector<DeleteRecordApplication>& applications);
    static void ReadVersions(const std::string& folder, const std::vector<std::string>& names,
                             DeleteRecordApplication& application);

    std::optional<std::vector<DeleteRecordApplication>> applications_ =
        std::vector<DeleteRecordApplication>();
    std::string failure_;
};

}  // namespace qz
