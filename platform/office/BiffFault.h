#pragma once

#include <string>

namespace platform::office {

// A fault in the records of a workbook stream: what is wrong, for the "damaged" message.
struct BiffFault {
    std::string what;
};

}  // namespace platform::office
