#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {

class engine;
class game_object;
struct object_info;

/// The window of a military factory, opened by `action_show_military_production`.
constexpr std::string_view military_production_dlg_name = "military_production_dlg";

struct military_production_params {
    object_id m_object = 0; ///< The factory, or one of its lines.
    int m_active_page = 0;  ///< Above 0, the tab to open whatever the object is.
    std::string m_arms_tag;
    std::string m_arms_type;
};

/// What to do with ready equipment that its base has no room for.
constexpr std::string_view military_full_base_dlg_name = "military_full_base_dlg";

struct military_full_base_params {
    object_id m_factory_id = 0;
    int m_contract_index = 0;
    const object_info* m_contract_info = nullptr;
    const object_info* m_object_info = nullptr; ///< The equipment.
    object_id m_base_object = 0;
    callback m_end_callback;  ///< The camera has gone to the base.
    callback m_sell_callback; ///< The sale is confirmed.
};

/// What the capacity of a base is made of.
constexpr std::string_view military_base_baff_info_dlg_name = "military_base_baff_info_dlg";

struct military_base_baff_info_params {
    object_id object = 0;
};

void show_military_base_buff_info_dlg(const game_object& base);

/// The bonus buildings that a pick of equipment names to the server.
std::string get_military_pick_baff_ids();

/// Adds the kind "vorn_military_line", a production line whose products go to a military base.
void register_military_production(engine& host);

} // namespace city
