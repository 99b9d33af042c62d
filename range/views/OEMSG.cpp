#include "range/views/OEMSG.h"

#include <string>

#include "platform/ui/AccpacFieldEditControl.h"
#include "range/views/ViewCatalogue.h"
#include "support/GlobalsFormat.h"

namespace qz::OEMSG {

namespace {
constexpr int kStartAtKey = 3;
}

void SetupMessageFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                        std::int16_t msgType) {
    auto& finder = control.Finder();
    finder.Filter = Globals::FormatStringEscaped("(MSGTYPE=%s) AND (ACTIVESW=1)", msgType);
    finder.InitKeyValue = {platform::Variant(std::to_string(msgType)), control.Value()};
    finder.HideSearch = false;
    ViewCatalogue::SetupFinder(control, "OE0465", viewOrder, 0,
                               {{1, 2, 3, 7, 30}, {3, 7, 30}, {1, 2}}, kStartAtKey);
}

}  // namespace qz::OEMSG
