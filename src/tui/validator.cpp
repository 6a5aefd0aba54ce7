/*
 * FilterValidator accepts text made only of its allowed characters. RangeValidator narrows that
 * set to digits and signs, parses the whole text with strtol, and checks the bounds.
 */
#include "tui/validator.h"

#include <cerrno>
#include <cstdlib>

#include "tui/message_box.h"

namespace tui {

bool FilterValidator::is_valid_input(const std::string& text) const {
  return text.find_first_not_of(allowed_) == std::string::npos;
}

void FilterValidator::error() const { MessageBox("Invalid character in input", mb::kError | mb::kOk); }

// '-' may be typed only when min is negative.
RangeValidator::RangeValidator(long min, long max)
    : FilterValidator(min < 0 ? "0123456789+-" : "0123456789+"), min_(min), max_(max) {}

bool RangeValidator::is_valid(const std::string& text) const {
  if (text.empty() || !is_valid_input(text)) return false;
  const char* s = text.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s, &end, 10);
  // This rejects overflow (errno set), trailing characters as in "1+", and text with no digits
  // such as "+".
  if (errno != 0 || *end != '\0' || end == s) return false;
  return v >= min_ && v <= max_;
}

void RangeValidator::error() const {
  MessageBox("Value not in the range " + std::to_string(min_) + " to " + std::to_string(max_),
             mb::kError | mb::kOk);
}

}  // namespace tui
