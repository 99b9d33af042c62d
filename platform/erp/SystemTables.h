#pragma once

#include <string>

#include "platform/store/Database.h"

namespace platform::erp {

class Installation;

// The platform's own tables in the system database (all text columns NOCASE, stored trimmed):
//   SYVERSION  the platform's system version and level code (one row)
//   SYORG      companies: id, name, security switch, multicurrency switch, home currency
//   SYAPP      active applications per company: sequence, code, version, second code, flag
//   SYUSER     users: id (up to 8), name, Argon2id password hash, language, active flag
//   SYSIGNON   issued sign-ons: hash of the object handle, sign-on id, user, company,
//              language, session date
//   SYPROP     saved properties by application, version, keyword, two program ids, user,
//              company; kind 1 bytes or 2 text; the value whole as a BLOB
//   SYUIPROF   hidden controls per customisation profile and key; SYUIUSER the profile a
//              user works with per key
//   SYUIREG    the screens registered by UI id: class and code base
//   SYVIEWSEC  view rights of a security group per application version and view: 1 inquire,
//              15 change (inquire, add, modify, delete)
// and the tables of the catalogue's views that live in the system database (CSAUTH, CSSEC).
// Creating is idempotent (CREATE TABLE IF NOT EXISTS) and runs in one transaction.
void CreateSystemTables(store::Database& db);

// Opens the installation's system database (ReadWrite or ReadOnly); it must exist.
store::Database OpenSystemDatabase(const Installation& installation,
                                   store::OpenMode mode = store::OpenMode::ReadWrite);

}  // namespace platform::erp
