#pragma once

#include "engine/ui/barn_animation.h"
#include "engine/ui/dialog.h"
#include "friends/requests/city_requests_cells.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

namespace neighborhood {
class neighborhood_manager;
}

constexpr std::string_view city_requests_dialog_name = "city_requests_dialog";

/// The inbox: the requests of the current room in category blocks that open and close, each with an inner list of
/// a few cells through which the outer list scrolls first; accept-all, the answers left today, and the way to the
/// requests of other rooms. It answers through the engine's controller and closes when nothing is left.
class city_requests_dialog final : public dialog {
public:
    /// The device's sizes.
    struct look {
        int max_category_scroll_cells;
        double caption_height;
        double bottom_margin;
        double title_args_bevel_width;
        double title_args_bevel_offset;
    };
    static const look& device_look();

    /// The close action: the window ends unless the reward flight is still under way.
    void on_close_button_action() override { close_window(); }
    /// Gathers the requests anew while the window is open.
    void update_dialog();

private:
    // Its life.
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;
    void end_dialog() override;
    bool is_lock_interface() const override { return m_is_locked; }

    void refresh_active_requests();
    void close_window();
    void update_room_header() const;

    // The category list.
    void update_content();
    void update_accept_all_requests_button() const;
    void create_content();
    widget create_content_cell(const widget& list, const rectangle& rect);
    void build_block(category_record& record, const widget& content);
    list_delegate create_delegate(const std::string& category_tag);
    double update_category_position();
    double update_category_content(category_record& record);
    void update_category_scroll();
    /// The drag's step, when a drag has moved the outer list; else it has been moved by the window.
    void scrolling(std::optional<double> asked = {});
    double block_top(const category_record& record) const;
    double content_height() const;

    void on_category_open(const std::string& category_tag);
    void open_category(category_record& record);
    void close_category(category_record& record);
    void start_category_animation(category_record& record, double end, bool instant);
    void category_animate(millis tick);
    void category_animation_pulse(double value, vector2 scroll);
    category_record* find_record(std::string_view tag);

    // Answering.
    void reset_barn_animation_started();
    void lock_interface(bool lock);
    void lock_table(bool lock) const;
    void on_cell_accept_action(const request_cell& data);
    void accept_request(const request_cell& data);
    void on_cell_use_request_object(const request_cell& data);
    void on_cell_cancel_action(const request_cell& data);
    void on_cell_accept_unactive_action(const request_cell& data) const;
    void on_requests_accept_all_button_action();
    void on_requests_accept_all_button_unactive_action() const;
    void on_requests_room_specific_action() const;
    void show_tomorow_dlg() const;
    void show_not_availabel_auto_accept_requests() const;
    void show_callback_face(const request_cell& data);
    void cancel_accept_request_animation();
    void show_barn_update_animation(
        const widget& cell, std::vector<received_request> requests_data, bool close_window, bool lock_dialog);
    void close_dialog_with_check();
    bool is_barn_animation_started() const { return m_barn_animator && m_barn_animator->animation_started(); }

    std::optional<requests_model> m_model;
    std::optional<request_cells> m_cells;
    std::optional<bool> m_day_limit_label;
    neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    widget m_content;
    bool m_has_animation = true;
    bool m_is_ended = false;
    bool m_is_locked = false;
    bool m_no_animation = false;

    struct block_animation {
        double begin = 0;
        double end = 0;
        millis duration = 0;
        std::string tag;
        double content_height = 0;
        vector2 scroll_start;
        vector2 scroll_target;
        std::vector<rectangle> blocks;
        std::optional<millis> first_tick;
    };
    std::optional<block_animation> m_animation;
    /// The outer list's position as this window last left it, to tell how far a drag has moved it.
    double m_outer_pos = 0;

    std::optional<city_barn_animation_impl> m_barn_animator;
    barn_animator_params m_barn_animator_params;
    /// The two faces of a row that is changing from its request to its callback.
    std::optional<std::pair<widget, widget>> m_cross_fade;
};

void register_city_requests_dialog(engine& host);

} // namespace city
