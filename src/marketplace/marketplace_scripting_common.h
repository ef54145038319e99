#pragma once

#include "engine/marketplace/marketplace_scripting.h"
#include "engine/model/kept_record.h"
#include "engine/ui/window.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class city_game;
class command_params;
} // namespace city

namespace city::marketplace {

/// The marketplace's state: the player's own record from the node "marketplace" and the visited player's from
/// "friend_marketplace", each held as the JSON that came, so that what the game does not read is written back as it
/// was. Copies go out and whole tables come back; the open windows are refreshed after every parse.
class marketplace_scripting_common final : public marketplace_scripting {
public:
    void parse_marketplace(const name_map<std::string>& marketplace_strings) override;
    std::string get_json_marketplace_table() const override;
    std::string get_json_friend_marketplace_table() const override;
    void process_marketplace_message(const state_node& params) override;

    void show_marketplace_own_dialog() override;
    void show_marketplace_global_dialog() override;
    void show_marketplace_friend_dialog() override;
    void on_move_to_friend_complete() override;
    bool can_show_friend_offers() const override;

    // Copies. An empty table while no record is held; absent when the held record lacks the part.

    std::optional<json_value> get_own_marketplace_table_copy() const;
    std::optional<json_value> get_global_marketplace_table_copy() const;
    std::optional<json_value> get_friend_marketplace_global_table_copy() const;
    /// Absent while none is held.
    std::optional<json_value> get_friend_marketplace_table_copy() const;

    /// Raises the setters' error while no record of the player's is held.
    void require_record(std::string_view setter) const;
    /// The first two need a held record of the player's, and raise an error without one.
    void set_own_marketplace_table(json_value new_own_table);
    void set_global_marketplace_table(json_value new_global_table);
    void set_friend_marketplace_table(json_value new_friend_marketplace);

    void marketplace_dialogs_update_content() const;
    void kill_own_offers_dlg() { m_own_offers_dlg = {}; }
    void kill_global_offers_dlg() { m_global_offers_dlg = {}; }

private:
    json_view get_own_marketplace_table_raw() const;
    json_view get_global_marketplace_table_raw() const;
    json_view get_friend_marketplace_global_raw() const;
    json_view get_friend_marketplace_table_raw() const;
    void set_part(std::string_view part, json_value table, std::string_view setter);

    void open_global_dialog(bool friend_offers);

    /// The player's own record, which his commands change and a state or an answer brings whole: a refused command
    /// puts it back unless one has brought it anew since.
    kept_record<std::optional<json_value>> m_record{"the marketplace", unless_brought_anew{}};
    std::optional<json_value> m_friend_record;
    json_value m_empty_table = json_value::object();
    window m_own_offers_dlg;
    window m_global_offers_dlg;
};

/// Null when the marketplace is not part of the game.
marketplace_scripting_common* get_marketplace_scripting_object();

} // namespace city::marketplace
