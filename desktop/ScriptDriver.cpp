#include "desktop/ScriptDriver.h"

#include "desktop/JsonLine.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Menu.h"

namespace qz::desktop {

namespace {

using Kind = ScriptCommand::Kind;
using platform::PlatformError;

constexpr const char* kCancelButton = "cmdCancel";

}  // namespace

ScriptDriver::ScriptDriver(HostedControl& control, HeadlessServices& services, std::ostream& out)
    : control_(control), services_(services), out_(out) {}

int ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        try {
            Execute(command);
        } catch (...) {
            PrintError(command, platform::CurrentError("qzdesk").Description());
        }
        if (pendingCancel_ == nullptr) services_.Loop().RunUntilIdle();
    }
    if (pendingCancel_ != nullptr) {
        pendingCancel_->dropped = true;
        PrintError(*pendingCancel_->command, "Cancel was not clicked: the screen did not yield " +
                                                 std::to_string(pendingCancel_->command->number) +
                                                 " times");
        pendingCancel_.reset();
    }
    return failures_;
}

void ScriptDriver::Execute(const ScriptCommand& command) {
    platform::ui::Container& surface = control_.Surface();
    switch (command.kind) {
        case Kind::kClick:
            surface.GetByKey(command.target).Click();
            break;
        case Kind::kSet:
            surface.GetByKey(command.target).Enter(command.text);
            break;
        case Kind::kGridSet:
            Grid(command).UserEditCell(Column(Grid(command), command), command.row, command.text);
            break;
        case Kind::kGridClick:
            Grid(command).UserClickCell(Column(Grid(command), command), command.row);
            break;
        case Kind::kGridKey:
            Grid(command).UserKey(Column(Grid(command), command), command.row, command.number,
                                  false, false, false);
            break;
        case Kind::kMenu: {
            auto* menu = dynamic_cast<platform::ui::Menu*>(&surface.GetByKey(command.target));
            if (menu == nullptr)
                throw PlatformError(5, "qzdesk", command.target + " is not a menu");
            menu->Click();
            break;
        }
        case Kind::kAnswer:
            Answer(command.text);
            break;
        case Kind::kFile:
            if (command.text.empty()) {
                services_.FileDialogs().QueueCancel();
            } else {
                services_.FileDialogs().QueuePath(command.text);
            }
            break;
        case Kind::kCancelAfter:
            CancelAfter(command);
            break;
        case Kind::kClose:
            Close();
            break;
        case Kind::kDump:
            Dump(command.target);
            break;
    }
}

void ScriptDriver::Answer(const std::string& answer) {
    using platform::ui::MsgResult;
    MsgResult result = answer == "yes"      ? MsgResult::Yes
                       : answer == "no"     ? MsgResult::No
                       : answer == "cancel" ? MsgResult::Cancel
                                            : MsgResult::OK;
    services_.Answers().Queue(result);
}

void ScriptDriver::CancelAfter(const ScriptCommand& command) {
    if (pendingCancel_ != nullptr) {
        throw PlatformError(5, "qzdesk",
                            "A cancel-after (line " +
                                std::to_string(pendingCancel_->command->line) +
                                ") is still waiting");
    }
    pendingCancel_ = std::make_shared<PendingCancel>(PendingCancel{&command, false});
    services_.Loop().PostAfterYields(command.number, [this, pending = pendingCancel_] {
        if (pending->dropped) return;  // the script, and this driver, may be gone
        pendingCancel_.reset();
        try {
            control_.Surface().GetByKey(kCancelButton).Click();
        } catch (...) {
            PrintError(*pending->command, platform::CurrentError("qzdesk").Description());
        }
    });
}

void ScriptDriver::Close() {
    bool allowed = control_.QueryCloseUIApp();
    JsonLine().Add("type", "close").Add("allowed", allowed).WriteTo(out_);
    if (allowed) control_.CloseUIApp();
}

void ScriptDriver::Dump(const std::string& key) {
    platform::ui::Control& control = control_.Surface().GetByKey(key);
    JsonLine state;
    for (const auto& [name, value] : control.Describe()) state.Add(name, value);
    JsonLine line;
    line.Add("type", "dump").Add("control", key).AddJson("state", state.Text());
    if (const auto* grid = dynamic_cast<const platform::ui::AccpacGrid*>(&control)) {
        std::string rows = "[";
        for (int row = 0; row < grid->RowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < grid->ColumnCount(); ++column) {
                cells.push_back(grid->CellText(column, row));
            }
            rows += (row > 0 ? "," : "") + JsonLine::Array(cells);
        }
        line.AddJson("rows", rows + "]");
    }
    line.WriteTo(out_);
}

platform::ui::AccpacGrid& ScriptDriver::Grid(const ScriptCommand& command) const {
    auto* grid =
        dynamic_cast<platform::ui::AccpacGrid*>(&control_.Surface().GetByKey(command.target));
    if (grid == nullptr) throw PlatformError(5, "qzdesk", command.target + " is not a grid");
    return *grid;
}

int ScriptDriver::Column(const platform::ui::AccpacGrid& grid, const ScriptCommand& command) {
    if (command.column.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoi(command.column);
    }
    int index = grid.ColumnIndex(command.column);
    if (index < 0) {
        throw PlatformError(5, "qzdesk",
                            "The grid " + command.target + " has no column " + command.column);
    }
    return index;
}

void ScriptDriver::PrintError(const ScriptCommand& command, const std::string& message) {
    ++failures_;
    JsonLine()
        .Add("type", "error")
        .Add("line", std::int64_t{command.line})
        .Add("command", command.word)
        .Add("message", message)
        .WriteTo(out_);
}

}  // namespace qz::desktop
