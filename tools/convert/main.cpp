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
//      and text are written to standard error), a line longer than 65536
//      characters, or no data at all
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
#include "sys/safe_files.h"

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
base::Error Failure(const std::string& path) { return base::Error(Why(path), errno); }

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

  base::Result<> Create() {
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) return Failure(target_);
    created_ = true;
    // mkstemp makes a private file; a data file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
      const base::Error error = Failure(target_);
      ::close(fd);
      return error;
    }
    return base::Ok();
  }

  bool Write(const qx::DataPair& pair) {
    unsigned char record[qx::kPairBytes];
    qx::EncodePair(pair, record);
    return std::fwrite(record, 1, sizeof record, file_) == sizeof record;
  }

  base::Result<> Commit() {
    std::string error;
    if (std::fflush(file_) != 0 || std::ferror(file_)) error = Why(target_);
    if (std::fclose(file_) != 0 && error.empty()) error = Why(target_);
    file_ = nullptr;
    if (!error.empty()) return base::Error(error);
    const base::Result<> replaced = sys::ReplaceFile(temp_, target_);
    committed_ = replaced.ok();
    if (committed_) return replaced;
    // ReplaceFile leaves naming the target to its caller.
    if (replaced.error().find(target_) == std::string::npos) return base::Error(target_ + ": " + replaced.error());
    return replaced;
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

// Lines of at most kMaxLineLength characters: a longer one is an error, read
// no further than the limit, so an endless line costs no endless memory.
constexpr std::size_t kMaxLineLength = 65536;

class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f) {}
  // The next line without its LF; false at the end or on a read error, or
  // with `too_long` set when the line exceeds the limit.
  bool Next(std::string_view& line, bool& too_long) {
    buf_.clear();
    too_long = false;
    int c = 0;
    while ((c = getc_unlocked(f_)) != EOF && c != '\n') {
      if (buf_.size() == kMaxLineLength) {
        too_long = true;
        return true;
      }
      buf_.push_back(static_cast<char>(c));
    }
    if (c == EOF && buf_.empty()) return false;
    line = buf_;
    return true;
  }

 private:
  std::FILE* f_;
  std::string buf_;
};

// Why `path` must not be replaced by the output: a link, FIFO or device is
// refused, not replaced. "" for a regular file or no file at all.
std::string OutputRefusal(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode)) return "is a symbolic link; it is not replaced";
  if (!S_ISREG(st.st_mode)) return sys::NotRegularReason(st.st_mode) + "; it is not replaced";
  return "";
}

int Convert(const std::string& text_path, const std::string& out_path) {
  const base::Result<convert::Format> format = convert::ReadFormatFile(kFormatFileName);
  if (!format) return Fail(kFormatError, format.error());

  // A FIFO or device would block or never end: regular files only.
  base::Result<base::UniqueFd> opened = sys::OpenRegularFile(text_path, O_RDONLY);
  if (!opened) return Fail(kTextFileError, "cannot open the text file " + opened.error());
  std::FILE* text = ::fdopen(opened->get(), "rb");
  if (text == nullptr) return Fail(kTextFileError, "cannot open the text file " + Why(text_path));
  opened->Release();  // the stream owns it now
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{text};
  if (SameFile(text_path, out_path))
    return Fail(kOutputFileError, "the output file " + out_path + " is the text file itself");
  if (const std::string why = OutputRefusal(out_path); !why.empty())
    return Fail(kOutputFileError, "the output file " + out_path + " " + why);

  PendingOutput output(out_path);
  if (const base::Result<> created = output.Create(); !created)
    return Fail(kOutputFileError, "cannot create the output file " + created.error());

  convert::LineConverter converter(*format);
  LineReader reader(text);
  std::string_view line;
  bool too_long = false;
  for (bool more = true; more && reader.Next(line, too_long);) {
    if (too_long)
      return Fail(kConversionError, text_path + ":" + std::to_string(converter.LineNumber() + 1) +
                                        ": the line is longer than " + std::to_string(kMaxLineLength) +
                                        " characters");
    const base::Result<convert::LineConverter::Taken> taken = converter.Take(line);
    if (!taken)
      return Fail(kConversionError, text_path + ":" + std::to_string(converter.LineNumber()) + ": " +
                                        taken.error() + "\n  line " + std::to_string(converter.LineNumber()) +
                                        ": " + convert::Printable(line));
    switch (taken->kind) {
      case convert::LineConverter::Kind::kSkipped:
        break;
      case convert::LineConverter::Kind::kEnd:
        more = false;
        break;
      case convert::LineConverter::Kind::kPair:
        if (!output.Write(taken->pair)) return Fail(kOutputFileError, "cannot write the output file " + Why(out_path));
        break;
    }
  }
  if (std::ferror(text)) return Fail(kTextFileError, "cannot read the text file " + Why(text_path));
  if (converter.PairCount() == 0)
    return Fail(kConversionError, text_path + ": no data lines found (check the format string)");
  if (const base::Result<> committed = output.Commit(); !committed)
    return Fail(kOutputFileError, "cannot write the output file " + committed.error());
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
