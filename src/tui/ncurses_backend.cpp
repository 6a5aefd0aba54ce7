#include "tui/ncurses_backend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <langinfo.h>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "sys/fatal_signals.h"
#include "tui/break_request.h"

namespace tui {

namespace {

constexpr mmask_t kWheelUp = BUTTON4_PRESSED;
#ifdef BUTTON5_PRESSED
constexpr mmask_t kWheelDown = BUTTON5_PRESSED;
#else
constexpr mmask_t kWheelDown = 0;
#endif

struct sigaction g_old_int;

extern "C" void OnSigint(int) { RequestBreak(); }

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* const kExtNames[6] = {"kPRV5", "kNXT5", "kLFT5", "kRIT5", "kHOM5", "kEND5"};
const KeyCode kExtKeys[6] = {key::CtrlPgUp, key::CtrlPgDn, key::CtrlLeft, key::CtrlRight, key::CtrlHome, key::CtrlEnd};

void QuietTerminal() {
  struct termios t;
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  t.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

// The terminal's own strings that undo what the shell set up, plus mouse
// tracking off (terminfo has no string for that), for a signal handler to
// send when the program must end at once.
std::string UndoSequence() {
  std::string seq = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l";
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* s = tigetstr(const_cast<char*>(cap));
    if (s != nullptr && s != reinterpret_cast<char*>(-1)) seq += s;
  }
  return seq + "\r\n";
}

void TakeTerminal() {
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  QuietTerminal();
  def_prog_mode();
  // Button presses, releases and motion while a button is held.
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED | BUTTON3_PRESSED |
                BUTTON3_RELEASED | REPORT_MOUSE_POSITION | kWheelUp | kWheelDown,
            nullptr);
  mouseinterval(0);
}

}  // namespace

NcursesBackend::NcursesBackend() {
  std::setlocale(LC_ALL, "");
  // Box characters need a UTF-8 character type; fall back to C.UTF-8 when the
  // environment names none.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("the windowed shell needs a terminal");
  set_escdelay(25);
  struct termios found {};
  const bool have_mode = tcgetattr(STDOUT_FILENO, &found) == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) throw std::runtime_error("cannot use the terminal (is TERM set, and is this a terminal?)");
  set_term(screen_);
  if (have_mode) sys::SetTerminalRestore(STDOUT_FILENO, found, UndoSequence());
  TakeTerminal();
  init_colors();
  for (int i = 0; i < 6; ++i) {
    const char* s = tigetstr(const_cast<char*>(kExtNames[i]));
    ext_keys_[i] = (s && s != reinterpret_cast<char*>(-1)) ? key_defined(s) : 0;
  }
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnSigint;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &g_old_int);
}

NcursesBackend::~NcursesBackend() {
  sigaction(SIGINT, &g_old_int, nullptr);
  curs_set(1);
  endwin();
  sys::ClearTerminalRestore();
  delscreen(screen_);
}

void NcursesBackend::init_colors() {
  if (!has_colors()) return;
  start_color();
  colors_ = true;
  bright_ = COLORS >= 16 && COLOR_PAIRS >= 129;
}

short NcursesBackend::pair_for(Attr a) {
  static const short kVga[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  int fg = Foreground(a), bg = Background(a);
  int idx = (bright_ ? fg : (fg & 7)) + bg * 16;
  idx &= 127;
  if (!pairs_[idx]) {
    short p = static_cast<short>(idx + 1);
    short f = kVga[fg & 7];
    if (bright_ && fg >= 8) f = static_cast<short>(f + 8);
    init_pair(p, f, kVga[bg]);
    pairs_[idx] = p;
  }
  return pairs_[idx];
}

Point NcursesBackend::size() const {
  int h, w;
  getmaxyx(stdscr, h, w);
  return {w, h};
}

void NcursesBackend::present(const CellBuffer& cells, const Cursor& cursor) {
  bool full = full_repaint_ || last_.width() != cells.width() || last_.height() != cells.height();
  if (full) clearok(curscr, TRUE);
  for (int y = 0; y < cells.height(); ++y)
    for (int x = 0; x < cells.width(); ++x) {
      Cell c = cells.at(x, y);
      if (!full && last_.at(x, y) == c) continue;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colors_) {
        pair = pair_for(c.attr);
        if (!bright_ && Foreground(c.attr) >= 8) attrs |= A_BOLD;
      } else if (Background(c.attr) >= 4) {
        attrs |= A_REVERSE;
      }
      wchar_t wc[2] = {static_cast<wchar_t>(c.ch ? c.ch : U' '), 0};
      cchar_t cc;
      setcchar(&cc, wc, attrs, pair, nullptr);
      mvadd_wch(y, x, &cc);
    }
  last_ = cells;
  full_repaint_ = false;
  if (cursor.visible) {
    curs_set(cursor.block ? 2 : 1);
    move(cursor.pos.y, cursor.pos.x);
  } else {
    curs_set(0);
  }
  refresh();
}

bool NcursesBackend::next_event(Event& e, int timeout_ms) {
  if (!queued_.empty()) {
    e = queued_.front();
    queued_.pop_front();
    return true;
  }
  int wait = buttons_ ? std::min(timeout_ms, 50) : timeout_ms;
  if (read_key(e, wait)) {
    if (e.type == EventType::KeyDown) buttons_ = 0;  // a lost release must not repeat for ever
    return true;
  }
  if (buttons_) {
    // While a button is held still: a repeat every other wait, so that the
    // idle pass still runs in between.
    auto_toggle_ = !auto_toggle_;
    if (auto_toggle_) {
      e = Event::Mouse(EventType::MouseAuto, last_mouse_, buttons_);
      return true;
    }
  }
  return false;
}

bool NcursesBackend::read_key(Event& e, int timeout_ms) {
  timeout(timeout_ms);
  wint_t ch;
  int st = get_wch(&ch);
  if (st == ERR) return false;
  if (st == OK && ch == 27) {
    // Esc alone, or Alt with the next key. A terminal sends Alt-x as Esc and
    // x in one write, and curses has already waited its escape delay for a
    // byte after the Esc: only a key already at hand can belong to it. A
    // wait here would fuse an Esc with a key typed quickly after it into an
    // Alt key that neither meant.
    timeout(0);
    wint_t ch2;
    int st2 = get_wch(&ch2);
    if (st2 == ERR) {
      e = Event::Key(key::Esc);
      return true;
    }
    Event inner;
    if (!translate(st2, ch2, inner) || inner.type != EventType::KeyDown) {
      e = Event::Key(key::Esc);
      if (inner.type != EventType::Nothing) queued_.push_back(inner);
      return true;
    }
    if (inner.key == key::Esc) {
      // Esc typed twice in quick succession is two Escs (each closes a
      // box), and the second may begin an Alt key (Esc Esc Alt-x): it is
      // read again as the start of the next key, so nothing typed ahead is
      // lost.
      if (st2 == OK && ch2 == 27) unget_wch(27);
      e = Event::Key(key::Esc);
      return true;
    }
    e = Event::Key(key::Alt(inner.key));
    return true;
  }
  return translate(st, ch, e);
}

bool NcursesBackend::translate(int st, unsigned ch, Event& e) {
  e = Event{};
  if (st == OK) {
    switch (ch) {
      case '\r': case '\n': e = Event::Key(key::Enter); return true;
      case '\t': e = Event::Key(key::Tab); return true;
      case 27: e = Event::Key(key::Esc); return true;
      case 127: case 8: e = Event::Key(key::Backspace); return true;
      default: e = Event::Key(static_cast<KeyCode>(ch)); return true;
    }
  }
  if (st != KEY_CODE_YES) return false;
  int k = static_cast<int>(ch);
  for (int i = 0; i < 6; ++i)
    if (ext_keys_[i] > 0 && k == ext_keys_[i]) {
      e = Event::Key(kExtKeys[i]);
      return true;
    }
  if (k >= KEY_F(1) && k <= KEY_F(12)) {
    e = Event::Key(key::F1 + (k - KEY_F(1)));
    return true;
  }
  if (k >= KEY_F(49) && k <= KEY_F(60)) {
    e = Event::Key(key::Alt(key::F1 + (k - KEY_F(49))));
    return true;
  }
  switch (k) {
    case KEY_ENTER: e = Event::Key(key::Enter); return true;
    case KEY_BTAB: e = Event::Key(key::ShiftTab); return true;
    case KEY_BACKSPACE: e = Event::Key(key::Backspace); return true;
    case KEY_IC: e = Event::Key(key::Ins); return true;
    case KEY_DC: e = Event::Key(key::Del); return true;
    case KEY_HOME: e = Event::Key(key::Home); return true;
    case KEY_END: e = Event::Key(key::End); return true;
    case KEY_PPAGE: e = Event::Key(key::PgUp); return true;
    case KEY_NPAGE: e = Event::Key(key::PgDn); return true;
    case KEY_UP: e = Event::Key(key::Up); return true;
    case KEY_DOWN: e = Event::Key(key::Down); return true;
    case KEY_LEFT: e = Event::Key(key::Left); return true;
    case KEY_RIGHT: e = Event::Key(key::Right); return true;
    case KEY_RESIZE: e.type = EventType::Resize; e.mouse = size(); return true;
    case KEY_MOUSE: return mouse(e);
    default: return false;
  }
}

bool NcursesBackend::mouse(Event& e) {
  MEVENT me;
  if (getmouse(&me) != OK) return false;
  Point p{me.x, me.y};
  last_mouse_ = p;
  mmask_t m = me.bstate;
  // The wheel arrives as presses of buttons 4 and 5; it holds no button.
  if (m & kWheelUp) {
    e = Event::Wheel(p, -1);
    return true;
  }
  if (m & kWheelDown) {
    e = Event::Wheel(p, 1);
    return true;
  }
  auto press = [&](int button) {
    long long now = NowMs();
    bool dbl = button == kLeftButton && now - last_press_ms_ < 400 && p == last_press_pos_;
    if (button == kLeftButton) {
      last_press_ms_ = dbl ? -1000000 : now;
      last_press_pos_ = p;
    }
    buttons_ |= button;
    e = Event::Mouse(EventType::MouseDown, p, button, dbl);
    return true;
  };
  if (m & BUTTON1_PRESSED) return press(kLeftButton);
  if (m & BUTTON3_PRESSED) return press(kRightButton);
  if (m & BUTTON2_PRESSED) return press(kMiddleButton);
  if (m & (BUTTON1_RELEASED | BUTTON2_RELEASED | BUTTON3_RELEASED)) {
    buttons_ = 0;
    e = Event::Mouse(EventType::MouseUp, p, 0);
    return true;
  }
  if (m & (BUTTON1_CLICKED)) {
    press(kLeftButton);
    buttons_ = 0;
    queued_.push_back(Event::Mouse(EventType::MouseUp, p, 0));
    return true;
  }
  if ((m & REPORT_MOUSE_POSITION) && buttons_) {
    e = Event::Mouse(EventType::MouseMove, p, buttons_);
    return true;
  }
  return false;
}

void NcursesBackend::suspend() {
  def_prog_mode();
  curs_set(1);
  endwin();
}

void NcursesBackend::resume() {
  reset_prog_mode();
  QuietTerminal();
  (void)TakeBreakRequest();
  full_repaint_ = true;
  refresh();
}

}  // namespace tui
