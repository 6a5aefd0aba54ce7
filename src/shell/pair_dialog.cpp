/*
 * The dialog for entering or changing one X/Y pair of numbers, with NumberProblem to explain why
 * an entry is rejected. valid() checks both fields only when OK is pressed, and only when numbers
 * are required. It reports the first bad field in a message box and puts the cursor back in that
 * field. Enter moves from field to field and presses OK only from a button.
 */
#include "shell/pair_dialog.h"

#include <algorithm>
#include <tuple>

#include "numerics/user_number.h"
#include "tui/message_box.h"

namespace shell {

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The exponent's value when `text` has the form of a number with an
// exponent; -1 otherwise.
long ExponentOf(const std::string& text) {
  // Finds the first e or E. For "1.5E+5000" the digits after the sign are "5000", so the result is
  // 5000.
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return -1;
  std::string digits = text.substr(e + 1);
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
  // More than 9 digits is treated as no exponent at all, which keeps stol from overflowing a
  // 32-bit long.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return -1;
  return std::stol(digits);
}

}  // namespace

std::string NumberProblem(const std::string& text) {
  if (qx::ParseUserReal(text)) return {};
  if (Blank(text)) return "is empty";
  std::string trimmed = text;
  while (trimmed.back() == ' ') trimmed.pop_back();
  if (trimmed.size() < text.size() && qx::ParseUserReal(trimmed)) return "ends in a blank: remove it";
  std::string pointed = trimmed;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  if (pointed != trimmed && qx::ParseUserReal(pointed))
    return "has a comma: decimals take a point (" + pointed.substr(pointed.find_first_not_of(' ')) + ")";
  const std::string mantissa = trimmed.substr(0, trimmed.find_first_of("eE"));
  // When the part before the exponent is a number, only the exponent can be at fault. Its sign was
  // stripped, so "1E-5000" and "1E5000" both count as 5000 and get the first message.
  if (qx::ParseUserReal(mantissa)) {
    const long exponent = ExponentOf(trimmed);
    if (exponent >= 4999) return "has an exponent beyond 4998: exponents lie between -4998 and 4998";
    if (exponent >= 0) return "is too large: the largest numbers are about 1.19E+4932";
  }
  return "is not a number (numbers look like 12, -0.5 or 1.5E-3)";
}

PairDialog::PairDialog(std::string title, int help_context, const std::string& x_text, const std::string& y_text)
    : Dialog(tui::Point{31, 11}, std::move(title).substr(0, 80)),
      shown_x_(x_text),
      shown_y_(y_text),
      x_(tui::Rect{2, 3, 28, 4}, kMaxText),
      y_(tui::Rect{2, 6, 28, 7}, kMaxText),
      x_label_(tui::Rect{2, 2, 28, 3}, "X Value", &x_),
      y_label_(tui::Rect{2, 5, 28, 6}, "Y Value", &y_),
      ok_(tui::Rect{1, 8, 13, 10}, "~O~K", tui::cmd::Ok, true),
      cancel_(tui::Rect{17, 8, 29, 10}, "~C~ancel", tui::cmd::Cancel) {
  for (tui::View* v : {static_cast<tui::View*>(&x_label_), static_cast<tui::View*>(&x_),
                       static_cast<tui::View*>(&y_label_), static_cast<tui::View*>(&y_),
                       static_cast<tui::View*>(&ok_), static_cast<tui::View*>(&cancel_)})
    insert(*v);
  help_ctx = help_context;
  x_.set_text(x_text);
  y_.set_text(y_text);
  x_.focus();
}

bool PairDialog::valid(int command) {
  if (!Dialog::valid(command)) return false;
  // Cancel and any other command close the dialog unchecked, as does a dialog that does not
  // require numbers.
  if (command != tui::cmd::Ok || !require_numbers_) return true;
  // Two blank fields are accepted together, while a single blank field is reported as empty.
  if (Blank(x_.text()) && Blank(y_.text())) return true;
  for (auto [line, name, shown] :
       {std::tuple{&x_, "X Value", &shown_x_}, std::tuple{&y_, "Y Value", &shown_y_}}) {
    // A field still holding the text it was opened with is not checked again. A field that was
    // opened empty has no such exemption.
    if (!shown->empty() && line->text() == *shown) continue;
    if (const std::string problem = NumberProblem(line->text()); !problem.empty()) {
      tui::MessageBox(std::string(name) + ": \"" + line->text() + "\" " + problem + ".",
                      tui::mb::kError | tui::mb::kOk);
      line->focus();
      return false;
    }
  }
  return true;
}

void PairDialog::handle_event(tui::Event& e) {
  // Enter in an input line moves to the next control instead of closing the dialog. On a button,
  // Enter goes on to the dialog's own handling.
  if (e.is_key(tui::key::Enter) && !dynamic_cast<tui::Button*>(current())) {
    focus_next();
    e.clear();
    return;
  }
  Dialog::handle_event(e);
}

}  // namespace shell
