// Colours of the framework's elements, after the classic PC text-mode look.
//
// A window has one of three colour schemes (blue, cyan, grey); the controls
// inside take their colours from the scheme of the window that holds them.
// The shell may read these values to draw views of its own in matching colours.
//
// Where the shell names a dialog's colour entry by number (the
// classic 32-entry dialog palette), the fields are, in that order: 1
// frame_passive, 2 frame_active, 3 frame_icon, 4-5 scroll_bar, 6 static_text,
// 7 label_normal, 8 label_selected, 9 label_shortcut, 10 button_normal, 11
// button_default, 12 button_selected, 13 button_disabled, 14 button_shortcut,
// 15 button_shadow, 16 cluster_normal, 17 cluster_selected, 18
// cluster_shortcut, 19 input_normal, 20 input_selected, 21 input_arrows, 22
// history_arrow, 23 history_sides, 24-25 scroll_bar, 26 list_normal, 27
// list_focused, 28 list_selected, 29 list_divider, 30 info_pane, 31
// cluster_disabled. For a window: 1-3 the frame, 4-5 scroll_bar, 6
// scroller_normal, 7 scroller_selected.
#pragma once

#include "tui/cell_buffer.h"

namespace tui {

enum class Scheme { Blue, Cyan, Gray };

struct WindowColors {
  Attr frame_passive, frame_active, frame_icon;
  Attr scroll_bar;                        // arrows, track and thumb
  Attr scroller_normal, scroller_selected;
  Attr static_text;
  Attr label_normal, label_selected, label_shortcut;
  Attr button_normal, button_default, button_selected, button_disabled, button_shortcut, button_shadow;
  Attr cluster_normal, cluster_selected, cluster_shortcut, cluster_disabled;
  Attr input_normal, input_selected, input_arrows;
  Attr history_arrow, history_sides;
  Attr list_normal, list_focused, list_selected, list_divider;
  Attr info_pane;
  Attr help_text, help_link, help_link_selected;
};

struct AppColors {
  Attr background;  // desktop pattern
  Attr menu_normal, menu_disabled, menu_shortcut;
  Attr menu_selected, menu_selected_disabled, menu_selected_shortcut;
  Attr shadow;
};

const WindowColors& ColorsOf(Scheme s);
const AppColors& AppColorsOf();

}  // namespace tui
