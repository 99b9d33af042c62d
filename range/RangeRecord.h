#pragma once

#include <string>
#include <vector>

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacDataSource;
}

// Reading the parsed range-field and finder records: a missing key, or a value of the wrong
// kind, reads as empty, false or 0.
namespace qz::RangeRecord {

std::string Text(const Dictionary& record, const std::string& key);
int Number(const Dictionary& record, const std::string& key);
bool Flag(const Dictionary& record, const std::string& key);

// The description of the optional-field set-up record a data source holds: its FDESC, or its
// OPTFIELD when FDESC is empty.
std::string OptionalFieldDescription(const platform::ui::AccpacDataSource& setup);

}  // namespace qz::RangeRecord
