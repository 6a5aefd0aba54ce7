#pragma once
// The picture files of a plot: the screen as a PNG and the figure as SVG
// and PDF. A file appears whole or not at all: it is written beside its
// final name first and then put in place.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "gfx/surface.h"
#include "graph/figure.h"

namespace graph {

// A picture file cannot be written; what() names it and says why.
class FigureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlotFileNames {
  std::string png, svg, pdf;
};

// The first k (1, 2, 3, …) for which none of k.png, k.svg, k.pdf exists
// in `dir`, as the text reports are numbered.
int NextPlotNumber(const std::filesystem::path& dir);

// Writes k.png (the screen as it is), k.svg and k.pdf (the figure) into
// `dir` under the first free number, never replacing a file: a name taken
// meanwhile by someone else moves all three on to the next number. Throws
// FigureFileError, FigureError and qx::DataFileError; nothing of the
// three is left behind then.
PlotFileNames WritePlotFiles(const gfx::Surface& screen, const FigureSource& src,
                             const std::filesystem::path& dir = std::filesystem::path("."));

// Writes `bytes` as `path`, replacing what was there only once the new
// contents are complete. Throws FigureFileError.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The screen as an indexed PNG at `path`, the same way.
void WriteScreenPng(const std::string& path, const gfx::Surface& screen);

}  // namespace graph
