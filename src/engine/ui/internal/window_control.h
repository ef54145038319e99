#pragma once

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class dialog;

/// What stands behind a `window` handle: the life of its dialog, the frame and the tabs.
class window_control final : public drawn_control<window_look> {
public:
    struct tab {
        std::string page_name;
        widget button;
        int style = 0;
    };

    using frame_style = window_frame_style;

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
    window_look drawn() const override;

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
