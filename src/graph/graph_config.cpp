#include "graph/graph_config.h"

#include <fcntl.h>

#include <cstdio>
#include <iterator>
#include <vector>

#include "sys/fd_io.h"
#include "sys/safe_files.h"

namespace graph {
namespace {

// Walks the file's fields in order; once one is cut short, it and all later
// ones read as zero.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint16_t Next(std::size_t size) {
    if (short_ || pos_ + size > bytes_.size()) {
      short_ = true;
      return 0;
    }
    std::uint16_t v = bytes_[pos_];
    if (size == 2) v = static_cast<std::uint16_t>(v | bytes_[pos_ + 1] << 8);
    pos_ += size;
    return v;
  }
  bool Flag() { return Next(1) != 0; }
  std::int16_t Int() { return static_cast<std::int16_t>(Next(2)); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

void PutWord(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::array<std::uint8_t, kGraphConfigBytes> EncodeGraphConfig(const GraphSettings& s) {
  std::array<std::uint8_t, kGraphConfigBytes> b{};
  b[0] = s.Grid;
  b[1] = s.GridLabels;
  PutWord(&b[2], static_cast<std::uint16_t>(s.MarkStyle));
  b[4] = s.Titling;
  b[5] = s.ZoomBox;
  b[6] = s.HalveXGrid;
  b[7] = s.HalveYGrid;
  PutWord(&b[8], s.CurveColor);
  PutWord(&b[10], static_cast<std::uint16_t>(s.LineThickness));
  b[12] = s.PoleMarking;
  b[13] = s.DrawCurve;
  b[14] = s.Residuals;
  return b;
}

GraphSettings DecodeGraphConfig(std::span<const std::uint8_t> bytes) {
  FieldReader r(bytes);
  GraphSettings s;
  s.Grid = r.Flag();
  s.GridLabels = r.Flag();
  s.MarkStyle = r.Int();
  s.Titling = r.Flag();
  s.ZoomBox = r.Flag();
  s.HalveXGrid = r.Flag();
  s.HalveYGrid = r.Flag();
  s.CurveColor = r.Next(2);
  s.LineThickness = r.Int();
  s.PoleMarking = r.Flag();
  s.DrawCurve = r.Flag();
  s.Residuals = r.Flag();
  return s;
}

bool LoadGraphConfig(const std::string& path, GraphSettings& s) {
  // A FIFO or device in the file's place would hang or feed endless bytes.
  const base::Result<base::UniqueFd> opened = sys::OpenRegularFile(path, O_RDONLY);
  if (!opened) return false;
  std::vector<std::uint8_t> bytes(kGraphConfigBytes);
  const std::optional<std::size_t> got = sys::PreadFull(opened->get(), bytes.data(), bytes.size(), 0);
  if (!got) return false;
  bytes.resize(*got);
  s = DecodeGraphConfig(bytes);
  return true;
}

bool SaveGraphConfig(const std::string& path, const GraphSettings& s) {
  const auto bytes = EncodeGraphConfig(s);
  // Rewritten in place; never through a link or into a FIFO or device.
  return sys::WriteWholeFile(path, bytes).ok();
}

}  // namespace graph
