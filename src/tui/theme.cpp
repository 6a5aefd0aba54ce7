/*
 * Make fills the seven scheme-dependent colours from its arguments and gives every other entry a
 * fixed value shared by all schemes. The three window tables and the application table are built
 * once at namespace scope and handed out by reference.
 */
#include "tui/theme.h"

namespace tui {

namespace {
WindowColors Make(Attr frame_passive, Attr frame_active, Attr frame_icon, Attr scroll_bar, Attr scroller_normal,
                  Attr scroller_selected, Attr static_text) {
  WindowColors c{};
  c.frame_passive = frame_passive;
  c.frame_active = frame_active;
  c.frame_icon = frame_icon;
  c.scroll_bar = scroll_bar;
  c.scroller_normal = scroller_normal;
  c.scroller_selected = scroller_selected;
  c.static_text = static_text;
  c.label_normal = 0x70;
  c.label_selected = 0x7F;
  c.label_shortcut = 0x7E;
  c.button_normal = 0x20;
  c.button_default = 0x2B;
  c.button_selected = 0x2F;
  c.button_disabled = 0x28;
  c.button_shortcut = 0x2E;
  // Only the high four bits of static_text are kept. Example: 0x1E gives 0x10.
  c.button_shadow = static_text & 0xF0;
  c.cluster_normal = 0x30;
  c.cluster_selected = 0x3F;
  c.cluster_shortcut = 0x3E;
  c.cluster_disabled = 0x38;
  c.input_normal = 0x1F;
  c.input_selected = 0x2F;
  c.input_arrows = 0x1A;
  c.history_arrow = 0x20;
  c.history_sides = 0x72;
  c.list_normal = 0x30;
  c.list_focused = 0x2F;
  c.list_selected = 0x3E;
  c.list_divider = 0x31;
  c.info_pane = 0x30;
  c.help_text = 0x30;
  c.help_link = 0x3E;
  c.help_link_selected = 0x1E;
  return c;
}

const WindowColors kBlueColors = Make(0x17, 0x1F, 0x1A, 0x31, 0x1E, 0x71, 0x1E);
const WindowColors kCyanColors = Make(0x37, 0x3F, 0x3A, 0x13, 0x3E, 0x21, 0x3E);
const WindowColors kGrayColors = Make(0x70, 0x7F, 0x7A, 0x13, 0x70, 0x7F, 0x70);
// The values follow AppColors' field order: background, the three menu colours, the three
// selected-menu colours, then shadow.
const AppColors kAppColors{0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x08};
}  // namespace

const WindowColors& ColorsOf(Scheme s) {
  switch (s) {
    case Scheme::Blue: return kBlueColors;
    case Scheme::Cyan: return kCyanColors;
    // Gray breaks out of the switch, and the grey table is also the fallback for any other value.
    case Scheme::Gray: break;
  }
  return kGrayColors;
}

const AppColors& AppColorsOf() { return kAppColors; }

}  // namespace tui
