#pragma once

#include "engine/ui/widget_look.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The buttons of a window's frame; they add up.
enum theme_flag { theme_flag_none = 0, theme_flag_close = 2, theme_flag_back = 4, theme_flag_info = 32 };

enum lumo_bevel_type { lumo_bevel_type_none, lumo_bevel_type_normal, content_scroll, table_short };
enum lumo_dialog_button_type { lumo_dialog_button_type_none, lumo_dialog_button_type_close };
enum class lumo_dialog_theme_type { standard, wood };
enum class lumo_dialog_middle_panel { normal, small };

/// How a window's frame is drawn: its theme, bevel and middle panel, and the picture behind its content.
struct window_frame_style {
    int theme_flags = theme_flag_close;
    bool has_right_close_button = false;
    lumo_dialog_theme_type theme_type = lumo_dialog_theme_type::standard;
    lumo_bevel_type bevel_type = lumo_bevel_type_normal;
    lumo_dialog_middle_panel middle_panel_type = lumo_dialog_middle_panel::normal;
    int draw_arg_type = 0;
    std::optional<int> background_index;
    bool show_side_frame = true;
    bool close_animation_disabled = false;
    double tab_shift = 0;
    std::optional<double> bevel_top;
    std::optional<double> bevel_bottom;
    /// The picture drawn behind the window's content; empty for the theme's own.
    std::string background_resource;
};

/// A tab of a window as it is drawn: its button, in the look that the tab's style names (0 the standard one).
struct window_tab_look {
    widget button;
    int style = 0;
};

/// What a window draws beyond the common state: its frame, whether it is modal or locked, and its tabs with the
/// active one. `describe` lists all but the tabs.
struct window_look {
    window_frame_style style;
    bool modal = false;
    bool locked = false;
    std::optional<int> active_tab;
    std::vector<window_tab_look> tabs; ///< In the order added, hidden ones included.

    void describe(property_list& properties) const;
};

/// A weak handle to a window: the host of a `dialog`. Its caption is the frame's title.
///
/// The frame's widgets are "dialog.close_button", "back_button", "info_button" (each while its flag is set),
/// "dialog_title_bevel" and "dialog_title_caption".
class window : public widget {
public:
    using self = const window&;

    window() = default;
    /// Dead unless the widget is a window.
    explicit window(const widget& candidate);

    /// Shows the window and runs its dialog's init hooks; returns at once.
    self do_modal() const;
    self do_non_modal() const;
    bool is_modal() const;
    /// Shown and not ended.
    bool attached() const;

    /// Ends the window without asking its dialog. Harmless at any time, and more than once.
    void end_dialog() const { destroy(); }
    /// Ends it on the next turn; until then it takes no input.
    void delay_destroy_dialog() const;
    /// What the frame's close button does: ends the window unless `on_end_dialog` refuses.
    void request_close() const;

    /// The window takes no input for as long as its dialog's `is_lock_interface` answers true.
    void lock_interface() const;
    bool takes_input() const;

    self center_dialog() const;
    int theme_flags() const;
    self set_theme_flags(int flags) const;
    self set_theme_type(lumo_dialog_theme_type type) const;
    self set_bevel_type(lumo_bevel_type type) const;
    self set_draw_arg_type(int type) const;
    /// The background picture of an alert frame, by its index in the theme.
    self set_background_index(int index) const;
    self set_middle_panel_type(lumo_dialog_middle_panel type) const;
    self set_show_side_frame(bool shown) const;
    /// The window goes without its closing animation.
    self set_close_animation_disabled(bool disabled) const;

    /// Tabs are numbered from 0 in the order added, hidden ones included. A tab's button is tagged "tab_" and its
    /// page name until `set_tab_tag`.
    int add_tab(std::string_view caption, std::string_view page_name) const;
    /// With the look that the style names (0 the standard one).
    int add_tab(std::string_view caption, std::string_view page_name, int style) const;
    int tab_style(int index) const;
    int tab_count() const;
    std::optional<int> active_tab() const;
    /// Calls the dialog's `create_page` before it returns.
    self activate_tab(int index) const;
    widget tab_button(int index) const;
    self set_tab_tag(int index, std::string_view tag) const;
    self set_tab_width(int index, double width) const;
    self set_tab_visible(int index, bool visible) const;
    /// A mark on the tab, the label "tab_alert"; an empty text takes it away.
    self set_tab_alert(int index, std::string_view text) const;
    /// The counter badge "tab_notification"; a value of 0 or less hides it.
    self set_tab_notification(int index, int value) const;
    widget get_tab_notification_widget(int index) const;
};

} // namespace city
