/*
 * Adds the results controls and the data sources to a screen's surface and returns plain pointers
 * to them for the screen to keep. The objects are created by the surface's Add, so the pointers
 * are for use, not for deletion. Data sources are linked to their parents while they are being
 * added, which makes the order of the table matter.
 */
#include "range/RangeScreenSurface.h"

#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Container.h"
#include "platform/ui/Label.h"

namespace qz::RangeScreenSurface {

namespace ui = platform::ui;

Results AddResults(ui::Container& surface, const std::string& gridName,
                   const std::vector<std::string>& buttons, bool recordsLabel) {
    Results results;
    results.grid = &surface.Add<ui::AccpacGrid>(gridName);
    results.grid->SetTag("TTTT");
    for (const std::string& button : buttons) {
        auto& added = surface.Add<ui::CommandButton>(button);
        added.SetTag("FFFT");
        added.SetEnabled(button == "cmdOpenLog");
    }
    // Both controls are looked up rather than added, so they must be on the surface before
    // AddResults is called.
    surface.Get("cmdCancel").SetTag("FFFT");
    surface.Get("APP_Close_Button").SetTag("FFTT");
    // Without the label the returned recordsLabel stays null, which callers have to allow for.
    if (!recordsLabel) return results;
    results.recordsLabel = &surface.Add<ui::Label>("lblRecordsSelected");
    results.recordsLabel->SetTag("FFFT");
    return results;
}

std::vector<ui::AccpacDataSource*> AddDataSources(ui::Container& surface,
                                                  const std::vector<DataSourceSpec>& specs,
                                                  ui::Control* frame) {
    std::vector<ui::AccpacDataSource*> sources;
    for (const DataSourceSpec& spec : specs) {
        auto& source = surface.Add<ui::AccpacDataSource>(spec.name, -1, frame);
        source.SetViewID(spec.viewId);
        source.SetTag(spec.tag);
        // The parent is sought only among the sources added so far. With A followed by B whose
        // parent is A, B finds it; in the reverse order the search would yield null.
        if (spec.parent != nullptr)
            source.SetParentDataSource(FindDataSource(sources, spec.parent));
        sources.push_back(&source);
    }
    return sources;
}

ui::AccpacDataSource* FindDataSource(const std::vector<ui::AccpacDataSource*>& sources,
                                     const std::string& name) {
    for (ui::AccpacDataSource* source : sources)
        if (source->Name() == name) return source;
    return nullptr;
}

}  // namespace qz::RangeScreenSurface
