/*
 * Exercises user accounts in the system database through two interfaces: a UserRecords object that
 * answers with status codes, and free functions such as AddUser that throw PlatformError on
 * refusal. The tests work on the installation_ and SystemDb() that the ErpTest fixture supplies,
 * whose SYUSER table holds ADMIN, APPR and CLERK. Reading records needs a handle from usrOpen
 * first, while validation and the free functions do without one.
 */
#include <gtest/gtest.h>

#include "ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/UserRecords.h"
#include "platform/store/Statement.h"

namespace erptest {
namespace {

class UserRecordsTest : public ErpTest {};

TEST_F(UserRecordsTest, ValidateCodes) {
    {
        // The inner scope destroys this connection before UserRecords checks the changed account.
        store::Database db = SystemDb();
        SetUserActive(db, "APPR", false);
    }
    UserRecords users(installation_);
    // kPassword is taken to have 8 characters, so 56 blanks fill it to exactly 64; one more, as in
    // the 65-character case, is refused.
    struct Case {
        std::string id, password;
        short code;
    } cases[] = {
        {"CLERK", kPassword, kUsrOk},
        {"clerk   ", kPassword, kUsrOk},     // blank-padded buffer, any case
        {"CLERK", "secret-1", kUsrInvalid},  // passwords keep their case
        {"CLERK", std::string(kPassword) + std::string(64 - 8, ' '), kUsrOk},  // 64-byte buffer
        {"NOBODY", kPassword, kUsrInvalid},  // same answer as a wrong password
        {"APPR", kPassword, kUsrInactive},
        {"APPR", "wrong", kUsrInvalid},             // inactive is told only after the password
        {"CLERKXXXX", kPassword, kUsrBadArgument},  // 9 characters: refused, not cut
        {"CLERK", std::string(65, 'x'), kUsrBadArgument},
        {"", kPassword, kUsrBadArgument},
    };
    for (const Case& c : cases)
        EXPECT_EQ(users.usrValidate(0, c.id, c.password), c.code) << c.id << "/" << c.password;
}

TEST_F(UserRecordsTest, ReadsRecordsInOrder) {
    UserRecords users(installation_);
    UserRecordBuffer record{};
    EXPECT_EQ(users.usrGet(1, record), kUsrNotOpen);
    std::int32_t handle = 0;
    ASSERT_EQ(users.usrOpen(0, handle), kUsrOk);
    // No user is called B, so the greater-or-equal search passes ADMIN and APPR and stops at
    // CLERK.
    UserRecords::SetRecordUserID(record, "B");
    ASSERT_EQ(users.usrGetGE(handle, record), kUsrOk);
    EXPECT_EQ(UserRecords::RecordUserID(record), "CLERK");
    EXPECT_EQ(UserRecords::RecordName(record), "Order Clerk");
    // An exact read of ADMIN sets the position; the next reads give APPR, then CLERK, then not
    // found.
    UserRecords::SetRecordUserID(record, "ADMIN");
    ASSERT_EQ(users.usrGet(handle, record), kUsrOk);
    ASSERT_EQ(users.usrGetNext(handle, record), kUsrOk);
    EXPECT_EQ(UserRecords::RecordUserID(record), "APPR");
    ASSERT_EQ(users.usrGetNext(handle, record), kUsrOk);
    EXPECT_EQ(users.usrGetNext(handle, record), kUsrNotFound);
    UserRecords::SetRecordUserID(record, "NOBODY");
    EXPECT_EQ(users.usrGet(handle, record), kUsrNotFound);
    EXPECT_EQ(users.usrClose(handle), kUsrOk);
    EXPECT_EQ(users.usrClose(handle), kUsrNotOpen);
}

TEST_F(UserRecordsTest, PasswordsAreStoredAsArgon2idHashesOnly) {
    store::Database db = SystemDb();
    store::Statement query = db.Prepare("SELECT PWHASH FROM SYUSER WHERE USERID = 'CLERK'");
    ASSERT_TRUE(query.Step());
    const std::string hash = query.Column(0).ToText();
    // With start position 0, rfind can match only at the very front, so this is a prefix test.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(hash.find(kPassword), std::string::npos);
}

TEST_F(UserRecordsTest, AccountChangesRefuseBadInputAndChangeNothing) {
    store::Database db = SystemDb();
    EXPECT_THROW(AddUser(db, "TOOLONGID", "x", "pw"), PlatformError);
    EXPECT_THROW(AddUser(db, "NEW", "x", ""), PlatformError);
    EXPECT_THROW(AddUser(db, "CLERK", "again", "pw"), PlatformError);
    EXPECT_THROW(SetUserPassword(db, "NOBODY", "pw"), PlatformError);
    // Still ADMIN, APPR and CLERK: none of the refused calls left a row behind.
    store::Statement count = db.Prepare("SELECT COUNT(*) FROM SYUSER");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Column(0).ToInt64(), 3);
    SetUserPassword(db, "CLERK", "New-pass");
    EXPECT_EQ(CheckPassword(db, "CLERK", "New-pass"), PasswordCheck::Valid);
    EXPECT_EQ(CheckPassword(db, "CLERK", kPassword), PasswordCheck::Invalid);
}

}  // namespace
}  // namespace erptest
