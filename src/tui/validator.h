// Validators for input lines.
//
// is_valid_input() is asked while the user types (a refused keystroke is
// dropped); is_valid() when the dialog is about to close with a command other
// than Cancel; error() tells the user why is_valid() refused (a message box).
#pragma once

#include <string>

namespace tui {

class Validator {
 public:
  virtual ~Validator() = default;
  virtual bool is_valid_input(const std::string& text) const { (void)text; return true; }
  virtual bool is_valid(const std::string& text) const { (void)text; return true; }
  virtual void error() const {}
};

// Only characters from a set may be typed.
class FilterValidator : public Validator {
 public:
  explicit FilterValidator(std::string allowed) : allowed_(std::move(allowed)) {}
  bool is_valid_input(const std::string& text) const override;
  bool is_valid(const std::string& text) const override { return is_valid_input(text); }
  void error() const override;

 private:
  std::string allowed_;
};

// A whole number in [min, max]: only digits (and a sign when min < 0) may be
// typed; the message "Value not in the range <min> to <max>" (error style)
// refuses anything else when the dialog closes.
class RangeValidator : public FilterValidator {
 public:
  RangeValidator(long min, long max);
  bool is_valid(const std::string& text) const override;
  void error() const override;
  long min() const { return min_; }
  long max() const { return max_; }

 private:
  long min_, max_;
};

}  // namespace tui
