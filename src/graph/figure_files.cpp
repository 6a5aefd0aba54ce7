/*
 * Puts picture files in place so that each appears complete or not at all. Bytes first go into a
 * fresh temporary created beside the target (TempBeside, then WriteBytes). WriteWholeFile renames
 * it over the target and so replaces an old file. WritePlotFiles instead links each temporary to a
 * numbered name that must still be free, so nothing existing is replaced. NextPlotNumber picks the
 * lowest number free for all three extensions, and WritePlotFiles moves on to a new number when
 * another process takes a name between the check and the link. Every failure path unlinks the
 * temporaries and published names made so far.
 */
#include "graph/figure_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "gfx/png_io.h"
#include "sys/fd_io.h"

namespace graph {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Not-found is tested first, so a missing name reads as free; any other failure to examine it
// throws rather than letting the name be claimed.
bool Taken(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);  // a dangling link counts too
  if (status.type() == fs::file_type::not_found) return false;
  if (ec) throw FigureFileError("cannot examine " + path.string() + ": " + ec.message());
  return true;
}

// A new, empty file of ours beside `target`, named after it, with the
// permissions a newly created file gets.
std::string TempBeside(const fs::path& target) {
  // The process id plus this counter keep names distinct within this process; on EEXIST the loop
  // tries the next counter.
  static unsigned counter = 0;
  for (;;) {
    const std::string name = (target.parent_path() / ("." + target.filename().string() + "." +
                                                        std::to_string(::getpid()) + "." + std::to_string(++counter)))
                                 .string();
    // O_EXCL makes the file one this call created, never an existing file or a link; 0666 is
    // reduced by the umask.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) throw FigureFileError("cannot create a file beside " + target.string() + ": " + Reason(errno));
  }
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // No O_CREAT: the temporary must already exist.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw FigureFileError("cannot write " + path + ": " + Reason(errno));
  const bool written = sys::WriteAll(fd, bytes.data(), bytes.size());
  // errno is saved before close can overwrite it; the write's error is reported unless the write
  // succeeded and only close failed.
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) throw FigureFileError("cannot write " + path + ": " + Reason(written ? errno : write_error));
}

// The finished temporary file becomes `target` only if that name is still
// free: link() refuses an existing name where rename() would replace it.
bool PublishNew(const std::string& temp, const fs::path& target) {
  // link gives the temporary's data the target name as well, and the temporary name is then
  // dropped on every outcome.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  const int error = errno;
  ::unlink(temp.c_str());
  if (error == EEXIST) return false;
  throw FigureFileError("cannot create " + target.string() + ": " + Reason(error));
}

struct Pending {
  std::string temp;
  fs::path target;
};

void Discard(std::vector<Pending>& pending) {
  for (const Pending& p : pending) ::unlink(p.temp.c_str());
  pending.clear();
}

}  // namespace

// Example: with 1.png and 2.svg present, 1 and 2 are taken and 3 is returned.
int NextPlotNumber(const fs::path& dir) {
  for (int k = 1;; ++k) {
    const std::string base = std::to_string(k);
    if (!Taken(dir / (base + ".png")) && !Taken(dir / (base + ".svg")) && !Taken(dir / (base + ".pdf"))) return k;
  }
}

PlotFileNames WritePlotFiles(const gfx::Surface& screen, const FigureSource& src, const fs::path& dir) {
  // Everything is drawn before any name is taken, so a failure leaves
  // nothing behind.
  const std::string svg = RenderFigure(src, FigureFormat::Svg);
  const std::string pdf = RenderFigure(src, FigureFormat::Pdf);
  for (;;) {
    // A clash leaves the other party's file under the old number, so this search moves past it.
    const std::string base = std::to_string(NextPlotNumber(dir));
    const fs::path names[3] = {dir / (base + ".png"), dir / (base + ".svg"), dir / (base + ".pdf")};
    std::vector<Pending> pending;
    try {
      // All three temporaries exist before any write, so Discard can remove each one made.
      for (const fs::path& name : names) pending.push_back({TempBeside(name), name});
      gfx::WritePng(pending[0].temp, screen);
      WriteBytes(pending[1].temp, svg);
      WriteBytes(pending[2].temp, pdf);
    } catch (const gfx::PngError& e) {
      Discard(pending);
      // A PNG failure becomes FigureFileError; other exceptions pass through unchanged after
      // cleanup.
      throw FigureFileError(e.what());
    } catch (...) {
      Discard(pending);
      throw;
    }
    std::vector<fs::path> published;
    bool clash = false;
    // Names are published in the order PNG, SVG, PDF; on any stop, targets already linked and
    // temporaries not yet tried are unlinked, while PublishNew has already removed the current
    // temporary.
    for (std::size_t i = 0; i < pending.size(); ++i) {
      bool ok = false;
      try {
        ok = PublishNew(pending[i].temp, pending[i].target);
      } catch (...) {
        for (const fs::path& p : published) ::unlink(p.c_str());
        for (std::size_t j = i + 1; j < pending.size(); ++j) ::unlink(pending[j].temp.c_str());
        throw;
      }
      if (!ok) {
        // Someone took the name meanwhile: ours go, and the next number is tried.
        for (const fs::path& p : published) ::unlink(p.c_str());
        for (std::size_t j = i + 1; j < pending.size(); ++j) ::unlink(pending[j].temp.c_str());
        clash = true;
        break;
      }
      published.push_back(pending[i].target);
    }
    if (!clash) return {names[0].string(), names[1].string(), names[2].string()};
  }
}

// rename swaps the name in one step, so the path holds either the old or the new contents.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temp = TempBeside(fs::path(path));
  try {
    WriteBytes(temp, bytes);
    if (::rename(temp.c_str(), path.c_str()) != 0)
      throw FigureFileError("cannot write " + path + ": " + Reason(errno));
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void WriteScreenPng(const std::string& path, const gfx::Surface& screen) {
  try {
    // Only the error type is converted, so callers catch a single exception class.
    gfx::WritePng(path, screen);
  } catch (const gfx::PngError& e) {
    throw FigureFileError(e.what());
  }
}

}  // namespace graph
