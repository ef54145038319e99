#pragma once

#include "engine/commands/command.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// What a stage of the island's main building reads of its object type: the material total that reaches it, its
/// reward, its event, and the texts of its progress panel and of the window that applies a material to it.
struct lost_island_main_building_info {
    struct progress_panel_config {
        std::string icon_name;
        std::string info_text_key;
        std::string material_name;
    };
    struct apply_material_window_config {
        std::optional<std::string> title_key;
        std::optional<std::string> info_text_key;
        std::optional<std::string> button_text_key;
    };

    explicit lost_island_main_building_info(json_view source);

    /// Applied since the first stage, to reach this one.
    amount materials_for_build_quantity = 0;
    std::string reward_item; ///< Empty for none.
    std::string event_name;
    std::string progress_text; ///< The stage's name, when it has one of its own.

    const progress_panel_config& get_progress_panel_config() const { return m_progress_panel; }
    /// Null for a stage without one.
    const apply_material_window_config* get_apply_material_window_config() const
    {
        return m_apply_window ? &*m_apply_window : nullptr;
    }

private:
    progress_panel_config m_progress_panel;
    std::optional<apply_material_window_config> m_apply_window;
};

/// Applies one unit of the material from the storage to the object. On the wire: "apply_item_from_barn" with
/// "item_id", "klass" and "quantity" 1. The first text is the engine's and is not sent.
vorn_command apply_item_from_barn_command(
    std::string_view, object_id object, object_type_id material_id, std::string_view material, int room_id);

} // namespace city
