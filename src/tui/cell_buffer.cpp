/*
 * Stores the grid row-major in one vector, cell (x, y) at index y * width + x; at, set and fill
 * check bounds so callers may pass any coordinates, and the text helpers read through at() for
 * tests and inspection.
 */
#include "tui/cell_buffer.h"

#include "tui/text.h"

namespace tui {

CellBuffer::CellBuffer(int width, int height, Cell fill) { resize(width, height, fill); }

void CellBuffer::resize(int width, int height, Cell fill) {
  // Negative sizes become 0; every cell, old content included, is replaced by fill.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cells_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

Cell CellBuffer::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

void CellBuffer::set(int x, int y, Cell c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void CellBuffer::fill(const Rect& r, Cell c) {
  // Clips once to the extent, then writes directly without per-cell checks.
  Rect clip = r.intersect(extent());
  for (int y = clip.y1; y < clip.y2; ++y)
    for (int x = clip.x1; x < clip.x2; ++x) cells_[static_cast<std::size_t>(y) * width_ + x] = c;
}

std::string CellBuffer::row_text(int y) const {
  std::u32string row;
  for (int x = 0; x < width_; ++x) row.push_back(at(x, y).ch);
  return ToUtf8(row);
}

std::vector<Attr> CellBuffer::row_attrs(int y) const {
  std::vector<Attr> out;
  for (int x = 0; x < width_; ++x) out.push_back(at(x, y).attr);
  return out;
}

std::string CellBuffer::text() const {
  std::string out;
  for (int y = 0; y < height_; ++y) {
    if (y) out += '\n';
    out += row_text(y);
  }
  return out;
}

}  // namespace tui
