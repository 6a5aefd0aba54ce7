/*
 * Writes a fit's text report to a new numbered file: CreateReport picks a free k.PRN and creates
 * it exclusively, ReportStream writes through it, and WriteReportFile puts the header, one row per
 * data pair evaluated by the session and the refinement section in that order. ReportStream
 * removes the file in its destructor unless Close was reached, so an exception from a write, from
 * reading the data or from refining leaves no partial report behind. A data file that cannot be
 * opened is no error: the report is closed and kept with its header only.
 */
#include "analysis/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "data/data_file.h"
#include "fit/fit_results.h"
#include "analysis/coefficient_lines.h"
#include "analysis/refine_text.h"
#include "fit/evaluate.h"
#include "numerics/number_text.h"

namespace qx {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kColumnHeading = "            X                      Y                       Y'";

// The message text of an errno value.
std::string Reason(int error) { return std::generic_category().message(error); }

// The report's stream. Creation refuses an existing name, so a report
// never replaces a file that appeared after the name was chosen.
class ReportStream {
 public:
  ReportStream(const std::filesystem::path& path, int fd) : path_(path), file_(::fdopen(fd, "wb")) {
    if (file_ == nullptr) {
      const int error = errno;
      ::close(fd);
      Fail(error);
    }
  }
  // The stream still open here means Close was never reached, normally because an exception is
  // unwinding, so the partial file is removed.
  ~ReportStream() {
    if (file_ != nullptr) {
      std::fclose(file_);
      std::error_code ec;
      std::filesystem::remove(path_, ec);
    }
  }
  void Write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(errno);
  }
  void Close() {
    // Cleared first, so the destructor neither closes nor removes again whatever fclose returns.
    std::FILE* f = std::exchange(file_, nullptr);
    if (std::fclose(f) != 0) {
      const int error = errno;
      std::error_code ec;
      std::filesystem::remove(path_, ec);
      throw ReportFileError("cannot write " + path_.string() + ": " + Reason(error));
    }
  }

 private:
  [[noreturn]] void Fail(int error) {
    throw ReportFileError("cannot write " + path_.string() + ": " + Reason(error));
  }
  std::filesystem::path path_;
  std::FILE* file_;
};

struct CreatedReport {
  std::filesystem::path path;
  int fd;
};

CreatedReport CreateReport(const std::filesystem::path& dir) {
  for (;;) {
    const std::filesystem::path path = dir / NextReportName(dir);
    // O_EXCL fails with EEXIST when the name exists, and the loop then asks NextReportName for the
    // next free one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {path, fd};
    // Another program took the name between the test and the creation.
    if (errno != EEXIST) throw ReportFileError("cannot create " + path.string() + ": " + Reason(errno));
  }
}

}  // namespace

std::string NextReportName(const std::filesystem::path& dir) {
  // Counts k from 1 and returns the first name that is absent.
  for (long k = 1;; ++k) {
    std::string name = std::to_string(k) + ".PRN";
    std::error_code ec;
    // Anything of that name counts as taken, a dangling link included.
    const auto status = std::filesystem::symlink_status(dir / name, ec);
    // not_found is tested before ec, so only a failure other than absence throws.
    if (status.type() == std::filesystem::file_type::not_found) return name;
    if (ec) throw ReportFileError("cannot examine " + (dir / name).string() + ": " + ec.message());
  }
}

std::string ReportHeader(const FitSession& session, FitId fit) {
  const FitResult& r = session.FitResults[Number(fit) >= 0 && Number(fit) < 30 ? Index(fit) : 0];
  std::string text = std::string(FitName(fit)) + "       " + std::string(FitEquation(fit)) + kEol + kEol;
  for (const auto& c : analysis_detail::ReportCoefficients(session, fit, false)) {
    text += std::string(1, c.letter) + " : " + RealToText(c.value, 23, -1) + kEol;
  }
  text += "STANDARD ERROR: " + FormatStatistic(r.StdError) + kEol;
  text += "MAXIMUM ERROR: " + FormatStatistic(r.MaxError) + kEol;
  text += "CORRELATION COEFFICIENT: " + FormatStatistic(r.Correlation) + kEol;
  const std::string note = analysis_detail::SolveNote(session, fit);
  if (!note.empty()) text += "NOTE: " + note + kEol;
  text += std::string(kEol) + kColumnHeading + kEol;
  return text;
}

std::string ReportRow(long double x, long double y, long double fitted) {
  return FormatStatistic(x) + "   " + FormatStatistic(y) + "   " + FormatStatistic(fitted) + kEol;
}

ReportOutcome WriteReportFile(FitSession& session, FitId fit, const std::string& data_file, const std::filesystem::path& dir,
                              const RefinedFit* refined) {
  const CreatedReport created = CreateReport(dir);
  ReportStream out(created.path, created.fd);
  out.Write(ReportHeader(session, fit));

  std::unique_ptr<DataFileReader> reader;
  try {
    reader = std::make_unique<DataFileReader>(data_file);
  } catch (const DataFileError&) {
    out.Close();
    return {created.path, false};
  }
  ReadAllBlocks(*reader, BlockPairs(reader->PairCount()), [&](std::span<const DataPair> block) {
    // A block's rows are gathered and written in one call.
    std::string lines;
    for (const DataPair& p : block) {
      // The session's current fit is loaded again before each pair's Evaluate.
      session.LoadCurrentFit(fit);
      const long double fitted = session.Evaluate(fit, p.x);
      lines += ReportRow(p.x, p.y, fitted);
    }
    out.Write(lines);
    return true;
  });
  out.Write(std::string(kEol) + kEol);

  RefinedFit own;
  // Without a refinement from the caller, the fit is refined here from its classic coefficients by
  // another read of the data file; own.fit is set so the section names the requested fit.
  if (refined == nullptr) {
    const FitId which[] = {fit};
    own = RefineClassicFits(session, data_file, which)[IsFit(fit) ? Index(fit) : 0];
    own.fit = fit;
    refined = &own;
  }
  std::string section;
  for (const std::string& line : RefinementReportLines(*refined)) section += line + kEol;
  // A blank line ends the section; Close then flushes, and any failure there removes the file and
  // throws.
  out.Write(section + kEol);
  out.Close();
  return {created.path, true};
}

}  // namespace qx
