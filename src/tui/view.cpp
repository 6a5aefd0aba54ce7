/*
 * Views form a tree through owner_. A Group keeps children_ back to front and separately holds the
 * unique_ptrs of the children it owns, so unlinking and destroying are separate steps. The focus
 * chain is each group's current_ from the root down, and set_current tells the old and then the
 * new child through on_select. Requests to the application go to the root found by walking the
 * owners, and they do nothing when that root is no Application.
 */
#include "tui/view.h"

#include <algorithm>

#include "tui/application.h"

namespace tui {

View::View(const Rect& bounds) : bounds_(bounds) {}

View::~View() {
  // Leaving the owner first keeps it from holding a pointer to a destroyed view.
  if (owner_) owner_->detach(*this);
}

Application* View::application() const {
  const View* root = this;
  while (root->owner_) root = root->owner_;
  // While the Application itself is being destroyed its children find no
  // application here (the cast fails once its own destructor has run).
  return dynamic_cast<Application*>(const_cast<View*>(root));
}

Point View::to_global(Point p) const {
  // Every origin up to and including the root's is added; to_local subtracts the same chain.
  for (const View* v = this; v; v = v->owner_) p = p + v->bounds_.origin();
  return p;
}

Point View::to_local(Point p) const {
  for (const View* v = this; v; v = v->owner_) p = p - v->bounds_.origin();
  return p;
}

void View::hide() {
  visible_ = false;
  // focus_next skips this view now that it is invisible. When no other child qualifies, the next
  // line leaves the owner with no selection.
  if (owner_ && owner_->current() == this) owner_->focus_next();
  if (owner_ && owner_->current() == this) owner_->set_current(nullptr);
}

bool View::selected() const { return owner_ && owner_->current() == this; }

bool View::focused() const {
  // The root has no owner and so always counts as focused.
  for (const View* v = this; v->owner_; v = v->owner_)
    if (v->owner_->current() != v) return false;
  return true;
}

void View::focus() {
  // Each owner up the chain selects the level below, and top_select views come to the front on the
  // way.
  for (View* v = this; v->owner_; v = v->owner_) v->owner_->set_current(v);
}

void View::draw(Canvas& c) { c.fill(extent(), U' ', colors().static_text); }

void View::handle_event(Event& e) {
  // A press on a selectable, enabled view focuses it before a subclass handles the press.
  if (e.type == EventType::MouseDown && options.selectable && !disabled_ && !focused()) focus();
}

Scheme View::scheme() const {
  for (const View* v = this; v; v = v->owner_)
    if (const Scheme* s = v->own_scheme()) return *s;
  return Scheme::Gray;
}

void View::end_modal(int command) {
  if (Application* a = application()) a->end_modal(command);
}
void View::draw_view() {
  if (Application* a = application()) a->present();
}
void View::put_event(const Event& e) {
  if (Application* a = application()) a->put_event(e);
}
bool View::command_enabled(int command) const {
  const Application* a = application();
  // Outside an application every command counts as enabled.
  return !a || a->command_enabled(command);
}
void View::capture_mouse() {
  if (Application* a = application()) a->capture_mouse(this);
}
void View::release_mouse() {
  if (Application* a = application()) a->capture_mouse(nullptr);
}

bool Message(View* receiver, Event e) {
  if (!receiver) return false;
  receiver->handle_event(e);
  // An event counts as handled when the receiver cleared it to Nothing.
  return e.type == EventType::Nothing;
}

int FocusedHelpContext(const View& root) {
  std::vector<const View*> chain{&root};
  // This follows current() down through nested groups, and the loop below takes the innermost
  // non-zero context.
  for (const View* v = &root; v->is_group() && static_cast<const Group*>(v)->current();) {
    v = static_cast<const Group*>(v)->current();
    chain.push_back(v);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (int c = (*it)->help_context()) return c;
  return 0;
}

// ---------------------------------------------------------------- Group

Group::Group(const Rect& bounds) : View(bounds) {}

Group::~Group() {
  // The children that are only shown are unlinked below, without detach():
  // the application must forget them (the mouse capture) here.
  if (Application* a = application()) a->forget_view(this);
  // Owned children go first (their destructors detach them); then the others
  // are only unlinked.
  while (!owned_.empty()) {
    // The child leaves owned_ before it is destroyed. Its destructor then unlinks it from
    // children_ through detach.
    std::unique_ptr<View> v = std::move(owned_.back());
    owned_.pop_back();
    v.reset();
  }
  // Children that are only shown survive; they are just unlinked.
  for (View* v : children_) v->owner_ = nullptr;
  children_.clear();
}

View& Group::insert(View& v) {
  // Inserting re-parents: a view taken from another group is detached there first.
  if (v.owner_) v.owner_->detach(v);
  Rect b = v.bounds();
  // Example: owner width 80, x1 0 and width 40 move the view by 20.
  if (v.options.center_x) b = b.moved((size().x - b.width()) / 2 - b.x1, 0);
  if (v.options.center_y) b = b.moved(0, (size().y - b.height()) / 2 - b.y1);
  v.bounds_ = b;
  v.owner_ = this;
  children_.push_back(&v);
  // Each selectable, visible insert takes the selection, so the last one inserted is selected.
  if (v.options.selectable && v.visible()) set_current(&v);
  return v;
}

void Group::detach(View& v) {
  auto it = std::find(children_.begin(), children_.end(), &v);
  // A view that is not a child is left alone.
  if (it == children_.end()) return;
  // Leaving the tree: the application keeps no pointer into it.
  if (Application* a = application()) a->forget_view(&v);
  children_.erase(it);
  v.owner_ = nullptr;
  if (current_ == &v) {
    current_ = nullptr;
    v.on_select(false);
    // The topmost remaining selectable child takes over.
    for (auto r = children_.rbegin(); r != children_.rend(); ++r)
      if ((*r)->options.selectable && (*r)->visible() && !(*r)->disabled()) {
        // The topmost is the last in children_, the drawing order.
        set_current(*r);
        break;
      }
  }
}

void Group::remove(View& v) {
  detach(v);
  // The owned view is destroyed when doomed leaves this block. Its owner_ is already null, so it
  // does not detach twice.
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &v; });
  if (it != owned_.end()) {
    std::unique_ptr<View> doomed = std::move(*it);
    owned_.erase(it);
  }
}

void Group::set_current(View* v) {
  // Selecting the current view again still brings a top_select view to the front, without any
  // on_select call.
  if (v == current_) {
    if (v && v->options.top_select) bring_to_front(*v);
    return;
  }
  View* old = current_;
  current_ = v;
  if (old) old->on_select(false);
  if (v) {
    if (v->options.top_select) bring_to_front(*v);
    v->on_select(true);
  }
}

void Group::bring_to_front(View& v) {
  auto it = std::find(children_.begin(), children_.end(), &v);
  if (it == children_.end()) return;
  children_.erase(it);
  children_.push_back(&v);
}

bool Group::focus_next(bool backwards) {
  // Tab order is insertion order, not drawing order: windows come to the
  // front when selected, controls never do, so children_ is the tab order for
  // the groups that have controls.
  if (children_.empty()) return false;
  int n = static_cast<int>(children_.size());
  int start = 0;
  for (int i = 0; i < n; ++i)
    if (children_[i] == current_) start = i;
  for (int k = 1; k <= n; ++k) {
    int i = ((backwards ? start - k : start + k) % n + n) % n;
    View* c = children_[i];
    if (c->options.selectable && c->visible() && !c->disabled()) {
      set_current(c);
      return true;
    }
  }
  return false;
}

void Group::draw_background(Canvas& c) { View::draw(c); }

void Group::draw(Canvas& c) {
  draw_background(c);
  // The loop works on a copy, so a change to children_ made while drawing does not invalidate it.
  std::vector<View*> kids = children_;
  for (View* v : kids) {
    if (!v->visible()) continue;
    Rect b = v->bounds();
    if (v->shadow()) {
      Attr sh = AppColorsOf().shadow;
      // The shadow is two columns to the right, from the second row down, plus the row under the
      // view shifted two cells right.
      c.recolor({b.x2, b.y1 + 1, b.x2 + 2, b.y2 + 1}, sh);
      c.recolor({b.x1 + 2, b.y2, b.x2, b.y2 + 1}, sh);
    }
    // The sub-canvas lets the child draw in its own coordinates.
    Canvas sub = c.sub(b);
    v->draw(sub);
  }
}

void Group::handle_event(Event& e) {
  View::handle_event(e);
  if (e.type == EventType::Nothing) return;
  if (e.type == EventType::KeyDown || e.type == EventType::Command) {
    std::vector<View*> kids = children_;
    // alive skips a child that an earlier handler in the same pass took out.
    auto alive = [&](View* v) { return std::find(children_.begin(), children_.end(), v) != children_.end(); };
    phase_ = Phase::PreProcess;
    for (View* v : kids) {
      if (e.type == EventType::Nothing) break;
      if (v->options.pre_process && v->visible() && !v->disabled() && alive(v)) v->handle_event(e);
    }
    phase_ = Phase::Focused;
    if (e.type != EventType::Nothing && current_ && !current_->disabled()) current_->handle_event(e);
    phase_ = Phase::PostProcess;
    for (View* v : kids) {
      if (e.type == EventType::Nothing) break;
      if (v->options.post_process && v->visible() && !v->disabled() && alive(v)) v->handle_event(e);
    }
    phase_ = Phase::Focused;
  } else if (e.type == EventType::Broadcast) {
    std::vector<View*> kids = children_;
    for (View* v : kids) {
      if (e.type == EventType::Nothing) break;
      if (std::find(children_.begin(), children_.end(), v) != children_.end()) v->handle_event(e);
    }
  } else if (e.is_mouse()) {
    Point local = to_local(e.mouse);
    // Only the topmost view under the mouse is tried; a disabled one still keeps the event from
    // views beneath it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      View* v = *it;
      if (v->visible() && v->bounds().contains(local)) {
        if (!v->disabled()) v->handle_event(e);
        break;
      }
    }
  }
}

bool Group::valid(int command) {
  std::vector<View*> kids = children_;
  // The first child that refuses decides; later children are not asked.
  for (View* v : kids)
    if (!v->valid(command)) return false;
  return true;
}

void Group::change_bounds(const Rect& r) {
  int dx = r.width() - bounds_.width(), dy = r.height() - bounds_.height();
  bounds_ = r;
  // A pure move stores the new bounds and leaves the children alone.
  if (dx == 0 && dy == 0) return;
  for (View* v : children_) {
    if (!v->grow_mode) continue;
    Rect b = v->bounds();
    // Example: with kGrowHiX and a parent 10 columns wider, the child's x2 grows by 10 while x1
    // stays.
    if (v->grow_mode & kGrowLoX) b.x1 += dx;
    if (v->grow_mode & kGrowHiX) b.x2 += dx;
    if (v->grow_mode & kGrowLoY) b.y1 += dy;
    if (v->grow_mode & kGrowHiY) b.y2 += dy;
    v->change_bounds(b);
  }
}

}  // namespace tui
