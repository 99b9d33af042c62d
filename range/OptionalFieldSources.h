#pragma once

namespace platform::ui {
class AccpacDataSource;
}

namespace qz {

class ScreenControl;

// A range data source and the data source of its optional fields.
namespace OptionalFieldSources {

// Composes each with the other: the optional-field ranges look at the current record's values
// only.
void Compose(platform::ui::AccpacDataSource& range, platform::ui::AccpacDataSource& optional);
// Binds both, read-only when the company's read-only link is type 2, then composes them.
void BindAndCompose(ScreenControl& screen, platform::ui::AccpacDataSource& range,
                    platform::ui::AccpacDataSource& optional);

}  // namespace OptionalFieldSources
}  // namespace qz
