#pragma once
// The one failure of font loading: what() is a single line naming the file
// and the reason, meant to follow the caller's own prefix
// (e.g. "ERROR REGISTERING FONT:" + what()).

#include <stdexcept>
#include <string>

namespace gfx {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gfx
