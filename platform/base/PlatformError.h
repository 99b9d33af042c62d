#pragma once

#include <exception>
#include <string>

namespace platform {

// A failure as the platform reports it: number, source, description, help file and context.
class PlatformError : public std::exception {
  public:
    PlatformError() = default;
    PlatformError(long number, std::string source, std::string description,
                  std::string helpFile = {}, long helpContext = 0);

    const char* what() const noexcept override { return description_.c_str(); }

    long Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    const std::string& HelpFile() const { return helpFile_; }
    long HelpContext() const { return helpContext_; }

    void SetNumber(long number) { number_ = number; }
    void SetSource(std::string source) { source_ = std::move(source); }
    void SetDescription(std::string description) { description_ = std::move(description); }
    void SetHelp(std::string helpFile, long helpContext);

  private:
    long number_ = 0;
    std::string source_;
    std::string description_;
    std::string helpFile_;
    long helpContext_ = 0;
};

// Well-known failure numbers of the stand-ins.
namespace errors {
inline constexpr long kInvalidCall = 5;  // invalid procedure call or argument
inline constexpr long kTypeMismatch = 13;
inline constexpr long kObjectMissing = 91;  // object variable not set
inline constexpr long kSubscript = 9;
inline constexpr long kOverflow = 6;
inline constexpr long kFileNotFound = 53;
inline constexpr long kPermission = 70;
inline constexpr long kPathNotFound = 76;
inline constexpr long kViewError = 1000;  // a view operation failed; details on the error stack
inline constexpr long kDatabase = 1001;   // the database refused a statement
inline constexpr long kFilterSyntax = 1002;
inline constexpr long kDatabaseBusy = 1003;  // another connection kept the database locked too long
inline constexpr long kRecordMissing = 1004;  // the record to delete no longer exists
inline constexpr long kRecordInUse = 1005;    // other records depend on it: a rule keeps it
}  // namespace errors

// Turns any exception in flight into a PlatformError (for use inside a catch block).
PlatformError CurrentError(const std::string& source);

// Runs step; a thrown failure is caught and returned, never propagated.
template <typename F>
bool GuardedStep(const std::string& source, F&& step, PlatformError* failure = nullptr) {
    try {
        step();
        return true;
    } catch (...) {
        if (failure != nullptr) *failure = CurrentError(source);
        return false;
    }
}

}  // namespace platform
