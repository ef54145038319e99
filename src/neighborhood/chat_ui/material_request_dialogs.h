#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace city {
class engine;
}

namespace city::neighborhood {

class neighborhood_manager;

/// "Ask in clan": every material, searchable and narrowed to the needed ones by a switch; choosing one asks the clan
/// for it.
class city_chat_ask_material_dlg final : public dialog {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void end_dialog() override;

    void fill_cell(int index, const widget& cell);
    void rebuild_list();
    void open_search();
    void close_search();
    void choose(object_type_id material);

    neighborhood_manager* m_manager = nullptr;
    std::vector<object_type_id> m_materials;
    std::string m_search_text;
    bool m_only_necessary = false;
};

/// Shown while the help-request cooldown runs: the time left, the paid way past it, and the wish list for a material
/// that the manager remembered.
class city_chat_waiting_ask_material_dlg final : public dialog, public city_chat_waiting_ask_material_params {
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;
    /// The wait follows the record at once when a refusal takes a forced request back.
    void notify_callback(const notification& event) override;

    double seconds_left() const;
    void show_time_left() const;
    void force();
    void apply();
    void add_to_wish_list();

    neighborhood_manager* m_manager = nullptr;
    std::optional<millis> m_last_refresh;
};

/// The check that the premium confirmation asks while it offers to skip the cooldown: true once the cooldown is over.
bool force_help_request_expired(millis tick);

void register_material_request_dialogs(engine& host);

} // namespace city::neighborhood
