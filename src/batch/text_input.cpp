/*
 * Turns a text file of numbers into a binary data file for the fitting run. When no format was
 * given, TextInput::Convert samples the start of the file and lets DetectTextFormat write a format
 * string (decimal mark, heading lines to skip, x and y columns). ConvertTextFile then feeds each
 * line to a convert::LineConverter and writes every pair as a kPairBytes record into a new file
 * inside a private temporary directory. TextInput records that directory as soon as it exists, and
 * its destructor removes the directory with everything in it.
 */
#include "batch/text_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/data_pair.h"
#include "fields.h"
#include "format.h"
#include "line_converter.h"
#include "sys/fd_io.h"

namespace qx {
namespace {

// Detection reads at most this many lines or bytes, whichever limit comes first.
constexpr std::size_t kSampleLines = 200;
constexpr std::size_t kSampleBytes = 1 << 16;

bool DigitAround(const std::string& line, char mark) {
  // The index runs from 1 to size-2, so both neighbours exist: "1.5" matches, while ".5" and "5."
  // do not.
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    if (line[i] == mark && std::isdigit(static_cast<unsigned char>(line[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(line[i + 1])))
      return true;
  return false;
}

// A comma is the decimal mark when no number has a point and every line
// with a comma between digits has something else to separate its columns.
bool DecimalComma(const std::vector<std::string>& lines) {
  bool comma = false;
  for (const std::string& line : lines) {
    // A point between digits anywhere means the point is the decimal mark, so the answer is false
    // at once.
    if (DigitAround(line, '.')) return false;
    if (!DigitAround(line, ',')) continue;
    comma = true;
    // A semicolon or tab on the line can separate the columns, leaving the comma free to be the
    // decimal mark.
    if (line.find_first_of(";\t") == std::string::npos) {
      // Blanks may separate too: "1,5 2,5" – but not "1,5,2,5".
      const auto first = line.find_first_not_of(" \t");
      const auto last = line.find_last_not_of(" \t");
      // After trimming, "1,5 2,5" still holds a blank and passes, while "1,5,2,5" has none and
      // returns false.
      if (first == std::string::npos || line.substr(first, last - first + 1).find(' ') == std::string::npos)
        return false;
    }
  }
  // This is false when no line has a comma between digits.
  return comma;
}

std::vector<int> NumericColumns(const std::string& line, const convert::Format& f) {
  std::vector<int> columns;
  const auto fields = convert::SplitColumns(line, f);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Columns are numbered from 1, matching the x= and y= numbers of the format string.
    if (convert::ParseNumber(fields[i], f.decimal_mark)) columns.push_back(static_cast<int>(i) + 1);
  }
  return columns;
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

std::string DetectTextFormat(const std::vector<std::string>& raw) {
  std::vector<std::string> lines;
  for (std::string line : raw) {
    // A UTF-8 byte order mark is stripped from the first line only.
    if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // This drops the CR of CRLF line ends, so the checks see the same text either way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  convert::Format f;
  const bool comma = DecimalComma(lines);
  if (comma) {
    f.decimal_mark = ',';
    f.comma_separates = false;
  }
  // The first line with two numbers starts the data; with none anywhere,
  // the first line with one.
  std::size_t first = lines.size();
  // The first pass looks for a line with two numeric columns; the second pass, run only when the
  // first finds none, accepts a line with one.
  for (std::size_t need : {2u, 1u}) {
    for (std::size_t i = 0; i < lines.size() && first == lines.size(); ++i) {
      if (convert::IsBlankLine(lines[i]) || convert::IsCommentLine(lines[i], f)) continue;
      if (NumericColumns(lines[i], f).size() >= need) first = i;
    }
    if (first != lines.size()) break;
  }
  std::size_t skip = 0;
  // skip is set only when some real line comes before the data; leading blank or comment lines
  // alone give skip 0.
  for (std::size_t i = 0; i < first && i < lines.size(); ++i)
    if (!convert::IsBlankLine(lines[i]) && !convert::IsCommentLine(lines[i], f)) skip = first;

  std::vector<int> common;
  bool seen = false;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (convert::IsBlankLine(lines[i]) || convert::IsCommentLine(lines[i], f)) continue;
    const std::vector<int> numeric = NumericColumns(lines[i], f);
    if (!seen) {
      common = numeric;
      seen = true;
      continue;
    }
    std::vector<int> both;
    // set_intersection needs sorted input, which NumericColumns gives since it lists columns in
    // ascending order.
    std::set_intersection(common.begin(), common.end(), numeric.begin(), numeric.end(), std::back_inserter(both));
    // A stray line (a footer, a typo) must not throw away the columns.
    if (both.size() >= std::min<std::size_t>(common.size(), 2)) common = both;
  }
  // Without any common numeric columns, the format falls back to x=1 y=2.
  int x = 1, y = 2;
  if (common.size() >= 2) {
    x = common[0];
    y = common[1];
  } else if (common.size() == 1) {
    // x=0 stands for a single numeric column read as y and numbered by line.
    x = 0;
    y = common[0];
  }
  std::string text = "x=" + std::to_string(x) + " y=" + std::to_string(y);
  if (skip > 0) text += " skip=" + std::to_string(skip);
  if (comma) text += " decimal=comma";
  return text;
}

std::string ConvertTextFile(const std::string& text_file, const std::string& format_text, const std::string& data_file) {
  const base::Result<convert::Format> format = convert::ParseFormat(format_text);
  if (!format) return "bad text format \"" + format_text + "\": " + format.error();
  std::ifstream in(text_file, std::ios::binary);
  if (!in) return "cannot read " + text_file + ": " + Reason();
  // O_EXCL fails if the file already exists, and mode 0600 keeps it readable by the owner alone.
  const int fd = ::open(data_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot create a temporary data file: " + Reason();
  convert::LineConverter converter(*format);
  std::string line, block;
  bool ended = false;
  // Reading stops after the converter reports the end of the data.
  while (!ended && std::getline(in, line)) {
    const base::Result<convert::LineConverter::Taken> taken = converter.Take(line);
    if (!taken) {
      ::close(fd);
      return text_file + " line " + std::to_string(converter.LineNumber()) + ": " + taken.error() + ": " +
             convert::Printable(line);
    }
    switch (taken->kind) {
      case convert::LineConverter::Kind::kPair: {
        unsigned char record[kPairBytes];
        EncodePair(taken->pair, record);
        block.append(reinterpret_cast<const char*>(record), kPairBytes);
        break;
      }
      case convert::LineConverter::Kind::kEnd: ended = true; break;
      case convert::LineConverter::Kind::kSkipped: break;
    }
    // Records are flushed in blocks of at least 64 KiB rather than one write per pair.
    if (block.size() >= (1u << 16)) {
      if (!sys::WriteAll(fd, block.data(), block.size())) {
        // The reason is taken before close, which could change errno.
        const std::string why = Reason();
        ::close(fd);
        return "cannot write a temporary data file: " + why;
      }
      block.clear();
    }
  }
  // bad() reports a read error, not the normal end of the file, and is saved before the final
  // write.
  const bool read_failed = in.bad();
  // The last block is written and close is checked even after a read error, so the descriptor is
  // always closed.
  if (!sys::WriteAll(fd, block.data(), block.size()) || ::close(fd) != 0)
    return "cannot write a temporary data file: " + Reason();
  if (read_failed) return "cannot read " + text_file;
  if (converter.PairCount() == 0) return text_file + ": no data lines";
  return "";
}

TextInput::~TextInput() {
  if (dir_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(dir_, ec);
}

std::string TextInput::Convert(CommandLine& cl, Console& console, const std::string& temp_dir) {
  std::string format = cl.TextFormat;
  if (!cl.TextFormatGiven) {
    std::ifstream in(cl.DataFileName, std::ios::binary);
    if (!in) return "cannot read " + cl.DataFileName + ": " + Reason();
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    // Each line counts one extra byte for its newline.
    for (std::string line; lines.size() < kSampleLines && bytes < kSampleBytes && std::getline(in, line);) {
      bytes += line.size() + 1;
      lines.push_back(line);
    }
    format = DetectTextFormat(lines);
    // The detected format is shown so that it can be given again with /TEXT:FORMAT.
    console.WriteLine("Text format : " + format);
  }
  std::string pattern = (temp_dir.empty() ? std::string("/tmp") : temp_dir) + "/qx515-text-XXXXXX";
  // mkdtemp fills in the XXXXXX and creates the directory; on failure nothing has been recorded
  // for removal.
  if (::mkdtemp(pattern.data()) == nullptr) return "cannot create a temporary directory: " + Reason();
  // dir_ is set before conversion, so a failed conversion still leaves nothing behind once this
  // object is destroyed.
  dir_ = pattern;
  const std::string data_file = dir_ + "/data.dat";
  std::string error = ConvertTextFile(cl.DataFileName, format, data_file);
  if (!error.empty()) return error;
  // cl is changed only on success, so after an error it still names the text file.
  cl.DataFileName = data_file;
  return "";
}

}  // namespace qx
