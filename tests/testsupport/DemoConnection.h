#pragma once

#include <memory>
#include <string>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/AccpacConnection.h"
#include "frame/ScreenServices.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"

namespace testsupport {

// A screen's connection with a session on the demo company of the installation at `root`:
// ADMIN signed on at that session date, the session opened for the program of product QZ 61A.
// Header only: the programs that include it link the frame.
inline std::unique_ptr<qz::AccpacConnection> DemoConnection(const qz::ScreenServices& services,
                                                            const std::string& root,
                                                            const std::string& program,
                                                            platform::Date sessionDate) {
    platform::erp::SignOnRegistry registry{platform::erp::Installation(root)};
    auto ticket = registry.SignOn(demo::DemoInstaller::kCompanyId, "ADMIN", demo::DemoPassword(),
                                  sessionDate);
    auto manager = services.sessionManagers->Create("Accpac.SessionMgr");
    manager->SetAppID("QZ");
    manager->SetAppVersion("61A");
    manager->SetProgramName(program);
    auto connection = std::make_unique<qz::AccpacConnection>(services);
    connection->SetSession(manager->CreateSession(ticket.objectHandle, ticket.signonId));
    return connection;
}

}  // namespace testsupport
