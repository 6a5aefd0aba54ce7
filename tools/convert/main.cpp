// qx515-convert: turns a text file of numbers into a data file of 20-byte
// records (x, y as 80-bit extended reals), as the Import Text command of
// qx515 asks for it.
//
//   qx515-convert TEXTFILE OUTFILE
//
// The format string comes from the file "$FORMAT$.QX" in the current
// directory (one line, at most 75 characters; format.h and FORMAT.md give
// its language). Exit codes, which qx515 turns into its messages:
//   0  the data file was written
//   1  internal error (also: wrong number of arguments)
//   2  the text file could not be opened or read
//   3  the output file could not be written
//   4  the format string is missing, unreadable or invalid
//   5  conversion error: a line that does not fit the format (its number
//      and text are written to standard error), or no data at all
// Whatever goes wrong, OUTFILE is left as it was: the data are written to a
// temporary file beside it, which replaces it only once complete.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "data/data_pair.h"
#include "format.h"
#include "line_converter.h"
#include "sys/replace_file.h"

namespace {

enum ExitCode {
  kOk = 0,
  kInternalError = 1,
  kTextFileError = 2,
  kOutputFileError = 3,
  kFormatError = 4,
  kConversionError = 5,
};

constexpr const char* kFormatFileName = "$FORMAT$.QX";

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "qx515-convert: %s\n", message.c_str());
  return code;
}

std::string Why(const std::string& path) { return path + ": " + std::strerror(errno); }

// The data file under construction: a temporary file beside the output,
// removed unless Commit() put it in the output's place.
class PendingOutput {
 public:
  explicit PendingOutput(const std::string& target) : target_(target), temp_(target + ".XXXXXX") {}
  ~PendingOutput() {
    if (file_ != nullptr) std::fclose(file_);
    if (created_ && !committed_) ::unlink(temp_.c_str());
  }
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  std::string Create() {
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) return Why(target_);
    created_ = true;
    // mkstemp makes a private file; a data file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
      ::close(fd);
      return Why(target_);
    }
    return "";
  }

  bool Write(const qx::DataPair& pair) {
    unsigned char record[qx::kPairBytes];
    qx::EncodePair(pair, record);
    return std::fwrite(record, 1, sizeof record, file_) == sizeof record;
  }

  std::string Commit() {
    std::string error;
    if (std::fflush(file_) != 0 || std::ferror(file_)) error = Why(target_);
    if (std::fclose(file_) != 0 && error.empty()) error = Why(target_);
    file_ = nullptr;
    if (!error.empty()) return error;
    error = sys::ReplaceFile(temp_, target_);
    committed_ = error.empty();
    // ReplaceFile leaves naming the target to its caller.
    if (!committed_ && error.find(target_) == std::string::npos) error = target_ + ": " + error;
    return error;
  }

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool created_ = false;
  bool committed_ = false;
};

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f) {}
  ~LineReader() { std::free(buf_); }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  // The next line without its LF; false at the end or on a read error.
  bool Next(std::string_view& line) {
    const ssize_t n = ::getline(&buf_, &cap_, f_);
    if (n < 0) return false;
    line = std::string_view(buf_, static_cast<std::size_t>(n));
    if (line.ends_with('\n')) line.remove_suffix(1);
    return true;
  }

 private:
  std::FILE* f_;
  char* buf_ = nullptr;
  std::size_t cap_ = 0;
};

int Convert(const std::string& text_path, const std::string& out_path) {
  convert::Format format;
  std::string error;
  if (!convert::ReadFormatFile(kFormatFileName, format, error)) return Fail(kFormatError, error);

  std::FILE* text = std::fopen(text_path.c_str(), "rb");
  if (text == nullptr) return Fail(kTextFileError, "cannot open the text file " + Why(text_path));
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{text};
  struct stat st {};
  if (::fstat(::fileno(text), &st) == 0 && S_ISDIR(st.st_mode))
    return Fail(kTextFileError, "cannot open the text file " + text_path + ": it is a directory");
  if (SameFile(text_path, out_path))
    return Fail(kOutputFileError, "the output file " + out_path + " is the text file itself");

  PendingOutput output(out_path);
  if (std::string why = output.Create(); !why.empty())
    return Fail(kOutputFileError, "cannot create the output file " + why);

  convert::LineConverter converter(format);
  LineReader reader(text);
  std::string_view line;
  for (bool more = true; more && reader.Next(line);) {
    qx::DataPair pair;
    switch (converter.Take(line, pair, error)) {
      case convert::LineConverter::Result::kSkipped:
        break;
      case convert::LineConverter::Result::kEnd:
        more = false;
        break;
      case convert::LineConverter::Result::kPair:
        if (!output.Write(pair)) return Fail(kOutputFileError, "cannot write the output file " + Why(out_path));
        break;
      case convert::LineConverter::Result::kError:
        return Fail(kConversionError, text_path + ":" + std::to_string(converter.LineNumber()) + ": " + error +
                                          "\n  line " + std::to_string(converter.LineNumber()) + ": " +
                                          convert::Printable(line));
    }
  }
  if (std::ferror(text)) return Fail(kTextFileError, "cannot read the text file " + Why(text_path));
  if (converter.PairCount() == 0)
    return Fail(kConversionError, text_path + ": no data lines found (check the format string)");
  if (std::string why = output.Commit(); !why.empty())
    return Fail(kOutputFileError, "cannot write the output file " + why);
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers are read with the "C" rules whatever the user's locale: this
  // program never calls setlocale, and the parser uses a "C" locale object.
  if (argc != 3) return Fail(kInternalError, "usage: qx515-convert TEXTFILE OUTFILE");
  try {
    return Convert(argv[1], argv[2]);
  } catch (const std::exception& e) {
    return Fail(kInternalError, std::string("internal error: ") + e.what());
  } catch (...) {
    return Fail(kInternalError, "internal error");
  }
}
