#pragma once
// How a call reports a failure the program expects and goes on from.
//
// The convention of the whole program:
// - A failure the caller handles (a file that cannot be written, a format
//   string that does not parse, no display) comes back as a Result: the
//   value, or an Error whose message is one line fit to show, naming what
//   failed and why. The result must be looked at ([[nodiscard]]).
// - A state the program cannot go on from is thrown as an exception and
//   caught where the program can still end cleanly; a library never ends
//   the process itself.
//
//   base::Result<int> OpenIt(const std::string& path) {
//     if (...) return base::Error(path + ": no such file");
//     return fd;
//   }
//   if (auto fd = OpenIt(p)) use(*fd); else show(fd.error());
//
// Result<> (Result<void>) carries no value: success or an Error.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace base {

struct Error {
  explicit Error(std::string text) : message(std::move(text)) {}
  std::string message;
};

template <class T = void>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "a Result holds a value or an Error, not an Error value");

 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; asking a failed result for it is a fault of the caller.
  T& value() & { return std::get<0>(Checked()); }
  const T& value() const& { return std::get<0>(Checked()); }
  T&& value() && { return std::get<0>(std::move(Checked())); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The message of a failed result ("" for a success).
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(state_).message;
  }

 private:
  std::variant<T, Error>& Checked() {
    if (!ok()) throw std::logic_error("the value of a failed result was asked for: " + error());
    return state_;
  }
  const std::variant<T, Error>& Checked() const {
    if (!ok()) throw std::logic_error("the value of a failed result was asked for: " + error());
    return state_;
  }

  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.message)), failed_(true) {}  // NOLINT: implicit on purpose

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

// The success of a Result<>.
inline Result<> Ok() { return {}; }

}  // namespace base
