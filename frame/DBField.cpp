/*
 * Stores a column name without its outer blanks; inner ones stay.
 */
#include "frame/DBField.h"

#include "platform/os/TextCase.h"

namespace qz {

void DBField::SetName(const std::string& name) {
    name_ = std::string(platform::os::TrimBlanks(name));
}

}  // namespace qz
