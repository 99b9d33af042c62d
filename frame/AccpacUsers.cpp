/*
 * Checks user passwords and walks the platform's user records through a single record buffer.
 * Validate works without an open handle, whereas the reads need a successful OPEN_ first and share
 * Read, which lets the platform fill record_. UserID and Name decode that buffer, and SetUserID
 * and SetName change the buffer alone, not the stored record. Validate and Read leave their
 * outcome in lastError_.
 */
#include "frame/AccpacUsers.h"

#include <algorithm>

#include "frame/AccpacPaths.h"
#include "frame/PasswordComplexity.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/Session.h"
#include "platform/os/Registry.h"
#include "platform/os/TextCase.h"
#include "support/IniFile.h"

namespace qz {

namespace erp = platform::erp;

namespace {

constexpr std::uint8_t kRecordLength = 85;
constexpr std::int16_t kBadArgument = erp::kUsrBadArgument;
constexpr std::int16_t kFailed = erp::kUsrFailed;

std::string TrimmedRight(const std::string& text) {
    return std::string(platform::TrimRight(text, platform::kSpaces));
}

}  // namespace

// The members are initialised in the order of their declaration, so installation_ is copied before
// records_ takes the argument by move. Declaring them the other way round would copy from a
// moved-from object.
AccpacUsers::AccpacUsers(erp::Installation installation)
    : installation_(installation), records_(std::move(installation)) {}

AccpacUsers::~AccpacUsers() {
    platform::GuardedStep("AccpacUsers", [&] { CLOSE_(); });
}

bool AccpacUsers::Validate(const std::string& sUserID, const std::string& sPassword) {
    if (sUserID.size() > kUserIdSize) {
        lastError_ = kBadArgument;
        return false;
    }
    bool asTyped = false;
    // Without the version it is unknown whether the password must be upper-cased, so the pair is
    // not submitted at all.
    if (!platform::GuardedStep("AccpacUsers",
                               [&] { asTyped = SupportsIncreasedPasswordComplexity(); })) {
        lastError_ = kFailed;
        return false;
    }
    lastError_ =
        records_.usrValidate(0, sUserID, asTyped ? sPassword : platform::os::AsciiUpper(sPassword));
    return lastError_ == erp::kUsrOk;
}

bool AccpacUsers::SupportsIncreasedPasswordComplexity() const {
    erp::Session scratch(installation_);
    scratch.Init("", "QZ", "QZ6299", "61A");
    const auto version = scratch.GetSystemVersion();
    return IncreasedPasswordComplexity(version.major, version.minor, ProductUpdate());
}

std::string AccpacUsers::ProductUpdate() const {
    std::string update;
    // A failure in this step leaves the update empty and the complexity decision goes on with
    // that, while a failure of the scratch session's calls reaches the caller.
    platform::GuardedStep("AccpacUsers", [&] {
        platform::os::Registry registry(
            platform::os::Registry::InstallationFile(installation_.Root()));
        const AccpacPaths paths(&registry);
        IniFile ini;
        ini.Path = paths.PlatformIniPath();
        ini.Section = "General";
        ini.key = "ProductUpdate";
        update = std::string(platform::os::TrimBlanks(ini.Value()));
    });
    return update;
}

bool AccpacUsers::OPEN_() {
    // Opening twice keeps the first handle and leaves lastError_ as it was.
    if (isOpen_) return true;
    lastError_ = records_.usrOpen(0, handle_);
    isOpen_ = lastError_ == erp::kUsrOk;
    return isOpen_;
}

void AccpacUsers::CLOSE_() {
    if (!isOpen_) return;
    records_.usrClose(handle_);
    isOpen_ = false;
}

bool AccpacUsers::Read(Routine routine) {
    if (!isOpen_) {
        lastError_ = erp::kUsrNotOpen;
        return false;
    }
    // These two bytes are set anew before each call. The rest of the buffer stays, so an id put
    // there by SetUserID is where GetGE starts.
    record_[0] = kRecordLength;
    record_[1] = 0;
    lastError_ = (records_.*routine)(handle_, record_);
    return lastError_ == erp::kUsrOk;
}

bool AccpacUsers::Get_() { return Read(&erp::UserRecords::usrGet); }

bool AccpacUsers::GetGE() { return Read(&erp::UserRecords::usrGetGE); }

bool AccpacUsers::GetNext() { return Read(&erp::UserRecords::usrGetNext); }

std::string AccpacUsers::UserID() const {
    return TrimmedRight(erp::UserRecords::RecordUserID(record_));
}

bool AccpacUsers::SetUserID(const std::string& userId) {
    if (userId.size() > kUserIdSize) return false;
    erp::UserRecords::SetRecordUserID(record_, userId);
    return true;
}

std::string AccpacUsers::Name() const {
    const std::string name = TrimmedRight(erp::UserRecords::RecordName(record_));
    return name.empty() ? UserID() : name;
}

void AccpacUsers::SetName(const std::string& name) {
    auto field = record_.begin() + kNameOffset;
    // The blanks wipe the previous name: "Ann" is followed by 57 of them. A name of 70 characters
    // is cut to 60, so the copy stays inside its field.
    std::fill(field, field + kNameSize, static_cast<std::uint8_t>(' '));
    std::copy_n(name.begin(), std::min(name.size(), kNameSize), field);
}

}  // namespace qz
