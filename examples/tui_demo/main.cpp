// qx_tui_demo: shows the elements of the terminal framework (src/tui).
//
// Menus: File (Open, Change Dir, Shell, Exit), Dialogs (Order, Printer, List,
// Message, Text), Run (Progress, Toggle commands), Help. Status line: F1 help,
// F2 open, F4 progress, F7 close. The clock in the top right corner is updated
// by the idle pass. Run it in a terminal of at least 80 x 25.
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tui/application.h"
#include "tui/break_request.h"
#include "tui/button.h"
#include "tui/file_dialog.h"
#include "tui/help.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/list_viewer.h"
#include "tui/message_box.h"
#include "tui/ncurses_backend.h"
#include "tui/radio_buttons.h"
#include "tui/scroller.h"
#include "tui/static_text.h"
#include "tui/text.h"
#include "tui/window.h"

using namespace tui;

namespace {

// Members without a value count on from the one before: kPrinter is 301, kList 302, kMessage 303,
// kText 304 and kToggle 311.
enum : int {
  kOpen = 201, kChDir = 203, kShell = 36, kOrder = 300, kPrinter, kList, kMessage, kText,
  kProgress = 310, kToggle, kHelp = 243,
};

// Returns the folder of the running executable with a trailing slash, so a file name can be
// appended directly; if the /proc link cannot be read it falls back to "./".
std::string ProgramDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : p.parent_path().string() + "/";
}

class Clock : public View {
 public:
  explicit Clock(const Rect& r) : View(r) {}
  // Only stores the text; the view shows it the next time it is drawn. The hour is padded with a
  // space, so the text is always eight cells, one less than the view's width.
  void update() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    text_ = buf;
  }
  void draw(Canvas& c) override {
    c.fill(extent(), U' ', AppColorsOf().menu_normal);
    c.text(0, 0, text_, AppColorsOf().menu_normal);
  }

 private:
  std::string text_;
};

// The two-line progress window, as the shell
// will build it.
class MessageText : public View {
 public:
  using View::View;
  std::string line1, line2;
  // Centres each line horizontally, one above and one below the middle row: for a view 42 wide and
  // 5 high, "Phase 1 of 2" (12 cells) starts at column 21 - 6 - 1 = 14, on rows 1 and 3.
  void draw(Canvas& c) override {
    Attr a = colors().static_text;
    c.fill(extent(), U' ', a);
    int w = size().x, h = size().y;
    auto put = [&](int row, const std::string& s) {
      int l = CellWidth(s);
      c.text(w / 2 - l / 2 - 1, row, s, a);
    };
    put(h / 2 - 1, line1);
    put(h / 2 + 1, line2);
  }
};

class DemoApp : public Application {
 public:
  // The last number of each menu command is its help context; the status line's lambda turns
  // contexts 10, 20 and 30 into hint text and shows nothing for any other.
  explicit DemoApp(Backend& b) : Application(b) {
    set_menu_bar(std::make_unique<MenuBar>(
        Rect{0, 0, 80, 1},
        std::vector<MenuItem>{
            MenuItem::Sub("~F~ile", {MenuItem::Command("~O~pen...", kOpen, key::F2, "F2", 10),
                                     MenuItem::Command("Change Dir", kChDir, 0, "", 10), MenuItem::Separator(),
                                     MenuItem::Command("~S~hell", kShell, key::Alt('j'), "Alt-J", 10),
                                     MenuItem::Separator(),
                                     MenuItem::Command("E~x~it", cmd::Quit, key::Alt('x'), "Alt-X", 0)}),
            MenuItem::Sub("~D~ialogs", {MenuItem::Command("~O~rder...", kOrder, 0, "", 20),
                                        MenuItem::Command("~P~rinter...", kPrinter, 0, "", 20),
                                        MenuItem::Command("~L~ist...", kList, 0, "", 20),
                                        MenuItem::Command("~M~essage", kMessage, 0, "", 20),
                                        MenuItem::Command("~T~ext", kText, key::Alt('v'), "Alt-V", 20)}),
            MenuItem::Sub("~R~un", {MenuItem::Command("~P~rogress", kProgress, key::F4, "F4", 30),
                                    MenuItem::Command("~T~oggle commands", kToggle, 0, "", 30)}),
            MenuItem::Sub("~H~elp", {MenuItem::Command("~H~elp", kHelp, key::F1, "F1", 0)})}));
    // The items with empty text bind F1 and F7 to their commands without showing anything on the
    // line.
    set_status_line(std::make_unique<StatusLine>(
        Rect{0, 24, 80, 25},
        std::vector<StatusItem>{{"", key::F1, kHelp},
                                {"~F2~ Open", key::F2, kOpen},
                                {"~F4~ Progress", key::F4, kProgress},
                                {"", key::F7, cmd::Close}},
        [](int ctx) -> std::string {
          switch (ctx) {
            case 10: return "Files and directories";
            case 20: return "Dialogs of the framework";
            case 30: return "A long computation";
            default: return "";
          }
        }));
    // The clock takes the last nine cells of the top row, on top of the menu bar; its grow mode
    // moves both of its horizontal edges when the width changes.
    clock_ = &insert(std::make_unique<Clock>(Rect{size().x - 9, 0, size().x, 1}));
    clock_->grow_mode = kGrowLoX | kGrowHiX;
    help_file_ = ProgramDir() + "demo.hlp";
  }

  // Runs on every idle pass, so the clock's text follows the wall clock while no events come in.
  void idle() override {
    Application::idle();
    clock_->update();
  }

  void get_event(Event& e) override {
    Application::get_event(e);
    // As the shell does: only the left button counts.
    if (e.type == EventType::MouseDown && e.buttons != kLeftButton) e.clear();
    // Help is taken here, as the event is fetched and before any view handles it. The help window
    // runs its own modal loop through this same method, so help_open_ stops a second F1 from
    // opening help inside help.
    if (e.is_command(kHelp) && !help_open_) {
      help_open_ = true;
      if (auto f = HelpFile::Load(help_file_)) {
        HelpWindow w(*f, current_help_context());
        exec_view(w);
      } else {
        MessageBox("Could not open help file.", mb::kError | mb::kOk);
      }
      help_open_ = false;
      e.clear();
    }
  }

  // The event is not cleared after dispatch, so the base class still sees every command, including
  // the ones handled here.
  void handle_event(Event& e) override {
    if (e.type == EventType::Command) {
      switch (e.command) {
        case kOpen: open_file(); break;
        case kChDir: { ChangeDirDialog d; exec_view(d); break; }
        case kShell: shell(); break;
        case kOrder: order(); break;
        case kPrinter: printer(); break;
        case kList: list(); break;
        case kMessage: message(); break;
        case kText: text_window({"Line one of the text viewer.", "Line two.", std::string(120, '=') + "|end"}, "Text"); break;
        case kProgress: progress(); break;
        case kToggle:
          toggled_ = !toggled_;
          // While toggled_ is true the three dialog commands are disabled; a second toggle enables
          // them again.
          enable_commands({kOrder, kPrinter, kList}, !toggled_);
          break;
        default: break;
      }
    }
    Application::handle_event(e);
  }

 private:
  void open_file() {
    FileDialog d("*.txt", "Open a File", "File ~N~ame", 100);
    if (exec_view(d) == cmd::Ok) {
      std::vector<std::string> lines;
      std::ifstream in(d.file_name());
      if (!in) {
        MessageBox("Cannot open file " + d.file_name() + ".", mb::kError | mb::kOk);
        return;
      }
      // Each line is cut to 255 characters before it goes to the viewer.
      for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, 255));
      text_window(lines, d.file_name());
    }
  }

  // Every view is a local that is inserted by reference, so all of them must outlive exec_view;
  // they are destroyed when this method returns.
  void text_window(std::vector<std::string> lines, const std::string& title) {
    Window w({0, 0, desktop().size().x, desktop().size().y}, title);
    w.set_scheme(Scheme::Cyan);
    w.set_shadow(false);
    w.grow_mode = kGrowHiX | kGrowHiY;
    // The horizontal bar runs along the bottom border from column 18 and the vertical bar along
    // the right border, both inside the corners.
    ScrollBar h({18, w.size().y - 1, w.size().x - 2, w.size().y});
    ScrollBar v({w.size().x - 1, 1, w.size().x, w.size().y - 1});
    TextScroller s(w.extent().inset(1, 1), &h, &v);
    w.insert(h);
    w.insert(v);
    w.insert(s);
    s.set_lines(std::move(lines));
    struct EscWindow {};
    // Esc closes like the close control.
    class Runner : public View {
     public:
      // A zero-sized view that pre-processes, so it sees Esc before the focused scroller does and
      // ends the modal loop with Cancel.
      Runner() : View({0, 0, 0, 0}) { options.pre_process = true; }
      void handle_event(Event& e) override {
        if (e.is_key(key::Esc)) {
          end_modal(cmd::Cancel);
          e.clear();
        }
      }
    } esc;
    w.insert(esc);
    exec_view(w);
  }

  void shell() {
    {
      // The suspension lasts until the end of this block, so the terminal stays handed over to the
      // shell until the child has been waited for.
      Suspension s(*this);
      std::printf("Type EXIT to return...\n");
      std::fflush(stdout);
      const char* sh = std::getenv("SHELL");
      pid_t pid = fork();
      if (pid == 0) {
        execl(sh ? sh : "/bin/sh", sh ? sh : "/bin/sh", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit ends the child without running the parent's exit
        // handlers or flushing its copied stdio buffers.
        _exit(127);
      }
      int status = 0;
      // If fork fails, pid is negative and nothing is waited for.
      if (pid > 0) waitpid(pid, &status, 0);
    }
  }

  void order() {
    Dialog d(Point{41, 9}, "Polynomial Fit");
    InputLine in({13, 3, 17, 4}, 5);
    // Accepts 4 to 19, the same range the label states as 3 < x < 20; the field holds up to five
    // characters.
    in.set_validator(std::make_unique<RangeValidator>(4, 19));
    Label lab({2, 2, 38, 3}, "Enter Order of Fit : 3 < x < 20", &in);
    Button ok({1, 5, 13, 7}, "~O~K", cmd::Ok, true);
    Button cancel({17, 5, 29, 7}, "~C~ancel", cmd::Cancel);
    d.insert(lab);
    d.insert(in);
    d.insert(ok);
    d.insert(cancel);
    in.focus();
    if (exec_view(d) == cmd::Ok) MessageBox("Order " + in.text() + " accepted.", mb::kInformation | mb::kOk);
  }

  void printer() {
    Dialog d(Rect{1, 1, 30, 17}, "Select Printer");
    d.options.center_x = d.options.center_y = true;
    RadioButtons type({2, 2, 15, 4}, {"Epson", "LaserJet"});
    RadioButtons port({17, 2, 27, 11}, {"LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"});
    Button ok({3, 12, 13, 14}, "~O~K", cmd::Ok, true);
    Button cancel({16, 12, 26, 14}, "Cancel", cmd::Cancel);
    d.insert(type);
    d.insert(port);
    d.insert(ok);
    d.insert(cancel);
    type.set_value(printer_type_);
    port.set_value(printer_port_);
    type.focus();
    // Any result other than Cancel keeps the choices; they are stored in members, so the next
    // opening starts from them.
    if (exec_view(d) != cmd::Cancel) {
      printer_type_ = type.value();
      printer_port_ = port.value();
    }
  }

  void list() {
    Dialog d(Point{49, 19}, "Select Fit");
    // Context 20 makes the status line show the dialogs hint while this dialog is open.
    d.help_ctx = 20;
    StaticText eq_label({3, 2, 11, 3}, "Equation");
    StaticText eq({3, 3, 31, 4}, "  Y=A+B*X");
    ScrollBar bar({3, 14, 34, 15});
    class Fits : public ListBox {
     public:
      Fits(const Rect& r, ScrollBar* b, StaticText& eq) : ListBox(r, b), eq_(eq) {}
      // Shows the 1-based number of the focused item in the equation text.
      void focus_item(int i) override {
        ListBox::focus_item(i);
        eq_.text = "  Equation of fit " + std::to_string(focused_item() + 1);
      }
      // Selecting an item and pressing Enter both post Ok, so either one closes the dialog as the
      // OK button does.
      void select_item(int) override { put_event(Event::Command(cmd::Ok)); }
      void handle_event(Event& e) override {
        if (e.is_key(key::Enter)) {
          put_event(Event::Command(cmd::Ok));
          e.clear();
          return;
        }
        ListBox::handle_event(e);
      }

     private:
      StaticText& eq_;
    } fits({3, 6, 34, 14}, &bar, eq);
    Label lab({2, 5, 8, 6}, "~F~it", &fits);
    Button ok({35, 3, 46, 5}, "O~K~", cmd::Ok, true);
    Button cancel({35, 6, 46, 8}, "Cancel", cmd::Cancel);
    std::vector<std::string> items;
    for (int i = 1; i <= 28; ++i)
      items.push_back(std::string(i == 3 ? "R" : " ") + (i == 5 ? Cp437ToUtf8("\xE5") : " ") + "Fit number " +
                      std::to_string(i));
    fits.new_list(items);
    d.insert(eq_label);
    d.insert(eq);
    d.insert(lab);
    d.insert(fits);
    d.insert(bar);
    d.insert(ok);
    d.insert(cancel);
    fits.focus();
    if (exec_view(d) == cmd::Ok)
      MessageBox("You chose fit " + std::to_string(fits.focused_item() + 1) + ".", mb::kInformation | mb::kOk);
  }

  void message() {
    int r = MessageBox("File /tmp/A.DAT exists, overwrite?", mb::kInformation | mb::kYes | mb::kNo | mb::kCancel);
    // Only results 10 to 13 have a name in this table; any other result prints a question mark.
    const char* names[] = {"", "", "", "", "", "", "", "", "", "", "OK", "Cancel", "Yes", "No"};
    MessageBox(std::string("          You answered ") + (r >= 10 && r <= 13 ? names[r] : "?"),
               mb::kWarning | mb::kOk);
  }

  // The window is inserted into the desktop and not run modally, so the loop below keeps control
  // and redraws the text itself after each step.
  void progress() {
    Window w({18, 7, 62, 14}, " Message: ");
    w.set_scheme(Scheme::Gray);
    w.flags = {false, false, false, false};
    w.options.center_x = w.options.center_y = true;
    MessageText t(w.extent().inset(1, 1));
    w.insert(t);
    desktop().insert(w);
    (void)TakeBreakRequest();
    bool aborted = false;
    // Forty steps of 100 ms, about four seconds; the percentage uses integer division, e.g. step
    // 13 shows 1300 / 40 = 32 %.
    for (int block = 1; block <= 40; ++block) {
      t.line1 = "Phase 1 of 2";
      t.line2 = std::to_string(block * 100 / 40) + " %";
      t.draw_view();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (TakeBreakRequest()) {
        aborted = true;
        break;
      }
    }
    // The window is taken off the desktop before the result box appears, whether the loop ran to
    // the end or was aborted.
    desktop().remove(w);
    MessageBox(aborted ? "          Run Aborted" : "          Run Complete", mb::kInformation | mb::kOk);
  }

  Clock* clock_ = nullptr;
  std::string help_file_;
  bool help_open_ = false;
  bool toggled_ = false;
  int printer_type_ = 0, printer_port_ = 0;
};

}  // namespace

// Errors thrown while the backend or the application is set up or running are printed to stderr
// and end the program with status 1.
int main() {
  try {
    NcursesBackend backend;
    DemoApp app(backend);
    app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qx_tui_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
