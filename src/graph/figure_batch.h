#pragma once
// Picture files of a fit without any window or terminal, for the batch
// mode: the viewer's first frame as a PNG (the saved display settings of
// QX515.CFG beside the program, the area derived from the data), and the
// figure of that same view as SVG and PDF.

#include <memory>
#include <string>

#include "fit/fit_catalog.h"
#include "fit/fit_session.h"
#include "gfx/fonts.h"

namespace graph {

struct BatchPictures {
  std::string png, svg, pdf;  // empty: not wanted
};

// Uses the results of the fitting run just made. Each file is replaced
// only once its new contents are complete. Returns an empty string, or one
// line saying which file failed and why (files written before it stay).
std::string WriteBatchPictures(std::shared_ptr<const gfx::Fonts> fonts, qx::FitSession& session, qx::FitId fit, const std::string& data_file,
                               const BatchPictures& files, const std::string& config_dir = "");

}  // namespace graph
