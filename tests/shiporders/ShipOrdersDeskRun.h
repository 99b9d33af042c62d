#pragma once

#include <string>
#include <vector>

#include "ShipOrdersFixture.h"
#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/screens/ScreenControlHost.h"
#include "platform/os/FixedClock.h"

namespace shipordertest {

// Plays a qzdesk script on a copy of the demo installation and keeps what it printed.
class DeskRun {
  public:
    explicit DeskRun(const std::string& user = "ADMIN") : user_(user) {}

    int Play(const std::string& script) {
        const std::string path = demo.Root() + "/../script.qzs";
        std::ofstream(path) << script;
        return PlayFile(path);
    }
    int PlayFile(const std::string& path) {
        const auto rules = DemoRules(demo.Root());
        qz::desktop::ControlRegistry controls;
        qz::desktop::ScreenControlHost::RegisterScreens(
            controls, [&rules](const qz::desktop::DeskContext& context) {
                return qz::MakeErpScreenServices(context.root, context.ui, {}, rules.get());
            });
        platform::os::FixedClock clock(kSessionDate, 120000);
        qz::desktop::ErpSignOn signOn(demo.Root(), clock);
        std::ostringstream out, err;
        const int exit =
            qz::desktop::Desk(controls, signOn, out, err)
                .Run({demo.Root(), demo::DemoInstaller::kCompanyId, user_, "QZ6101", path},
                     [] { return std::optional<std::string>(demo::DemoPassword()); });
        printed = out.str() + err.str();
        return exit;
    }
    bool Printed(const std::string& part) const { return printed.find(part) != std::string::npos; }
    // A property of a control's last dump, as text ("" when there is none).
    std::string Dumped(const std::string& control, const std::string& property) const {
        const auto dumps = Lines("\"control\":\"" + control + "\"");
        if (dumps.empty()) return {};
        const std::string key = "\"" + property + "\":\"";
        const auto at = dumps.back().find(key);
        if (at == std::string::npos) return {};
        const auto from = at + key.size();
        return dumps.back().substr(from, dumps.back().find('"', from) - from);
    }
    // The printed lines that hold `part`.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> found;
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    // Saves a property of the user, as an earlier session of the screen would have, under the
    // keys of the properties the screen saved already (a Load saves the options).
    void SaveProperty(const std::string& keyword, const std::string& value) {
        platform::store::Database db(platform::erp::Installation(demo.Root()).SystemDatabasePath(),
                                     platform::store::OpenMode::ReadWrite);
        auto insert = db.Prepare(
            "INSERT OR REPLACE INTO SYPROP (APPID, APPVER, KEYWORD, PGMID1, PGMID2, USERID, "
            "COMPANYID, KIND, VALUE) SELECT APPID, APPVER, ?1, PGMID1, PGMID2, USERID, COMPANYID, "
            "2, ?2 FROM SYPROP WHERE USERID = ?3 AND KEYWORD LIKE 'agOrders.%' LIMIT 1");
        insert.BindAll(
            {platform::Variant(keyword), platform::Variant(value), platform::Variant(user_)});
        insert.Step();
    }

    DemoCopy demo;
    std::string printed;

  private:
    std::string user_;
};

}  // namespace shipordertest
