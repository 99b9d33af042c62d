#pragma once

#include <string>
#include <vector>

namespace qz::desktop {

// One line of a qzdesk script, checked and split into its words.
struct ScriptCommand {
    enum class Kind {
        kClick,        // click NAME[(i)]
        kSet,          // set NAME[(i)] VALUE
        kGridSet,      // grid-set GRID COL ROW TEXT
        kGridClick,    // grid-click GRID COL ROW
        kGridDouble,   // grid-dblclick GRID COL ROW
        kGridKey,      // grid-key GRID COL ROW KEYCODE [shift] [ctrl] [alt]
        kGridButton,   // grid-button GRID COL ROW
        kGridEdit,     // grid-edit GRID COL ROW
        kGridFinder,   // grid-finder GRID
        kGridCommit,   // grid-commit GRID
        kGridCancel,   // grid-cancel GRID
        kMenu,         // menu NAME
        kAnswer,       // answer ok|yes|no|cancel
        kFile,         // file [PATH]
        kCancelAfter,  // cancel-after N
        kClose,        // close
        kReopen,       // reopen
        kDump,         // dump [NAME[(i)]]
        kLayout,       // layout
        kFocus,        // focus NAME[(i)]
        kKey,          // key NAME[(i)] KEYCODE [shift] [ctrl] [alt]
        kFinder,       // finder NAME[(i)]
        kPick,         // pick [VALUE]
        kMouse,        // mouse NAME[(i)] X Y
        kWait,         // wait MS
        kForm,         // form NAME ... end
        kRefuse,       // refuse COMMAND (the name BeforeCtlClick carries)
    };

    Kind kind = Kind::kClose;
    int line = 0;                     // line number in the script, from 1
    std::string word;                 // the command word as written
    std::string target;               // control key, grid or menu name
    std::string column;               // grid column: a number from 0 or a column name
    int row = 0;                      // grid row from 0
    int number = 0;                   // key code, yields, milliseconds, mouse x
    int second = 0;                   // mouse y
    int shift = 0;                    // key modifiers: 1 Shift, 2 Ctrl, 4 Alt
    std::string text;                 // value, cell text, answer (lower case), path
    bool cancel = false;              // pick without a value
    std::vector<ScriptCommand> body;  // the commands of a form block
};

}  // namespace qz::desktop
