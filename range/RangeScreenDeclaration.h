#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/CommandScreen.h"
#include "range/RangeScreenSurface.h"

namespace platform::ui {
class AccpacDataSource;
}

namespace qz {

// What a range screen is made of, declared once (see RangeScreen).
struct RangeScreenDeclaration {
    // A control the layout resource leaves out: its design position in twips, 315 high.
    struct Placement {
        const char* key;
        double left;
        double top;
        double width;
    };
    // A grid column over a field of the range data source: its number, width, caption
    // (application text; 0 for the field's own description), alignment (0 left, 1 right) and
    // column name; shown, read-only, with the field's own decimals.
    struct Column {
        int field;
        int width;
        long caption;
        int alignment;
        const char* name;
    };
    using Captions = std::vector<std::pair<std::string, long>>;

    // The data sources in binding order, with whether each binds read-only; inside the
    // invisible frame dsFrame when `sourcesInFrame`.
    std::vector<RangeScreenSurface::DataSourceSpec> sources;
    std::vector<bool> readOnly;
    bool sourcesInFrame = false;
    // The order closing deactivates them in, when not the binding order.
    std::vector<std::string> closingOrder;
    // The data sources the engine works on, by name: the range view, its optional-field
    // values, the application's optional-field set-up and the optional-field definitions.
    std::string rangeSource;
    std::string optionalSource;
    std::string applicationOptionalSource;
    std::string optionalDefinitionSource;
    std::int16_t optionalFieldLocation = 0;
    // Whether the user may choose the Select-By fields (Field Settings).
    bool userDefinedRangeFields = false;

    // The Select-By rows in frmRange, and whether Load waits for the first rows.
    int selectByRows = 7;
    bool loadStartsDisabled = false;
    // The results grid and the buttons under it, in order.
    std::string grid;
    std::vector<std::string> resultButtons = {"cmdSelectAll", "cmdSelectNone", "cmdProcess"};
    // The engine's records label lblRecordsSelected under the grid; a screen that counts its
    // rows itself has none.
    bool recordsLabel = true;
    std::vector<Column> columns;
    // Y, N and space in the Include column tick and untick rows.
    bool includeKeys = true;
    std::vector<Placement> placements;

    // Captions from the UI and application texts, and menu entries (see CommandScreen).
    Captions uiCaptions;
    Captions appCaptions;
    Captions menuCaptions;

    long helpContext = 0;
    // The application the records belong to and the application text of its name.
    std::string applicationId;
    long applicationNameText = 0;
    // The run log's file prefix; no run log when empty.
    std::string logPrefix;
    // Joined in front of every browse filter; given the range data source.
    std::function<std::string(platform::ui::AccpacDataSource& ranged)> staticFilter;
    // What a run disables and hides.
    CommandScreen::BusyControls busy;
    // The controls the open screen never shows, and whether cmdCancel stands where cmdProcess
    // is (the layout leaves it elsewhere).
    std::vector<std::string> hiddenAtOpening;
    bool cancelAtProcess = false;
};

}  // namespace qz
