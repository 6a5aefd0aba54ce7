#pragma once
// A text file of numbers fitted directly (/TEXT), read with the format
// language of the text import (tools/convert/FORMAT.md) into a private
// temporary data file that lives as long as the TextInput object.

#include <string>
#include <vector>

#include "batch/command_line.h"
#include "batch/console.h"

namespace qx {

// The format string that reads `lines` (the first lines of a text file):
// the decimal mark (a comma when no number has a point and the commas are
// not what separates the columns), the heading lines before the first line
// with numbers, and the first two columns that hold numbers on every data
// line (x and y; a single such column is y, numbered by line). Always
// names x and y, e.g. "x=1 y=2", "x=2 y=3 skip=1 decimal=comma".
std::string DetectTextFormat(const std::vector<std::string>& lines);

class TextInput {
 public:
  TextInput() = default;
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Converts cl.DataFileName (a text file) with cl.TextFormat, or with the
  // detected format (which is then shown on the console), into a data file
  // and points cl.DataFileName at it; cl.DisplayName keeps the text file's
  // name. Returns "" or one line saying what is wrong (the file, the line
  // number and the line that does not fit); cl is unchanged then. The data
  // file lives in a directory of its own made in `temp_dir` ($TMPDIR;
  // empty: /tmp) and removed with this object.
  std::string Convert(CommandLine& cl, Console& console, const std::string& temp_dir);

 private:
  std::string dir_;
};

// Converts `text_file` into the data file `data_file` with `format`; "" or
// why not.
std::string ConvertTextFile(const std::string& text_file, const std::string& format, const std::string& data_file);

}  // namespace qx
