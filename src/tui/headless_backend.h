// A back end without a terminal, for tests and scripted runs.
//
// Events are queued in advance; presented frames are kept and can be read as
// rows of text and attributes. Between two queued events next_event() reports
// one "no event" (so the Application's idle pass runs once between events, as
// it would on a real terminal). When the queue is empty the on_empty callback
// decides: it may queue more events and return true; the default throws
// HeadlessExhausted so that a test waiting for an event it never queued fails
// instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

#include "tui/backend.h"

namespace tui {

struct HeadlessExhausted : std::runtime_error {
  HeadlessExhausted() : std::runtime_error("headless back end: no more queued events") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Point size = {80, 25});

  // Queueing.
  void push(const Event& e);
  void push_key(KeyCode k);
  void push_keys(KeyCode k, int times);
  void push_text(std::string_view utf8);                      // one key per character
  void push_click(int x, int y, int buttons = kLeftButton);   // press and release
  void push_double_click(int x, int y);
  // Runs fn when the queue reaches this point (after the screen was presented):
  // for looking at the screen while a modal view is open. Events that fn
  // queues come next, before the rest of the queue.
  void push_action(std::function<void()> fn);
  void resize(Point size);  // queues a Resize event
  bool queue_empty() const { return queue_.empty(); }
  std::function<bool(HeadlessBackend&)> on_empty;
  // False: events follow one another with no idle pass between them, as
  // keys typed ahead do on a real terminal.
  bool idle_between_events = true;

  // What was last presented.
  const CellBuffer& screen() const { return screen_; }
  const Cursor& cursor() const { return cursor_; }
  std::string row(int y) const { return screen_.row_text(y); }
  std::string text() const { return screen_.text(); }
  Attr attr_at(int x, int y) const { return screen_.at(x, y).attr; }
  // Position of the first occurrence of a UTF-8 text on screen, or {-1, -1}.
  Point find(std::string_view utf8) const;
  bool contains(std::string_view utf8) const { return find(utf8).x >= 0; }
  int presents() const { return presents_; }
  bool suspended() const { return suspended_; }
  int suspend_count() const { return suspend_count_; }

  // Backend.
  Point size() const override { return size_; }
  void present(const CellBuffer& cells, const Cursor& cursor) override;
  bool next_event(Event& e, int timeout_ms) override;
  void suspend() override;
  void resume() override;

 private:
  using Item = std::variant<Event, std::function<void()>>;
  std::deque<Item> queue_;
  std::deque<Item>* sink_ = &queue_;
  std::deque<Item> injected_;
  Point size_;
  CellBuffer screen_;
  Cursor cursor_;
  int presents_ = 0;
  bool idle_given_ = false;
  bool suspended_ = false;
  int suspend_count_ = 0;
};

}  // namespace tui
