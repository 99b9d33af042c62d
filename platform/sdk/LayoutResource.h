#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::sdk {

// The layout resources of a UI module and the template's font resource: raw data read as
// UTF-16 text (with or without a byte-order mark; UTF-8 is accepted too) split into lines at
// CR LF (a lone LF also ends a line). Parsing never throws: lines that do not fit are
// skipped and described in `problems` ("layout resource 102, line 3: ...").
namespace layout {

inline constexpr const char* kRawDataKind = "RCDATA";  // raw data resources (kind 10)
inline constexpr int kIndexResource = 101;
inline constexpr int kTemplateFontResource = 101;

std::vector<std::string> DecodeLines(const Bytes& data);

struct SizeEntry {
    std::string name;
    std::string value;
};

struct PositionEntry {
    int line = 0;
    std::string control;
    std::string property;
    std::string value;
    int index = -1;  // -1: not a member of a control array
};

template <typename T>
struct Parsed {
    std::vector<T> entries;
    std::vector<std::string> problems;
};

// The index (resource 101): the size resource number for `className`; the first line whose
// name equals it (ignoring case) and that has exactly one "=" wins.
std::optional<int> FindSizeResource(const std::vector<std::string>& lines,
                                    const std::string& className,
                                    std::vector<std::string>* problems = nullptr);
// Sizes: "name,value" lines.
Parsed<SizeEntry> ParseSizes(const std::vector<std::string>& lines, int resource);
// Positions: "control,property,value[,index]" lines.
Parsed<PositionEntry> ParsePositions(const std::vector<std::string>& lines, int resource);
// Template font: "property,value" lines.
Parsed<SizeEntry> ParseFontLines(const std::vector<std::string>& lines, int resource);

}  // namespace layout
}  // namespace platform::sdk
