#pragma once
// The graph settings file "QX515.CFG": the twelve GraphSettings as 15 bytes,
// little-endian, no header. Offsets: 0 Grid, 1 GridLabels, 2-3 MarkStyle,
// 4 Titling, 5 ZoomBox, 6 HalveXGrid, 7 HalveYGrid, 8-9 CurveColor,
// 10-11 LineThickness, 12 PoleMarking, 13 DrawCurve, 14 Residuals.
//
// Other programs and older copies of this one read the same file, so the
// layout never changes. Values are taken as stored, without range checks.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "graph/graph_view.h"

namespace graph {

inline constexpr std::size_t kGraphConfigBytes = 15;
inline constexpr const char* kGraphConfigName = "QX515.CFG";

std::array<std::uint8_t, kGraphConfigBytes> EncodeGraphConfig(const GraphSettings& s);

// Fields that `bytes` supplies in full are read; the first field that runs
// past its end and every field after it are zero (false, 0). A non-zero
// byte reads as true.
GraphSettings DecodeGraphConfig(std::span<const std::uint8_t> bytes);

// Loads `path` over `s` when the file exists; a missing file leaves `s`
// as it is. Returns whether a file was read.
bool LoadGraphConfig(const std::string& path, GraphSettings& s);

// Writes the 15 bytes; false when the file cannot be written (nothing is
// reported to the user: the settings stay in memory).
bool SaveGraphConfig(const std::string& path, const GraphSettings& s);

}  // namespace graph
