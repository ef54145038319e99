#pragma once

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/window.h"

namespace city {

class dialog;

/// What stands behind a `window` handle: the life of its dialog, the frame and the tabs.
class window_control final : public widget_control {
public:
    struct tab {
        std::string page_name;
        widget button;
        int style = 0;
    };

    struct frame_style {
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

    frame_style style;
    std::vector<tab> tabs;
    std::optional<int> active_tab;
    bool is_modal = false;
    bool is_shown = false;
    bool is_closing = false;
    bool is_locked = false;
    int input_holds = 0;  ///< Running flights that keep all input from the window.
    int button_holds = 0; ///< Running flights that keep its buttons from being tapped.

    void show(bool modal);
    void request_close();
    bool takes_input();
    void add_tab(std::string_view caption, std::string_view page_name, int tab_style = 0);
    void activate_tab(int index);

    void update(millis tick) override;
    void on_changed() override;
    void describe(property_list& properties) const override;

private:
    dialog* module() const;
    template <class Hook>
    void call(Hook hook);
    void apply_init_arg();
    void update_frame();
    void update_frame_button(widget& button, bool wanted, std::string_view tag, const rectangle& rect);

    widget m_frame;
    widget m_title_bevel;
    widget m_title;
    widget m_close_button;
    widget m_back_button;
    widget m_info_button;
    widget m_page_container;
    vector2 m_framed_size;
};

} // namespace city
