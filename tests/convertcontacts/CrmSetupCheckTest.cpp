/*
 * Stores optional-field set-up rows with SQL and checks which message CheckCrmSetup returns for
 * them. The rows build up within the single test, so each expectation depends on the fields added
 * before it.
 */
#include <string>

#include "ConvertContactsFixture.h"
#include "screens/convertcontacts/CrmSetupCheck.h"

namespace convertcontactstest {

namespace {

class CrmSetupCheckTest : public CompanyFixture {
  protected:
    std::string Check(bool licensed = true) {
        std::unique_ptr<View> header = Open("MT0410");
        std::unique_ptr<View> details = Open("MT0405");
        // The header and detail views are composed with each other before the check receives them.
        header->Compose({details.get()});
        details->Compose({header.get()});
        return CheckCrmSetup(licensed, header.get(), details.get(), {"no default", "not inserted"});
    }
    void AddField(const std::string& field, int defaultSet, int required, int inserted) {
        Exec(
            "INSERT INTO MTOFD (SETUPID, OPTFIELD, DEFVALSET, REQUIRED, AUTOINSERT) VALUES (0, "
            "?, ?, ?, ?)",
            {field, defaultSet, required, inserted});
    }
};

TEST_F(CrmSetupCheckTest, RequiredFieldsNeedADefaultAndAutomaticInsertion) {
    EXPECT_EQ(Check(), "") << "no set-up record";
    Exec("INSERT INTO MTOFH (SETUPID, DESC) VALUES (0, 'Contacts')");
    AddField("A", 0, 0, 0);
    EXPECT_EQ(Check(), "") << "a field that is not required is not checked";
    AddField("B", 1, 1, 0);
    EXPECT_EQ(Check(), "not inserted");
    // AA sorts before B, so its missing default is reported although B, added earlier, still lacks
    // automatic insertion.
    AddField("AA", 0, 1, 1);
    EXPECT_EQ(Check(), "no default") << "the first required field in key order";
    EXPECT_EQ(Check(false), "") << "optional fields not licensed";
}

}  // namespace

}  // namespace convertcontactstest
