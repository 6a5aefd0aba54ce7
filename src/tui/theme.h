// Colours of the framework's elements, after the classic PC text-mode look.
//
// A window has one of three colour schemes (blue, cyan, grey); the controls
// inside take their colours from the scheme of the window that holds them.
// The shell may read these values to draw views of its own in matching colours.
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
