/*
 * Links two data sources by composing their views with each other, and for a screen binds them
 * first.
 */
#include "range/OptionalFieldSources.h"

#include "frame/ScreenControl.h"
#include "frame/ScreenRequests.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz::OptionalFieldSources {

void Compose(platform::ui::AccpacDataSource& range, platform::ui::AccpacDataSource& optional) {
    range.Compose({&optional.View()});
    optional.Compose({&range.View()});
}

void BindAndCompose(ScreenControl& screen, platform::ui::AccpacDataSource& range,
                    platform::ui::AccpacDataSource& optional) {
    const bool readOnly = ScreenRequests::ReadOnlyLinkIsType2(screen);
    // Both sources are bound with the same flag before Compose asks them for their views.
    screen.BindDataSource(range, readOnly);
    screen.BindDataSource(optional, readOnly);
    Compose(range, optional);
}

}  // namespace qz::OptionalFieldSources
