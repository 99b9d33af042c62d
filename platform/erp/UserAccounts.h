#pragma once

#include <string>
#include <string_view>

#include "platform/store/Database.h"

namespace platform::erp {

// User ids are 1 to 8 characters, letters, digits and "_" only; longer ids are refused, never
// cut. Passwords are 1 to 64 bytes and are kept only as Argon2id hashes; trailing blanks do not
// count (a password may come blank-padded in a fixed buffer).
inline constexpr size_t kMaxUserIdLength = 8;
inline constexpr size_t kMaxPasswordLength = 64;

bool IsValidUserId(const std::string& userId);
bool IsValidPassword(std::string_view password);

enum class PasswordCheck { Valid, Invalid, Inactive, BadInput };

// Adds a user; a bad id or password, or an id already present, throws PlatformError and
// changes nothing.
void AddUser(store::Database& systemDb, const std::string& userId, const std::string& name,
             std::string_view password, const std::string& language = "ENG");
void SetUserPassword(store::Database& systemDb, const std::string& userId,
                     std::string_view password);
void SetUserActive(store::Database& systemDb, const std::string& userId, bool active);

// Invalid covers both an unknown user and a wrong password (the answer does not say which);
// Inactive is given only after the password matched. BadInput: an id or password of a form no
// user can have. Database failures throw PlatformError.
PasswordCheck CheckPassword(store::Database& systemDb, const std::string& userId,
                            std::string_view password);

}  // namespace platform::erp
