/*
 * Checks how a folder of XML rule files becomes a catalogue in memory. The tests write small files
 * into a scratch folder, load it and then query the result by selector and version. The
 * applications file decides which version files matter, so most tests write it first and add files
 * named by selector and version. Two results must stay apart: a folder with no applications file
 * gives a list that is present but empty, while a file that cannot be read or parsed gives no list
 * at all and a failure text.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deleteitems/DeleteItemsCoreFixture.h"

namespace qz::testing {
namespace {

class RuleCatalogueTest : public ::testing::Test {
  protected:
    // Reads the folder as it is at the moment of the call, so a test must write all its files
    // first.
    DeleteApplication Load() {
        DeleteApplication rules;
        rules.LoadXML(dir.Path().string());
        return rules;
    }
    // Dereferences the optional list unchecked: assert has_value() before calling this, since a
    // failed load leaves no list to walk.
    std::vector<std::string> Selectors(const DeleteApplication& rules) {
        std::vector<std::string> selectors;
        for (const auto& application : *rules.dApplications()) {
            selectors.push_back(application.sSelector);
        }
        return selectors;
    }

    testsupport::ScratchFolder dir;
};

TEST_F(RuleCatalogueTest, AMissingApplicationsFileGivesAnEmptyCatalogue) {
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value());
    EXPECT_TRUE(rules.dApplications()->empty());
    // Loads a second time into the same object, now from a folder that does not exist; that too
    // must count as no rules, not as a failure.
    rules.LoadXML((dir / "no such folder").string());
    EXPECT_TRUE(rules.dApplications().has_value());
}

TEST_F(RuleCatalogueTest, ReadsEntriesWithElementNamesInAnyCase) {
    // Of the four children of the root only two become entries: "other" is not an application
    // element, and the third has a name but no selector to be found by.
    WriteRuleFile(dir.Path(), "Applications.XML",
                  "<x><Application><SELECTOR>OE</SELECTOR><Name>Order Entry</Name></Application>"
                  "<other><selector>XX</selector></other>"
                  "<application><name>no selector</name></application>"
                  "<APPLICATION><selector>PM</selector><CHECK>Yes</CHECK></APPLICATION></x>");
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value());
    EXPECT_EQ(Selectors(rules), (std::vector<std::string>{"OE", "PM"}));
    EXPECT_EQ(rules.Find("OE")->sName, "Order Entry");
    // OE has no check element, so this pins the default: an application is checked unless its file
    // says otherwise.
    EXPECT_TRUE(rules.Find("OE")->bCheck);
    // Element names ignore letter case, but the selector passed to Find does not.
    EXPECT_EQ(rules.Find("oe"), nullptr);
}

TEST_F(RuleCatalogueTest, CheckTextsMeanYesOnlyForTrueYesAndY) {
    struct Case {
        const char* text;
        bool check;
    };
    // Letter case is ignored, and any text outside the three words means no, even "1". Empty text
    // is also no, which differs from leaving the element out: that leaves the check on.
    for (const Case& c : std::vector<Case>{{"true", true},
                                           {"YES", true},
                                           {"y", true},
                                           {"1", false},
                                           {"on", false},
                                           {"no", false},
                                           {"", false}}) {
        EXPECT_EQ(DeleteApplication::ParseBoolean(c.text), c.check) << c.text;
    }
}

TEST_F(RuleCatalogueTest, ASecondEntryWithTheSameSelectorJoinsTheFirst) {
    // The repeated selector must not add a second entry. The later values replace the earlier
    // ones, so First becomes Second and the check goes from its default of yes to no.
    WriteRuleFile(dir.Path(), "Applications.XML",
                  "<a><application><selector>OE</selector><name>First</name></application>"
                  "<application><name>Lost</name><selector>OE</selector><name>Second</name>"
                  "<check>no</check></application></a>");
    DeleteApplication rules = Load();
    ASSERT_EQ(rules.dApplications()->size(), 1u);
    EXPECT_EQ(rules.Find("OE")->sName, "Second");
    EXPECT_FALSE(rules.Find("OE")->bCheck);
}

TEST_F(RuleCatalogueTest, VersionFilesGiveTablesInFileOrderTwoLevelsDown) {
    WriteRuleFile(dir.Path(), "Applications.XML", ApplicationsFile({"OE", "PM"}));
    // Only tables exactly two levels below the root count. TOP is one level down and DEEP is
    // three, so both are left out, and the three inside "g" remain, even those lacking a name or a
    // field.
    WriteRuleFile(dir.Path(), "OE61A.XML",
                  "<rules>\n<table><name>TOP</name><field>X</field></table>\n<g>\n"
                  "<TABLE><NAME>OEORDD</NAME><FIELD>ITEM</FIELD></TABLE>\n"
                  "<table><name>OESHID</name></table>\n<table><field>ITEM</field></table>\n"
                  "<deeper><table><name>DEEP</name><field>X</field></table></deeper>\n</g>\n"
                  "</rules>");
    WriteRuleFile(dir.Path(), "oe62b.xml", VersionFile({}));
    // Neither this name nor the next is a selector followed by a three-character version: one has
    // an extra part before the extension, the other is a character short. That leaves two versions
    // for OE.
    WriteRuleFile(dir.Path(), "OE61A.BAK.XML", VersionFile({{"BAK", "X"}}));
    WriteRuleFile(dir.Path(), "OE6A.XML", VersionFile({{"SHORT", "X"}}));
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value());
    const DeleteRecordApplication* oe = rules.Find("OE");
    ASSERT_EQ(oe->dVersion().size(), 2u);
    EXPECT_EQ(oe->dVersion()[0].first, "OE61A");
    // The version key keeps the letter case of the file name, so Version is asked for "oe62b"
    // here.
    EXPECT_EQ(oe->dVersion()[1].first, "oe62b");
    const DeleteRecordTables& tables = *oe->Version("OE61A");
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].sName, "OEORDD");
    EXPECT_EQ(tables[0].sField, "ITEM");
    EXPECT_EQ(tables[0].sourceFile, "OE61A.XML");
    // Counted from 1 in the XML text: rules, TOP and g take the first three lines, so OEORDD
    // stands on the fourth.
    EXPECT_EQ(tables[0].sourceLine, 4);
    EXPECT_EQ(tables[1].sField, "");
    EXPECT_EQ(tables[2].sName, "");
    // The key is always five digits: short numbers are filled with zeros on the left, and of
    // longer ones only the last five digits stay.
    EXPECT_EQ(DeleteApplication::TableKey(2), "00002");
    EXPECT_EQ(DeleteApplication::TableKey(123456), "23456");
    // File names are matched in any letter case: a version file named in lower case covers
    // its version.
    EXPECT_EQ(rules.CoveredTables("OE", "62B"), oe->Version("oe62b"));
    // The comparison before this would also hold if both sides were null, so the pointer is
    // checked on its own.
    EXPECT_NE(rules.CoveredTables("OE", "62B"), nullptr);
    // Compares addresses: CoveredTables hands out the catalogue's own tables, not a copy, so the
    // result must not outlive the catalogue.
    EXPECT_EQ(rules.CoveredTables("OE", "61a"), &tables);
    EXPECT_TRUE(rules.Find("PM")->dVersion().empty());
}

TEST_F(RuleCatalogueTest, AnApplicationNotCheckedLoadsNoVersionAndCoversNothing) {
    WriteRuleFile(dir.Path(), "Applications.XML",
                  "<a><application><selector>AR</selector><check>no</check></application></a>");
    // This text would fail the load if it were parsed. The load succeeding shows that the version
    // files of an unchecked application are not parsed.
    WriteRuleFile(dir.Path(), "AR61A.XML", "not XML at all");
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value());
    EXPECT_TRUE(rules.Find("AR")->dVersion().empty());
    EXPECT_EQ(rules.CoveredTables("AR", "61A"), nullptr);
}

TEST_F(RuleCatalogueTest, ABadFileFailsTheLoadNamingFileAndLine) {
    struct Case {
        const char* what;
        const char* applications;
        const char* versionName;
        std::string version;
        const char* failure;
    };
    // Well-formed XML whose padding alone equals the cap, so the surrounding tags push it over and
    // only its size can fail it.
    const std::string oversize =
        "<r><g>" + std::string(DeleteApplication::kMaxFileBytes, ' ') + "</g></r>";
    for (const Case& c : std::vector<Case>{
             {"malformed version file", "<a><application><selector>OE</selector></application></a>",
              "OE61A.XML", "<rules>\n<g>\n<table><name>X</name></g>\n</rules>",
              "OE61A.XML line 3: not well-formed XML"},
             {"malformed applications file", "<a>\n<application>\n</a>", nullptr, "",
              "Applications.XML line 3: not well-formed XML"},
             {"version file over the cap",
              "<a><application><selector>OE</selector></application></a>", "OE61A.XML", oversize,
              "OE61A.XML: the file is larger than"},
         }) {
        // A fresh folder for each case keeps the files of one case from deciding the next.
        testsupport::ScratchFolder folder;
        WriteRuleFile(folder.Path(), "Applications.XML", c.applications);
        if (c.versionName != nullptr) WriteRuleFile(folder.Path(), c.versionName, c.version);
        DeleteApplication rules;
        rules.LoadXML(folder.Path().string());
        // One bad version file withdraws the whole catalogue, not just its own version, so no
        // deletion can run on half the rules.
        EXPECT_FALSE(rules.dApplications().has_value()) << c.what;
        EXPECT_NE(rules.LoadFailure().find(c.failure), std::string::npos)
            << c.what << ": " << rules.LoadFailure();
        // Asking a failed catalogue must give null rather than dereference the absent list.
        EXPECT_EQ(rules.CoveredTables("OE", "61A"), nullptr) << c.what;
    }
}

TEST_F(RuleCatalogueTest, AnApplicationsFileNamedInAnyCaseIsRead) {
    WriteRuleFile(dir.Path(), "applications.xml", ApplicationsFile({"OE"}));
    WriteRuleFile(dir.Path(), "oe61a.xml", VersionFile({{"OEORDD", "ITEM"}}));
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value()) << rules.LoadFailure();
    // Has to be an ASSERT, because the next statement dereferences the pointer.
    ASSERT_NE(rules.CoveredTables("OE", "61A"), nullptr);
    EXPECT_EQ(rules.CoveredTables("OE", "61A")->front().sName, "OEORDD");
}

// A folder, a FIFO or a device named as a rule file is refused as unreadable, never opened
// (a FIFO without a writer would keep the read waiting for ever).
TEST_F(RuleCatalogueTest, ARuleFileThatIsNoRegularFileFailsTheLoad) {
    struct Case {
        const char* name;
        const char* kind;
    };
    for (const Case& c : std::vector<Case>{{"Applications.XML", "fifo"},
                                           {"Applications.XML", "folder"},
                                           {"OE61A.XML", "fifo"},
                                           {"OE61A.XML", "folder"},
                                           {"OE61A.XML", "device"}}) {
        testsupport::ScratchFolder folder;
        const std::filesystem::path path = folder.Path() / c.name;
        // When the odd file is a version file, a proper applications file listing OE is needed, or
        // the load would never look for OE61A.XML.
        if (std::string(c.name) != "Applications.XML")
            WriteRuleFile(folder.Path(), "Applications.XML", ApplicationsFile({"OE"}));
        if (std::string(c.kind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (std::string(c.kind) == "folder") std::filesystem::create_directory(path);
        // The link leads to a device that never reaches end of file, so the kind must be judged by
        // the link's target and before any read.
        if (std::string(c.kind) == "device") std::filesystem::create_symlink("/dev/zero", path);
        DeleteApplication rules;
        rules.LoadXML(folder.Path().string());
        EXPECT_FALSE(rules.dApplications().has_value()) << c.name << " " << c.kind;
        EXPECT_EQ(rules.LoadFailure(), std::string(c.name) + ": the file cannot be read.")
            << c.kind;
    }
}

TEST_F(RuleCatalogueTest, ADoctypeAndItsEntitiesAreNotProcessed) {
    WriteRuleFile(dir.Path(), "Applications.XML",
                  "<!DOCTYPE a [<!ENTITY sel SYSTEM \"file:///etc/passwd\">"
                  "<!ENTITY oe \"OE\">]>"
                  "<a><application><selector>&oe;</selector><name>&sel;</name></application>"
                  "<application><selector>IC</selector></application></a>");
    DeleteApplication rules = Load();
    ASSERT_TRUE(rules.dApplications().has_value());
    for (const auto& application : *rules.dApplications()) {
        EXPECT_EQ(application.sName.find("root"), std::string::npos);
    }
    // The entity is not replaced by its text, so no entry called OE appears. The plain IC entry
    // after it still loads, which shows that a DOCTYPE does not fail the file.
    EXPECT_EQ(rules.Find("OE"), nullptr);
    EXPECT_NE(rules.Find("IC"), nullptr);
}

}  // namespace
}  // namespace qz::testing
