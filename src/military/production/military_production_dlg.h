/*
 * Joins the hooks of a dialog to a conveyor controller that the window owns. The controller gets
 * two callbacks, one that refreshes the content and one that closes the window, and the dialog's
 * timer drives the controller's timer. The hints and both lists are made on demand from the
 * window, so the members hold only the branch, the current line, its contracts and a few texts and
 * counters.
 */
#pragma once

#include "engine/military/military_production.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "military/production/production_hints.h"
#include "ui_common/conveyor/conveyor_controller.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct military_branch;
struct military_equipment_line;
} // namespace city

namespace city::military {

/// The window of a military factory: a tab for each production line, with the line's catalogue and its queue.
class military_production_dlg final : public dialog, public military_production_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    // The controller's timer gets its ticks from here, so the window has to keep receiving timer
    // calls.
    void on_timer(millis tick) override { m_conveyor.timer().on_timer(tick); }
    void notify_callback(const notification& event) override;
    bool on_end_dialog() override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;

    // Tabs.
    void init_tabs() const;
    void fill_tabs();
    void create_tab_content(const military_equipment_line& line, int index, const rectangle& rect);
    int get_active_tab_id() const;
    void on_tab_click(int index);

    // The line that is shown.
    void bind_lists();
    void update_content();
    void update_production_content();
    void update_queue_plate() const;
    bool has_small_cells() const;
    int get_contracts_visible_count() const;
    void fill_contract_cell(int index, const widget& cell);
    void fill_available_contract(const widget& cell, const conveyor::contract_product& offer);

    // Sending ready equipment to the base.
    game_object* find_base() const;
    void send_to_base(int index, const widget& cell);
    void show_full_base_dlg(int index, const conveyor::contract_product& ready, const game_object& base) const;
    // The source is optional: a caller with no picture to start from passes an empty value.
    void send_to_base_animation(const object_info& contract, const std::optional<conveyor::contract_picture>& source);

    // A new helper on each call, so nothing has to be kept in step with the window.
    production_hints hints() const { return production_hints(host()); }
    list_widget contracts_spinboard() const { return list_widget(child("contracts_spinboard")); }
    list_widget active_contracts_spinboard() const { return list_widget(child("active_contracts_spinboard")); }

    // Null until a branch is set; destroying the dialog does not free it.
    const military_branch* m_branch = nullptr;
    std::string m_current_line_type;
    std::vector<std::string> m_conveyor_contracts;
    // Both callbacks capture this, so the dialog must stay at one address for as long as the
    // controller can call them.
    conveyor::conveyor_controller m_conveyor{*this, [this] { update_content(); }, [this] { close(); }};
    int m_running_flights = 0;
    std::string m_music_playing_abbreviation;

    // As the layout has them, for a line whose requirement has no name.
    std::string m_plain_requirement;
    std::string m_plain_build_caption;
};

} // namespace city::military
