#pragma once

#include <string>
#include <string_view>

#include "platform/store/Database.h"

namespace demo {

// The demo users' password when QZ_DEMO_PASSWORD is not set.
inline constexpr const char* kDefaultDemoPassword = "Demo-61A";

// QZ_DEMO_PASSWORD when it is set and not empty, else kDefaultDemoPassword.
std::string DemoPassword();

// Writes the platform's set-up of the demo into a new system database: its tables, the system
// version, the company (security on, single currency, home currency USD) with its active
// applications (CS, OE, IC, AR, AP, PO, GL, TX and QZ, version 61A), the screens that can be
// launched, and three users with `password` (kept only as Argon2id hashes):
//   ADMIN  holds "**ADMIN**"
//   CLERK  holds the rights of every Q/Z screen except Ship Orders ("QZSHIPOE")
//   APPR   an approver holding the Order Entry credit right "OECREDIT"
void SeedSystemDatabase(platform::store::Database& systemDb, const std::string& companyId,
                        const std::string& companyName, std::string_view password);

}  // namespace demo
