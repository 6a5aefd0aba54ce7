/*
 * Stands in for a terminal by playing back a prepared queue of events and actions and keeping the
 * last presented frame. push() writes through sink_, which normally points at queue_. While an
 * action runs, sink_ points at injected_, and the events that action queues are spliced in front
 * of the rest of the queue.
 */
#include "tui/headless_backend.h"

#include "tui/text.h"

namespace tui {

HeadlessBackend::HeadlessBackend(Point size) : size_(size), screen_(size.x, size.y) {}

void HeadlessBackend::push(const Event& e) { sink_->emplace_back(e); }
void HeadlessBackend::push_key(KeyCode k) { push(Event::Key(k)); }
void HeadlessBackend::push_keys(KeyCode k, int times) {
  for (int i = 0; i < times; ++i) push_key(k);
}
void HeadlessBackend::push_text(std::string_view utf8) {
  for (char32_t c : FromUtf8(utf8)) push_key(c);
}
void HeadlessBackend::push_click(int x, int y, int buttons) {
  push(Event::Mouse(EventType::MouseDown, {x, y}, buttons));
  push(Event::Mouse(EventType::MouseUp, {x, y}, 0));
}
void HeadlessBackend::push_double_click(int x, int y) {
  push_click(x, y);
  // A double click is a full click followed by a second press and release; that press passes true
  // as the extra argument to Event::Mouse.
  push(Event::Mouse(EventType::MouseDown, {x, y}, kLeftButton, true));
  push(Event::Mouse(EventType::MouseUp, {x, y}, 0));
}
void HeadlessBackend::push_action(std::function<void()> fn) { sink_->emplace_back(std::move(fn)); }
void HeadlessBackend::resize(Point size) {
  Event e;
  e.type = EventType::Resize;
  e.mouse = size;
  push(e);
}

Point HeadlessBackend::find(std::string_view utf8) const {
  std::u32string needle = FromUtf8(utf8);
  for (int y = 0; y < screen_.height(); ++y) {
    std::u32string row = FromUtf8(screen_.row_text(y));
    auto pos = row.find(needle);
    if (pos != std::u32string::npos) return {static_cast<int>(pos), y};
  }
  return {-1, -1};
}

void HeadlessBackend::present(const CellBuffer& cells, const Cursor& cursor) {
  if (suspended_) throw std::logic_error("headless back end: present() while suspended");
  screen_ = cells;
  cursor_ = cursor;
  ++presents_;
}

// idle_given_ alternates: the first call before each event returns false once, and delivering an
// event clears it. The timeout is ignored.
bool HeadlessBackend::next_event(Event& e, int) {
  if (!idle_given_ && idle_between_events) {
    idle_given_ = true;
    return false;
  }
  while (true) {
    if (queue_.empty()) {
      // An on_empty that returns true must have queued something, or the loop calls it again.
      if (!on_empty || !on_empty(*this)) throw HeadlessExhausted();
      continue;
    }
    Item item = std::move(queue_.front());
    queue_.pop_front();
    if (auto* fn = std::get_if<std::function<void()>>(&item)) {
      sink_ = &injected_;
      try {
        (*fn)();
      } catch (...) {
        // The sink is restored even when the action throws, so later pushes reach the main queue.
        sink_ = &queue_;
        throw;
      }
      sink_ = &queue_;
      // Inserting at the front keeps the injected events in order and ahead of everything queued
      // earlier.
      queue_.insert(queue_.begin(), std::make_move_iterator(injected_.begin()), std::make_move_iterator(injected_.end()));
      injected_.clear();
      continue;
    }
    e = std::get<Event>(item);
    if (e.type == EventType::Resize) {
      size_ = e.mouse;
    }
    idle_given_ = false;
    return true;
  }
}

void HeadlessBackend::suspend() {
  suspended_ = true;
  ++suspend_count_;
}
void HeadlessBackend::resume() { suspended_ = false; }

}  // namespace tui
