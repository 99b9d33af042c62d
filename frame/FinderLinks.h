#pragma once

namespace platform::ui {
class Container;
}

namespace qz {

class AccpacConnection;

// The finders of the field edit controls of a screen or form list records of the company,
// through the connection's read-only company link; without that link nothing changes.
void LinkFinders(const platform::ui::Container& surface, AccpacConnection& connection);

}  // namespace qz
